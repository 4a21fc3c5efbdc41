// Scenario 5: save, quit and start again. The File New dialog's Recent
// page, the "reload last event" option and the File menu's recent files
// each bring the event back exactly as it was saved, and the window comes
// back where and as the user left it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "ScenarioFixture.h"
#include "app/CATaskControlBar.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewPage.h"
#include "app/wizard/CAPageTabWidget.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace scenariotest;
using integrationtest::Control;
using integrationtest::ModalWatcher;

namespace {

constexpr int kStandardBar = 59392;

class RestartTest : public ScenarioTest {
protected:
    // Opens the File menu from the menu bar and clicks the recent file in
    // it, as the user does with the mouse.
    void ClickRecentFile(const std::string& path) {
        QMenuBar* bar = Frame()->menuBar();
        QAction* fileAction = bar->actions().value(0);
        ASSERT_NE(fileAction, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileAction).center());
        QMenu* menu = fileAction->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->toolTip() == QString::fromStdString(path)) item = action;
        ASSERT_NE(item, nullptr) << "no recent file " << path;
        EXPECT_TRUE(item->isEnabled());
        Shot("5-restart", "recent-files-menu", menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }
};

TEST_F(RestartTest, TheEventAndTheWindowComeBackAsTheyWereLeft) {
    const std::string file = Path("Garden party.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), file));
    ASSERT_EQ(Start({QString::fromStdString(file)}), CAApp::StartResult::Run);
    ASSERT_NE(GetCurrentDoc(), nullptr);

    // A change the user makes: the notes in Event Properties.
    ModalWatcher properties([](QWidget* modal) {
        auto* tabs = modal->findChild<QTabWidget*>();
        tabs->setCurrentIndex(1);
        wizardtest::Type(Control<QPlainTextEdit>(tabs->currentWidget(), 1033), "Lanterns along the path");
        wizardtest::Click(Control<QPushButton>(modal, 1));
    });
    ClickTask(0);
    ASSERT_TRUE(GetCurrentDoc()->IsModified());
    ASSERT_TRUE(ChooseMenuItem(57603));
    ASSERT_FALSE(GetCurrentDoc()->IsModified());
    const std::string saved = DumpFile(file);
    ASSERT_NE(saved.find("Lanterns along the path"), std::string::npos);
    EXPECT_EQ(DumpOpenEventText(), saved);

    // The window as the user leaves it: smaller, the Tasks bar hidden from
    // the View menu, the Standard bar dragged to the left edge.
    Frame()->showNormal();
    Frame()->setGeometry(60, 40, 1040, 720);
    QCoreApplication::processEvents();
    const QRect placement = Frame()->geometry();
    ASSERT_TRUE(ChooseMenuItem(2032));
    QToolBar* standard = Frame()->GetToolbar(kStandardBar);
    Frame()->addToolBar(Qt::LeftToolBarArea, standard);
    QCoreApplication::processEvents();
    Shot("5-restart", "left");

    // Start again: the dialog opens on the Recent page with the event
    // chosen, and OK opens it.
    QString chosenPath;
    ModalWatcher fileNew([&](QWidget* modal) {
        auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTabs()->currentIndex(), 1);
        auto* recent = wizardtest::Find<QTreeWidget>(dialog->GetPage(1), 1027);
        ASSERT_NE(recent, nullptr);
        ASSERT_EQ(recent->topLevelItemCount(), 1);
        EXPECT_EQ(recent->topLevelItem(0)->text(0), QStringLiteral("Garden party"));
        chosenPath = wizardtest::Find<QPlainTextEdit>(dialog->GetPage(1), 1028)->toPlainText();
        Shot("5-restart", "recent-page", dialog);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ASSERT_EQ(Restart(), CAApp::StartResult::Run);
    EXPECT_EQ(fileNew.Seen(), 1);
    EXPECT_EQ(chosenPath.toStdString(), file);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->GetPathName(), file);
    EXPECT_EQ(DumpOpenEventText(), saved);
    EXPECT_EQ(DumpFile(file), saved);
    // Where and as it was left.
    EXPECT_EQ(Frame()->geometry(), placement);
    EXPECT_TRUE(Frame()->GetTaskBar()->isHidden());
    EXPECT_EQ(Frame()->toolBarArea(Frame()->GetToolbar(kStandardBar)), Qt::LeftToolBarArea);
    EXPECT_FALSE(Frame()->GetToolbar(kStandardBar)->isHidden());
    LetTheProgramIdle();
    Shot("5-restart", "after-recent-page");

    // Options: no dialog at start-up, reload the last event instead.
    ModalWatcher options([this](QWidget* modal) {
        auto* showFileNew = Control<QCheckBox>(modal, 1086);
        ASSERT_NE(showFileNew, nullptr);
        EXPECT_TRUE(Control<QCheckBox>(modal, 1087)->isChecked());
        QTest::mouseClick(showFileNew, Qt::LeftButton, {}, QPoint(6, showFileNew->height() / 2));
        EXPECT_FALSE(showFileNew->isChecked());
        Shot("5-restart", "options", modal);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    ASSERT_TRUE(ChooseMenuItem(2053));
    ASSERT_EQ(options.Seen(), 1);
    ModalWatcher none([](QWidget* modal) { modal->close(); });
    ASSERT_EQ(Restart(), CAApp::StartResult::Run);
    EXPECT_EQ(none.Seen(), 0);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->GetPathName(), file);
    EXPECT_EQ(DumpOpenEventText(), saved);
    EXPECT_EQ(Frame()->geometry(), placement);
    EXPECT_EQ(Frame()->toolBarArea(Frame()->GetToolbar(kStandardBar)), Qt::LeftToolBarArea);

    // Neither: the program starts empty, and the File menu's recent file
    // brings the event back.
    bq::Settings::WriteInt("Options", "ReLoadLastEvent", 0);
    ASSERT_EQ(Restart(), CAApp::StartResult::Run);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    ClickRecentFile(file);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->GetPathName(), file);
    EXPECT_EQ(DumpOpenEventText(), saved);
    EXPECT_EQ(DumpFile(file), saved);
}

}  // namespace
