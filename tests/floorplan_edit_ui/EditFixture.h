#pragma once
// The floor-plan window of the floor-plan tests, with the commands run as
// the menus run them (along the window's command route), dialogs worked
// while they are open, and the clipboard emptied before each test.

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "../floorplan_ui/WindowFixture.h"
#include "platform/ui/Commands.h"

class EditFixture : public WindowFixture {
protected:
    EditFixture() { QGuiApplication::clipboard()->clear(); }

    std::vector<bq::CommandTarget*> Route() { return {&window}; }
    bool Enabled(int id) { return bq::CommandRouter::Query(id, Route()).IsEnabled(); }
    // Runs the command when it is enabled, as a menu item does.
    bool Run(int id) { return bq::CommandRouter().Execute(id, Route()); }

    // Runs `command`, whose modal dialog `work` then fills in while it is
    // open; a dialog still open afterwards is cancelled.
    void WithDialog(int command, const std::function<void(QDialog&)>& work) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            // As on a desktop, the dialog is the active window while open.
            QApplication::setActiveWindow(dialog);
            work(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        Run(command);
        EXPECT_TRUE(ran);
    }
    static QLineEdit* Field(QDialog& d, const char* name) {
        auto* e = d.findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static void Type(QDialog& d, const char* name, const QString& text) {
        if (QLineEdit* e = Field(d, name)) {
            e->selectAll();
            QTest::keyClicks(e, text);
        }
    }
    static void Ok(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
};
