#pragma once

// The program on the small wedding of the guest-list tests, with the beeps
// of the lists counted and the dialogs of this folder at hand.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "app/CAStatusBar.h"
#include "grids/CAGridFind.h"
#include "grids/ui/CAFindDlg.h"
#include "grids/ui/CAGridHost.h"
#include "tests/grids_ui/GuestListFixture.h"

namespace gridfindui {

class GridCommandsTest : public gridsui::GuestListTest {
protected:
    void SetUp() override {
        gridsui::GuestListTest::SetUp();
        GetGridHost().beep = [this] { ++beeps; };
        GetLastFind() = CAFindOptions();
    }
    void TearDown() override {
        GetGridHost().beep = [] { QApplication::beep(); };
        gridsui::GuestListTest::TearDown();
    }

    CAGridView* ActiveView() const { return dynamic_cast<CAGridView*>(app->GetActiveView()); }
    QString StatusText() const { return Main()->GetStatusBar()->GetPaneText(CAStatusBar::kMessagePane); }
    // The current cell of a grid.
    static bq::GridCell Current(const CAGuestsGridImpl& impl) { return impl.GetGrid()->GetCurrentCell(); }

    // The find dialog, opened by its command.
    CAFindDlg* OpenFind(int command) {
        EXPECT_TRUE(Run(command));
        CAFindDlg* dialog = CAFindDlg::Get();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    static void Type(QWidget* dialog, const char* edit, const QString& text) {
        auto* line = dialog->findChild<QLineEdit*>(QLatin1String(edit));
        ASSERT_NE(line, nullptr) << edit;
        line->clear();
        QTest::keyClicks(line, text);
    }
    static void Press(QWidget* dialog, const char* button) {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    int beeps = 0;
};

}  // namespace gridfindui
