/*
 * Paints two previews that are recomputed on each paint from what the last setter call stored. The
 * card preview asks the event for its card type, fits that card's rectangle into the widget, then
 * shifts the painter and lets DrawCardPages draw through a CAPainterCardSurface, with PreviewItems
 * supplying a single item. The stock preview needs no event: it draws the page and its label grid
 * from its own copy of a card type. Both work in hundredths of an inch and reduce the geometry to
 * one scale and one offset.
 */
#include "tools/ui/CACardPreview.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "platform/ui/QtText.h"
#include "tools/CACardLayout.h"
#include "tools/CACardPrinting.h"
#include "tools/CACardTypePage.h"
#include "tools/ui/CACardPainterSurface.h"

namespace {

// Pixels kept free on each side, around the drawing as well as around a notice.
constexpr int kMargin = 10;

// The first card of the range, once. When the range holds no item, a
// stand-in whose fields read as their names.
class PreviewItems : public CACardItems {
public:
    PreviewItems(const CAEvent& event, const CACardPrint& print, std::int32_t first, std::int32_t last)
        : m_event(event), m_items(event, print) {
        std::int32_t n = first;
        if (first >= 1 && first <= last) m_id = m_items.ItemIdForCard(n, last);
    }

    // The first call hands out the item and later calls return -1, so the drawing ends after one
    // card. A missing item goes out as 0, because -1 would read as no item and leave the card
    // blank. The flag is mutable since the interface is const.
    std::int32_t ItemIdForCard(std::int32_t&, std::int32_t) const override {
        if (m_given) return -1;
        m_given = true;
        return m_id == -1 ? 0 : m_id;
    }

