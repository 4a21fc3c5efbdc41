#include "app/CAStatusBar.h"

#include <QLabel>

#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

CAStatusBar::CAStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("59393"));
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("pane0"));
    message->setMinimumWidth(kMinMessageWidth);
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(message, 1);
    m_panes[kMessagePane] = message;
    for (int id : {Cmd::kGuestCount, Cmd::kGroupCount, Cmd::kSeaterCount}) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(id));
        pane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        addPermanentWidget(pane);
        m_panes[id] = pane;
    }
    // A prompt shown by the framework (a menu item's) puts the message
    // pane's colours back to the defaults.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) ResetColours(m_panes[kMessagePane]);
    });
}

QLabel* CAStatusBar::GetPane(int paneId) const {
    auto it = m_panes.find(paneId);
    return it == m_panes.end() ? nullptr : it->second;
}

QString CAStatusBar::GetPaneText(int paneId) const {
    QLabel* pane = GetPane(paneId);
    return pane ? pane->text() : QString();
}

void CAStatusBar::ResetColours(QLabel* pane) {
    pane->setPalette(QPalette());
    pane->setAutoFillBackground(false);
}

void CAStatusBar::SetPaneText(int paneId, const QString& text, const QColor* textColour, const QColor* backColour) {
    QLabel* pane = GetPane(paneId);
    if (!pane) return;
    ResetColours(pane);
    if (textColour || backColour) {
        QPalette palette = pane->palette();
        if (textColour) palette.setColor(QPalette::WindowText, *textColour);
        if (backColour) palette.setColor(QPalette::Window, *backColour);
        pane->setPalette(palette);
        pane->setAutoFillBackground(backColour != nullptr);
    }
    // The pane's own text shows, not a prompt left over from the pointer.
    if (paneId == kMessagePane) clearMessage();
    pane->setText(text);
    if (IsPaneFitText(paneId)) FitPane(paneId);
}

void CAStatusBar::SetPaneFitText(int paneId) {
    if (!GetPane(paneId) || paneId == kMessagePane) return;
    m_fit[paneId] = true;
    FitPane(paneId);
}

bool CAStatusBar::IsPaneFitText(int paneId) const {
    auto it = m_fit.find(paneId);
    return it != m_fit.end() && it->second;
}

void CAStatusBar::FitPane(int paneId) {
    QLabel* pane = GetPane(paneId);
    const QMargins margins = pane->contentsMargins();
    const int width = pane->fontMetrics().horizontalAdvance(pane->text()) + kFitMargin + margins.left() +
                      margins.right() + 2 * pane->margin();
    pane->setFixedWidth(width);
}
