#pragma once
#include <QWidget>

#include <cstdint>

#include "model/CACardPrint.h"
#include "model/CACardType.h"

class CAEvent;

// One card as it will print: the first card of the range drawn by the
// card layout itself on the painter surface, scaled to fit the widget. The
// back side (when the print has back lines) stands upside down above the
// fold, the front below it. With no item in the range the fields show
// their names, so that a design can be judged before any guest is entered.
class CACardPreview : public QWidget {
    Q_OBJECT
public:
    explicit CACardPreview(QWidget* parent = nullptr);

    // What to show; the event and the print must outlive the widget or the
    // next call. Repaints.
    void SetCard(const CAEvent* event, const CACardPrint* print, std::int32_t firstCard,
                 std::int32_t lastCard);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CAEvent* m_event = nullptr;
    const CACardPrint* m_print = nullptr;
    std::int32_t m_firstCard = 1;
    std::int32_t m_lastCard = 0;
};

// A sheet of stock: the page with every label of the card type, scaled to
// fit. Each label's front (below the top margin's line) is drawn solid and
// the back of a tent card above it dashed; labels that leave the page or
// overlap a neighbour are drawn in the warning colour.
class CACardStockPreview : public QWidget {
    Q_OBJECT
public:
    explicit CACardStockPreview(QWidget* parent = nullptr);

    void SetCardType(const CACardType& type);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CACardType m_type;
};