    std::string FieldText(std::int32_t itemId, std::int32_t fieldId) const override {
        if (m_id != -1) return m_items.FieldText(itemId, fieldId);
        const CAField* field = m_event.m_fields.Find(fieldId);
        return "<" + (field ? field->GetQualifiedName() : std::string("???")) + ">";
    }

private:
    const CAEvent& m_event;
    CAEventCardItems m_items;
    std::int32_t m_id = -1;
    mutable bool m_given = false;
};

// A factor of 118 darkens the window colour slightly, so that white paper stands out from it.
QColor DeskColour(const QWidget& widget) { return widget.palette().color(QPalette::Window).darker(118); }

void DrawNotice(QPainter& painter, const QWidget& widget, const QString& text) {
    painter.setPen(widget.palette().color(QPalette::WindowText));
    painter.drawText(QRect(widget.rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

// --- CACardPreview ---

CACardPreview::CACardPreview(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Just the pointers are kept, so edits made to the print through them show at the next repaint.
// Call this again after such an edit to get one.
void CACardPreview::SetCard(const CAEvent* event, const CACardPrint* print, std::int32_t firstCard,
                            std::int32_t lastCard) {
    m_event = event;
    m_print = print;
    m_firstCard = firstCard;
    m_lastCard = lastCard;
    update();
}

QSize CACardPreview::sizeHint() const { return {460, 320}; }
QSize CACardPreview::minimumSizeHint() const { return {320, 200}; }

void CACardPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DeskColour(*this));
    // A missing event or print ends in the same notice as an unknown or unusable card type.
    const CACardType* type = m_event && m_print ? m_event->FindCardType(m_print->m_cardType) : nullptr;
    if (!type || !type->IsUsable()) {
        DrawNotice(painter, *this, bq::ToQString(LoadResString(9505)));
        return;
    }

    // The part of the page the card takes: its front, and the back above it
    // when there is one. Hundredths of an inch, y upwards.
    const bool back = m_print->HasBackLines();
    const CACardRect lower = type->GetLabelRect(0, 0, true);
    const CACardRect upper = type->GetLabelRect(0, 0, false);
    const double left = lower.left;
    const double top = back ? upper.top : lower.top;
    const double width = static_cast<double>(lower.right) - lower.left;
    const double height = top - lower.bottom;
    // Also keeps the divisions for the scale below away from zero.
    if (width <= 0 || height <= 0) {
        DrawNotice(painter, *this, bq::ToQString(LoadResString(9505)));
        return;
    }
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // The tighter direction decides. A 460 by 320 widget leaves 440 by 300; a card of 400 by 200
    // gives min(1.1, 1.5) = 1.1 and is drawn 440 by 220, centred.
    const double scale = std::min(area.width() / width, area.height() / height);
    const QRectF card(area.center().x() - width * scale / 2, area.center().y() - height * scale / 2,
                      width * scale, height * scale);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(card.translated(2, 2), QColor(0, 0, 0, 40));
    painter.fillRect(card, Qt::white);
    painter.setPen(QPen(QColor(150, 150, 150), 0));
    painter.drawRect(card);
    if (back) {
        // Where the card is folded.
        const double fold = card.top() + (top - lower.top) * scale;
        // Pen width 0 is one pixel wide at whatever scale.
        painter.setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
        painter.drawLine(QPointF(card.left(), fold), QPointF(card.right(), fold));
    }

    // The card layout draws from the paper's corner: move it so that the
    // card's top left lands on the white card.
    painter.save();
    // The surface puts the card's corner at (left, -top) times the scale, and this shift cancels
    // that. With left 25, top -50 and scale 2 the corner is drawn at (50, 100), and the shift is
    // 50 left and 100 up from the white card's corner.
    painter.translate(card.left() - left * scale, card.top() + top * scale);
    CAPainterCardSurface surface(painter, scale);
    const PreviewItems items(*m_event, *m_print, m_firstCard, m_lastCard);
    DrawCardPages(*m_print, *type, 1, 1, items, surface);
    painter.restore();
}

// --- CACardStockPreview ---

CACardStockPreview::CACardStockPreview(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps a copy, so later changes to the caller's type need another call.
void CACardStockPreview::SetCardType(const CACardType& type) {
    m_type = type;
    update();
}

QSize CACardStockPreview::sizeHint() const { return {220, 240}; }
QSize CACardStockPreview::minimumSizeHint() const { return {150, 150}; }

void CACardStockPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DeskColour(*this));
    // The page size is in inches: 8.5 becomes 850.
    const double pageWidth = m_type.m_pageWidth * 100.0;
    const double pageHeight = m_type.m_pageHeight * 100.0;
    if (!std::isfinite(pageWidth) || !std::isfinite(pageHeight) || pageWidth <= 0 || pageHeight <= 0)
        return;
    // An unusable type gets no labels, just a blank page. The cap bounds the number of labels
    // drawn by the loops below.
    const bool usable = m_type.IsUsable();
    const int across = usable ? std::min(m_type.m_numberAcross, CACardTypePage::kMaxCount) : 0;
    const int down = usable ? std::min(m_type.m_numberDown, CACardTypePage::kMaxCount) : 0;

    // Everything drawn, in hundredths of an inch with y downwards: the page,
    // and labels that may stand beyond it, so that those are seen too.
    QRectF bounds(0, 0, pageWidth, pageHeight);
    auto toPage = [](const CACardRect& r) {
        return QRectF(QPointF(r.left, -static_cast<double>(r.top)), QPointF(r.right, -static_cast<double>(r.bottom)));
    };
    if (usable) {
        for (bool lower : {true, false}) {
            bounds |= toPage(m_type.GetLabelRect(0, 0, lower));
            bounds |= toPage(m_type.GetLabelRect(across - 1, down - 1, lower));
        }
    }
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    // Where the paper's corner falls in the widget. It is the bounds that are centred, so labels
    // beyond the page push the page off centre.
    const QPointF origin(area.center().x() - (bounds.center().x()) * scale,
                         area.center().y() - (bounds.center().y()) * scale);
    const QRectF page(origin, QSizeF(pageWidth * scale, pageHeight * scale));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(page.translated(2, 2), QColor(0, 0, 0, 50));
    painter.fillRect(page, Qt::white);
    if (!usable) return;

    auto toWidget = [&](const CACardRect& r) {
        const QRectF onPage = toPage(r);
        return QRectF(origin + onPage.topLeft() * scale, onPage.size() * scale);
    };
    // One answer for the whole sheet: a single layout warning turns every label to the warning
    // colour.
    const bool overlap = !GetCardTypeLayoutWarnings(m_type).empty();
    const QColor ink = palette().color(QPalette::Highlight);
    const QColor warn(200, 30, 30);
    for (int row = 0; row < down; ++row) {
        for (int col = 0; col < across; ++col) {
            const CACardRect front = m_type.GetLabelRect(col, row, true);
            // Half a hundredth of tolerance: on a page 850 wide a right edge at 850 passes and one
            // at 851 is off.
            const bool off = front.right > pageWidth + 0.5 || -front.bottom > pageHeight + 0.5;
            const QColor colour = off || overlap ? warn : ink;
            QColor fill = colour;
            fill.setAlpha(45);
            const QRectF r = toWidget(front);
            painter.fillRect(r, fill);
            painter.setPen(QPen(colour, 0));
            painter.drawRect(r);
            painter.setPen(QPen(colour, 0, Qt::DashLine));
            painter.drawRect(toWidget(m_type.GetLabelRect(col, row, false)));
        }
    }
    // Drawn last so that label fills do not cover the page's edge.
    painter.setPen(QPen(QColor(120, 120, 120), 0));
    painter.drawRect(page);
}
