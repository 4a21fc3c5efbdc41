/*
 * Paints single grid cells from a GridStyle and a GridCellPaint, using the widget's palette, font
 * and QStyle. Paint is the entry for cells: headers go to PaintHeader and are finished there,
 * while other cells get a background, then content chosen by their control type, then the grid
 * lines on top. The object keeps no cell state, only the widget and a line colour read once in the
 * constructor, so it has to be made again after a style or palette change. IsTextCutOff repeats
 * the font and margins of PaintText, and the two must stay in step.
 */
#include "platform/ui/grid/GridPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QWidget>

#include <algorithm>

#include "platform/ui/QtText.h"

namespace bq {

// The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor GridColour(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

namespace {

// Values not named in the cases fall back to left and to vertically centred.
Qt::Alignment AlignmentOf(const GridStyle& style) {
    Qt::Alignment a;
    switch (style.GetHAlign()) {
        case GridHAlign::Center:
            a |= Qt::AlignHCenter;
            break;
        case GridHAlign::Right:
            a |= Qt::AlignRight;
            break;
        default:
            a |= Qt::AlignLeft;
            break;
    }
    switch (style.GetVAlign()) {
        case GridVAlign::Top:
            a |= Qt::AlignTop;
            break;
        case GridVAlign::Bottom:
            a |= Qt::AlignBottom;
            break;
        default:
            a |= Qt::AlignVCenter;
            break;
    }
    return a;
}

// Any text other than empty or exactly "0" counts as set, so "00" does too. PaintPlusMinus reads
// the same test as "expanded", and GridWidget::toggleCheckBox repeats it, so a change here is
// needed there as well.
bool IsChecked(const GridStyle& style) {
    const std::string& v = style.GetValue();
    return !v.empty() && v != "0";
}

}  // namespace

GridPainter::GridPainter(const QWidget* widget) : m_widget(widget) {
    QStyleOption option;
    option.initFrom(widget);
    // An answer of -1 is taken as no colour from the style, and the palette's Mid colour is used.
    const int rgb = widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget);
    m_gridLine = rgb != -1 ? QColor::fromRgba(static_cast<QRgb>(rgb)) : widget->palette().color(QPalette::Mid);
}

void GridPainter::Paint(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const {
    // A hidden row or column gives an empty rectangle; not even its grid lines are drawn.
    if (cell.rect.width() <= 0 || cell.rect.height() <= 0) return;
    if (style.GetControl() == GridControl::Header) {
        PaintHeader(painter, style, cell);
        return;
    }
    const QPalette& palette = m_widget->palette();
    // The current cell stays in the base colour inside a selection, so that
    // it can be told from the rest.
    const bool highlighted = cell.selected && !cell.current;
    QColor back = palette.color(QPalette::Base);
    // The later assignment wins: the cell's own colour over the palette's, and the selection over
    // both.
    if (style.Has(GridStyle::kBackColour)) back = GridColour(style.GetBackColour());
    if (highlighted) back = palette.color(QPalette::Highlight);
    painter.fillRect(cell.rect, back);

    switch (style.GetControl()) {
        case GridControl::CheckBox:
            PaintCheckBox(painter, style, cell);
            break;
        case GridControl::PlusMinus:
            PaintPlusMinus(painter, style, cell);
            break;
        default: {
            QRect textRect = cell.rect;
            if (cell.showArrow && (style.GetControl() == GridControl::DropList ||
                                   style.GetControl() == GridControl::DropListOrType)) {
                // In a cell 100 wide and 20 high at the origin, the side is 16, the arrow starts
                // at x = 99 - 16 - 1 = 82 and y = 2, and the text may run to x = 81.
                const int side = std::min(cell.rect.height(), 16);
                QStyleOption arrow;
                arrow.initFrom(m_widget);
                arrow.rect = QRect(cell.rect.right() - side - 1, cell.rect.top() + (cell.rect.height() - side) / 2,
                                   side, side);
                arrow.palette.setColor(QPalette::ButtonText, palette.color(QPalette::Text));
                m_widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, m_widget);
                textRect.setRight(arrow.rect.left() - 1);
            }
            PaintText(painter, style, cell, textRect);
            break;
        }
    }

    // The lines lie on the last pixels inside the cell, so a cell's left and top lines are those
    // of its neighbours. They come last because the background fill would cover them.
    painter.setPen(m_gridLine);
    painter.drawLine(cell.rect.topRight(), cell.rect.bottomRight());
    painter.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
}

void GridPainter::PaintText(QPainter& painter, const GridStyle& style, const GridCellPaint& cell,
                            QRect textRect) const {
    if (style.GetValue().empty()) return;
    const QPalette& palette = m_widget->palette();
    QColor text = palette.color(QPalette::Text);
    if (style.Has(GridStyle::kTextColour)) text = GridColour(style.GetTextColour());
    // The order sets the priority: disabled grey replaces the cell's own colour, and the
    // selection's text colour replaces both.
    if (!style.GetEnabled()) text = palette.color(QPalette::Disabled, QPalette::Text);
    if (cell.selected && !cell.current) text = palette.color(QPalette::HighlightedText);
    QFont font = m_widget->font();
    if (style.GetBold()) font.setBold(true);
    painter.setFont(font);
    painter.setPen(text);
    // The one pixel taken from the bottom keeps the text off the grid line.
    textRect.adjust(kTextMargin, 0, -kTextMargin, -1);
    const QString value = ToQString(style.GetValue());
    if (style.GetWrapText()) {
        painter.drawText(textRect, static_cast<int>(AlignmentOf(style)) | Qt::TextWordWrap, value);
        return;
    }
    const QFontMetrics metrics(font);
    // Measured with the font just set on the painter; another font would cut the text at the wrong
    // place.
    const QString shown = metrics.elidedText(value, Qt::ElideRight, textRect.width(), Qt::TextSingleLine);
    painter.drawText(textRect, static_cast<int>(AlignmentOf(style)) | Qt::TextSingleLine, shown);
}

