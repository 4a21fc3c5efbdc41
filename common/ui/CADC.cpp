/*
 * Draws and measures text on a QPainter under DrawText-style format flags. DrawText has LayoutText
 * place the lines using the painter's font metrics, then writes each one; when the painter records
 * a QPicture, DrawOnPicture writes a single line and leaves the alignment to Qt. Colours travel as
 * 32-bit values with red in the lowest byte and are converted where they meet Qt. The painter must
 * outlive the CADC, whose destructor sets its pen.
 */
#include "common/ui/CADC.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintDevice>
#include <QPalette>

#include <algorithm>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

namespace {

// Holds a copy of the metrics, so it has to be built after the painter's font is set.
class PainterMetrics : public CATextMetrics {
public:
    explicit PainterMetrics(const QFontMetrics& metrics) : m_metrics(metrics) {}
    int TextWidth(std::string_view text) const override { return m_metrics.horizontalAdvance(bq::ToQString(text)); }
    int LineHeight() const override { return m_metrics.height(); }

private:
    QFontMetrics m_metrics;
};

// QRect takes a size, not edges: left 10 and right 30 give a width of 20.
QRect ToQRect(const CATextRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

CADC::CADC(QPainter& painter) : m_painter(painter), m_entryColour(painter.pen().color()) {}

// Restores only the pen's colour; other changes made to the painter stay.
CADC::~CADC() { SetTextColour(FromQColor(m_entryColour)); }

bool CADC::IsPicture() const {
    const QPaintDevice* device = m_painter.device();
    return device && device->devType() == QInternal::Picture;
}

int CADC::DrawOnPicture(std::string_view text, const CATextRect& rect, unsigned format) {
    // The height is measured as on the screen, without the ampersands of
    // the mnemonics; the text written keeps them.
    std::string measured(text);
    if (!(format & DT_NOPREFIX)) measured = RemoveChars(measured, "&");
    const PainterMetrics metrics(m_painter.fontMetrics());
    // The rectangle is const here, so the measuring flag serves only to get the height.
    const int height = LayoutText(measured, rect, format | DT_CALCRECT, metrics).height;
    // A rectangle far wider than any text, anchored where the text's
    // alignment point falls, lets the painter align the one line.
    constexpr int kReach = 1 << 20;
    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    int x = rect.left;
    if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
        // With right at 200 the box runs from -1048376 to 200, so right-aligned text ends at 200
        // whatever width the picture's font gives it.
        x = rect.right - kReach;
    } else if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
        x = (rect.left + rect.right) / 2 - kReach / 2;
    } else {
        flags |= Qt::AlignLeft;
    }
    int y = rect.top;
    if (format & DT_BOTTOM) {
        flags |= Qt::AlignBottom;
        y = rect.bottom - kReach;
    } else {
        flags |= Qt::AlignTop;
        // Centred by the measured height: top 0, bottom 40 and height 16 give y 12. DT_BOTTOM
        // takes precedence over this flag.
        if (format & DT_VCENTER) y = (rect.top + rect.bottom - height) / 2;
    }
    m_painter.save();
    // Intersecting keeps any clip the caller has set; the save and restore around it stop this one
    // from outlasting the call.
    m_painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    m_painter.drawText(QRect(x, y, kReach, kReach), flags, bq::ToQString(text));
    m_painter.restore();
    return height;
}

int CADC::DrawText(std::string_view text, CATextRect& rect, unsigned format) {
    // Measuring takes the ordinary path even on a picture, since it draws nothing and must update
    // rect.
    if (!(format & DT_CALCRECT) && IsPicture()) return DrawOnPicture(text, rect, format);
    const PainterMetrics metrics(m_painter.fontMetrics());
    const CATextLayout layout = LayoutText(text, rect, format, metrics);
    if (format & DT_CALCRECT) {
        rect = layout.bounds;
        return layout.height;
    }
    m_painter.save();
    if (!(format & DT_NOCLIP)) m_painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    // Each line is placed already; the painter only writes it, showing the
    // mnemonic underline unless prefixes are off.
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    const int lineHeight = metrics.LineHeight();
    // The offsets of a line index the text as passed in, ampersands included. The minimum width of
    // 1 keeps the rectangle of an empty line valid.
    for (const CATextLine& line : layout.lines)
        m_painter.drawText(QRect(line.x, line.y, std::max(line.width, 1), lineHeight), flags,
                           bq::ToQString(text.substr(line.start, line.length)));
    m_painter.restore();
    return layout.height;
}

std::uint32_t CADC::GetTextColour() const { return FromQColor(m_painter.pen().color()); }

void CADC::SetTextColour(std::uint32_t colour) {
    // Changing a copy of the current pen keeps its width and style.
    QPen pen = m_painter.pen();
    pen.setColor(ToQColor(colour));
    m_painter.setPen(pen);
}

// 0x0000FF is pure red and 0xFF0000 pure blue; the top byte is ignored.
QColor ToQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

// Copies the two colours into the UI state, so a later palette change needs another call.
void ApplyDesktopTextColours(const QPalette& palette) {
    GetUIState().SetSystemColours(FromQColor(palette.color(QPalette::Active, QPalette::Light)),
                                  FromQColor(palette.color(QPalette::Disabled, QPalette::WindowText)));
}
