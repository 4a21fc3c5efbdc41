/*
 * Builds the status bar from labels held in one map by pane id, which the text, colour, width and
 * indicator methods all go through. The constructor fills that map before the first
 * UpdateIndicators, and a timer then repeats that call for as long as the bar lives. Texts set
 * through SetPaneText also refit the panes marked by SetPaneFitText. The source of the lock keys
 * is shared by all status bars.
 */
#include "app/CAStatusBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#ifdef BANQUORA_HAVE_X11
#include <X11/XKBlib.h>
#endif

#include "common/ui/QtResString.h"

#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

CAStatusBar::CAStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("59393"));
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("pane0"));
    message->setMinimumWidth(kMinMessageWidth);
    // Ignored leaves the text's length out of the layout, so a long message cannot push the window
    // wider; the stretch of 1 then gives the pane the spare room.
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(message, 1);
    m_panes[kMessagePane] = message;
    for (int id : {Cmd::kGuestCount, Cmd::kGroupCount, Cmd::kSeaterCount}) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(id));
        pane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A permanent widget stays visible while a temporary prompt shows, unlike the message
        // pane.
        addPermanentWidget(pane);
        m_panes[id] = pane;
    }
    for (int id : {Cmd::kIndicatorCaps, Cmd::kIndicatorNum}) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(id));
        pane->setAlignment(Qt::AlignCenter);
        // As wide as its text, also while blank.
        const QString text = bq::LoadResQString(id);
        // Measured from the text the pane will show later: 24 pixels of text and no margin give
        // 30.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + kFitMargin + 2 * pane->margin());
        addPermanentWidget(pane);
        m_panes[id] = pane;
    }
    // The lock keys change outside the program too (another window had the
    // keyboard), so they are looked at now and then rather than on key
    // presses alone.
    auto* poll = new QTimer(this);
    poll->setInterval(250);
    connect(poll, &QTimer::timeout, this, &CAStatusBar::UpdateIndicators);
    poll->start();
    // Sets the indicators at once instead of after the first 250 ms; it needs both indicator panes
    // in the map.
    UpdateIndicators();
    // A prompt shown by the framework (a menu item's) puts the message
    // pane's colours back to the defaults.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        // The signal also comes with an empty text when a prompt is cleared. SetPaneText clears
        // the prompt after setting its colours, so reacting to that would wipe them.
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
    // Starting from the defaults keeps a colour of the previous text from lingering when this call
    // passes null for it.
    ResetColours(pane);
    if (textColour || backColour) {
        QPalette palette = pane->palette();
        if (textColour) palette.setColor(QPalette::WindowText, *textColour);
        if (backColour) palette.setColor(QPalette::Window, *backColour);
        pane->setPalette(palette);
        // The label paints its Window colour only with auto-fill on, so a text colour alone leaves
        // the bar's background showing.
        pane->setAutoFillBackground(backColour != nullptr);
    }
    // The pane's own text shows, not a prompt left over from the pointer.
    if (paneId == kMessagePane) clearMessage();
    pane->setText(text);
    // Must follow setText, because the width is measured from the label's current text.
    if (IsPaneFitText(paneId)) FitPane(paneId);
}

void CAStatusBar::SetPaneFitText(int paneId) {
    // The message pane is refused because a fixed width would stop it from taking the spare room.
    // Unknown ids end here too, which lets FitPane use its pane without a null check.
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
    // For a text 40 pixels wide with no margins the pane becomes 46 wide.
    const int width = pane->fontMetrics().horizontalAdvance(pane->text()) + kFitMargin + margins.left() +
                      margins.right() + 2 * pane->margin();
    pane->setFixedWidth(width);
}

CAStatusBar::LockReader& CAStatusBar::Reader() {
    // Created on first use and empty until SetLockReader fills it.
    static LockReader reader;
    return reader;
}

void CAStatusBar::SetLockReader(LockReader reader) { Reader() = std::move(reader); }

unsigned CAStatusBar::ReadLockKeys() {
#ifdef BANQUORA_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    // Without an X11 connection both keys read as off.
    if (!display) return 0;
    // The lights by name: their bit numbers depend on the keyboard map.
    unsigned result = 0;
    const std::pair<const char*, unsigned> lights[] = {{"Caps Lock", kCapsLock}, {"Num Lock", kNumLock}};
    for (const auto& [name, bit] : lights) {
        Bool on = False;
        // True asks for an existing atom only, so a light name the server does not know yields
        // None and its bit stays clear.
        const Atom atom = XInternAtom(display, name, True);
        if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on)
            result |= bit;
    }
    return result;
#else
    return 0;
#endif
}

void CAStatusBar::UpdateIndicators() {
    // An empty reader tests false, so it is never called. With both keys on the result is 1 | 2 =
    // 3.
    const unsigned keys = Reader() ? Reader()() : ReadLockKeys();
    const std::pair<int, unsigned> indicators[] = {{Cmd::kIndicatorCaps, kCapsLock}, {Cmd::kIndicatorNum, kNumLock}};
    for (const auto& [id, bit] : indicators) {
        const QString text = (keys & bit) ? bq::LoadResQString(id) : QString();
        // Comparing first means the poll, four times a second, touches a label only when its key
        // has changed.
        if (m_panes[id]->text() != text) m_panes[id]->setText(text);
    }
}