// With a margin of 4, a cell 50 pixels wide has 42 for its text. A text with a line break counts
// as cut off whatever its width. Check boxes and plus/minus cells show no text, so they give
// false.
bool GridPainter::IsTextCutOff(const GridStyle& style, const QRect& rect) const {
    if (style.GetValue().empty() || style.GetControl() == GridControl::CheckBox ||
        style.GetControl() == GridControl::PlusMinus)
        return false;
    QFont font = m_widget->font();
    if (style.GetBold()) font.setBold(true);
    const QFontMetrics metrics(font);
    const QString value = ToQString(style.GetValue());
    return metrics.horizontalAdvance(value) > rect.width() - 2 * kTextMargin || value.contains(QLatin1Char('\n'));
}

void GridPainter::PaintHeader(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const {
    QStyleOptionHeader option;
    option.initFrom(m_widget);
    option.rect = cell.rect;
    option.text = ToQString(style.GetValue());
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.state |= QStyle::State_Raised;
    if (cell.selected) option.state |= QStyle::State_On | QStyle::State_Sunken;
    // Drawn in two passes, so that a long name can wrap in a tall header.
    m_widget->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, m_widget);
    if (option.text.isEmpty()) return;
    QFont font = m_widget->font();
    // Bold text is wider, so the checks below measure with the bold font first.
    if (cell.selected) font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_widget->palette().color(QPalette::ButtonText));
    const QRect textRect = cell.rect.adjusted(2, 1, -2, -1);
    QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(option.text) > textRect.width() && cell.selected) {
        // The mark of a selected header must not cost the name its room.
        font.setBold(false);
        painter.setFont(font);
        metrics = QFontMetrics(font);
    }
    // A name that does not fit on one line takes a second one in a tall
    // header, broken between words; what still does not fit is cut short
    // with an ellipsis.
    if (metrics.horizontalAdvance(option.text) > textRect.width() && textRect.height() >= 2 * metrics.height() &&
        option.text.contains(QLatin1Char(' '))) {
        // Wrapping can still fail, when a single word is wider than the cell or more lines are
        // needed than fit. The name then goes to the one-line drawing below.
        const QRect bounds = metrics.boundingRect(textRect, Qt::AlignCenter | Qt::TextWordWrap, option.text);
        if (bounds.width() <= textRect.width() && bounds.height() <= textRect.height()) {
            painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, option.text);
            return;
        }
    }
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(option.text, Qt::ElideRight, textRect.width()));
}

void GridPainter::PaintCheckBox(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const {
    QStyleOptionButton option;
    option.initFrom(m_widget);
    const int w = m_widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, m_widget);
    const int h = m_widget->style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, m_widget);
    QRect box(0, 0, w, h);
    const Qt::Alignment align = AlignmentOf(style);
    // Left is the starting case, and the two tests replace it. For a 16 pixel box in a cell 60
    // wide starting at x = 100, centred gives 122 and right gives 159 - 4 - 16 = 139.
    int x = cell.rect.left() + kTextMargin;
    if (align & Qt::AlignHCenter) x = cell.rect.left() + (cell.rect.width() - w) / 2;
    if (align & Qt::AlignRight) x = cell.rect.right() - kTextMargin - w;
    box.moveTopLeft(QPoint(x, cell.rect.top() + (cell.rect.height() - h) / 2));
    option.rect = box;
    option.state |= IsChecked(style) ? QStyle::State_On : QStyle::State_Off;
    // Without the enabled state the style draws the box greyed, which shows that a click will not
    // change it.
    if (!style.GetEnabled() || style.GetReadOnly()) option.state &= ~QStyle::State_Enabled;
    painter.save();
    // The clip keeps an indicator larger than the cell off the neighbours; restore() then lifts it
    // before Paint draws the grid lines.
    painter.setClipRect(cell.rect);
    m_widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, m_widget);
    painter.restore();
}

void GridPainter::PaintPlusMinus(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const {
    // At most 9 pixels, with 2 left free on each side: a cell 12 wide and 20 high gives 8. Below 5
    // there is no room for a sign, and nothing is drawn.
    const int side = std::min({9, cell.rect.width() - 4, cell.rect.height() - 4});
    if (side < 5) return;
    const QRect box(cell.rect.left() + (cell.rect.width() - side) / 2,
                    cell.rect.top() + (cell.rect.height() - side) / 2, side, side);
    const QPalette& palette = m_widget->palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Dark));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, hence the -1.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::Text));
    const int mid = box.top() + box.height() / 2;
    const int centre = box.left() + box.width() / 2;
    painter.drawLine(box.left() + 2, mid, box.right() - 2, mid);
    // The upright stroke turns the minus into a plus, so a collapsed row shows plus and an
    // expanded one minus.
    if (!IsChecked(style)) painter.drawLine(centre, box.top() + 2, centre, box.bottom() - 2);
    painter.restore();
}

void GridPainter::PaintCurrentFrame(QPainter& painter, const QRect& rect) const {
    // A rectangle this small would be filled by the two-pixel pen alone.
    if (rect.width() <= 2 || rect.height() <= 2) return;
    painter.save();
    QPen pen(m_widget->palette().color(QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

}  // namespace bq
