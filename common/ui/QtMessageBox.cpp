#include "common/ui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <utility>

#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

namespace bq {
namespace {

// The title of every box: the program's name.
constexpr int kProgramName = 630;

QMessageBox::Icon IconFor(unsigned type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Each button with the answer it gives.
constexpr std::pair<QMessageBox::StandardButton, int> kAnswers[] = {
    {QMessageBox::Ok, IDOK},         {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, IDABORT},
    {QMessageBox::Retry, IDRETRY},   {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

QMessageBox::StandardButton ButtonFor(int answer) {
    for (const auto& [button, id] : kAnswers)
        if (id == answer) return button;
    return QMessageBox::NoButton;
}

}  // namespace

std::vector<QMessageBox::StandardButton> MessageBoxButtons(unsigned type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case MB_ABORTRETRYIGNORE:
            return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case MB_YESNOCANCEL:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MB_YESNO:
            return {QMessageBox::Yes, QMessageBox::No};
        case MB_RETRYCANCEL:
            return {QMessageBox::Retry, QMessageBox::Cancel};
        default:
            return {QMessageBox::Ok};
    }
}

int MessageBoxAnswer(QMessageBox::StandardButton button) {
    for (const auto& [known, id] : kAnswers)
        if (known == button) return id;
    return 0;
}

int ShowQtMessageBox(const std::string& text, unsigned type, QWidget* parent) {
    // The box lives on the heap and is watched: should its parent go away
    // while the box waits (a window that closes itself on a timer), Qt
    // deletes the box with it, which a box on the stack would not survive.
    QPointer<QMessageBox> box = new QMessageBox(IconFor(type), ToQString(LoadResString(kProgramName)),
                                                ToQStringMultiline(text), QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::vector<QMessageBox::StandardButton> buttons = MessageBoxButtons(type);
    for (QMessageBox::StandardButton b : buttons) box->addButton(b);
    const std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
    box->setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    // Escape and the close box answer with the button that does least harm,
    // as a box nobody can see does.
    box->setEscapeButton(ButtonFor(DefaultMessageBoxAnswer(type)));
    box->exec();
    if (!box) return DefaultMessageBoxAnswer(type);
    QAbstractButton* clicked = box->clickedButton();
    const int answer = clicked ? MessageBoxAnswer(box->standardButton(clicked)) : 0;
    delete box.data();
    return answer ? answer : DefaultMessageBoxAnswer(type);
}

namespace {

// A window that closes by itself (the splash) or is no real window (a
// tool tip, a menu) must not carry a message: the message would go with it.
bool CanCarryMessages(const QWidget* window) {
    if (!window || !window->isVisible()) return false;
    const Qt::WindowType kind = window->windowType();
    return kind != Qt::SplashScreen && kind != Qt::ToolTip && kind != Qt::Popup;
}

}  // namespace

QWidget* MessageBoxParent(const std::function<QWidget*()>& fallback) {
    if (QWidget* modal = QApplication::activeModalWidget(); CanCarryMessages(modal)) return modal;
    if (QWidget* active = QApplication::activeWindow(); CanCarryMessages(active)) return active;
    return fallback ? fallback() : nullptr;
}

bool InstallQtMessageBoxHook(std::function<QWidget*()> fallbackParent) {
    MessageBoxHook previous = SetMessageBoxHook([fallbackParent](const std::string& text, unsigned type) {
        return ShowQtMessageBox(text, type, MessageBoxParent(fallbackParent));
    });
    if (!previous) return true;
    SetMessageBoxHook(std::move(previous));
    return false;
}

}  // namespace bq
