// Scenario 1: the first start of the program with no settings at all. The
// splash, the File New dialog, a new wedding through every page of the
// Event Wizard, the groups window it opens, and the event as it is saved.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QWizard>

#include "ScenarioFixture.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewPage.h"
#include "app/splash/CASplashWnd.h"
#include "app/splash/CATipOfDay.h"
#include "app/wizard/CAPageTabWidget.h"
#include "model/CASeaterType.h"
#include "platform/core/Settings.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace scenariotest;
using integrationtest::ModalWatcher;
using ::testing::HasSubstr;
using wizardtest::Click;
using wizardtest::ClickRow;
using wizardtest::Find;
using wizardtest::Pick;
using wizardtest::Type;

namespace {

QWidget* Splash() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CASplashWnd*>(window) && window->isVisible()) return window;
    return nullptr;
}

class FirstStartTest : public ScenarioTest {
protected:
    void Next(QWizard* wizard) { Click(wizard->button(QWizard::NextButton)); }
    // The wizard's page on the screen, over the main window.
    void ShotWizard(QWizard* wizard, const std::string& step) { Shot("1-first-start", step, wizard); }

    // Every page of the wizard, as a couple planning their wedding fills
    // them in.
    void FillWizard(QWizard* wizard) {
        ASSERT_EQ(wizard->windowTitle(), QStringLiteral("Wedding Event Wizard - Guests of Honor"));
        QWidget* page = wizard->currentPage();
        // The bride on the first row, the groom on the second.
        Type(Find<QWidget>(page, 1039), "Emma");
        Type(Find<QWidget>(page, 1047), "Fischer");
        Type(Find<QWidget>(page, 1040), "Lucas");
        Type(Find<QWidget>(page, 1048), "Moreau");
        ShotWizard(wizard, "wizard-guests-of-honor");
        Next(wizard);

        page = wizard->currentPage();
        auto* date = Find<QDateEdit>(page, 1031);
        ASSERT_NE(date, nullptr);
        // The day and the hour, as the pickers' calendar and arrows leave
        // them.
        date->setDate(QDate(2027, 6, 19));
        Find<QTimeEdit>(page, 1032)->setTime(QTime(16, 30));
        Type(Find<QWidget>(page, 1010), "120");
        Type(Find<QWidget>(page, 1030), "Rosewood Manor\n12 Orchard Lane");
        ShotWizard(wizard, "wizard-information");
        Next(wizard);

        page = wizard->currentPage();
        ASSERT_EQ(wizard->windowTitle(), QStringLiteral("Wedding Event Wizard - Floor Plan"));
        Pick(Find<QComboBox>(page, 1069), 1);  // metres
        Type(Find<QWidget>(page, 1070), "30");
        Type(Find<QWidget>(page, 1011), "20");
        ShotWizard(wizard, "wizard-floor-plan");
        Next(wizard);

        // Two meals: a preset one with its menu, and one of their own.
        page = wizard->currentPage();
        Pick(Find<QComboBox>(page, 1009), 2);
        Click(Find<QPushButton>(page, 1063));
        Type(Find<QWidget>(page, 1009), "Mushroom risotto");
        Type(Find<QWidget>(page, 1034), "Risotto\nGreen salad");
        Click(Find<QPushButton>(page, 1063));
        ShotWizard(wizard, "wizard-meals");
        Next(wizard);
        // Activities, host and RSVP keep what the kind brings.
        for (int i = 0; i < 3; ++i) Next(wizard);

        // The seater types: the kind's own go, two of the couple's come
        // (in feet until the wizard ends, when they follow the floor into
        // metres).
        page = wizard->currentPage();
        auto* types = Find<QTreeWidget>(page, 1056);
        ASSERT_NE(types, nullptr);
        while (types->topLevelItemCount() > 2) {
            ClickRow(types, 0);
            Click(Find<QPushButton>(page, 1020));
        }
        ClickRow(types, 0);
        Type(Find<QWidget>(page, 1009), "Round table");
        Pick(Find<QComboBox>(page, 1010), CASeaterType::kShapeCircle);
        Type(Find<QSpinBox>(page, 1012), "10");
        Type(Find<QWidget>(page, 1106), "6");
        Click(Find<QPushButton>(page, 1022));
        ClickRow(types, types->topLevelItemCount() - 1);
        Type(Find<QWidget>(page, 1009), "Head table");
        Pick(Find<QComboBox>(page, 1010), CASeaterType::kShapeRectangle);
        Type(Find<QSpinBox>(page, 1012), "12");
        Type(Find<QWidget>(page, 1106), "20");
        Type(Find<QWidget>(page, 1107), "4");
        Click(Find<QPushButton>(page, 1063));
        ShotWizard(wizard, "wizard-seaters");
        Next(wizard);

        // The last page: the contacts stay with the groups, so the groups
        // window comes first.
        page = wizard->currentPage();
        Find<QCheckBox>(page, 1057)->setChecked(false);
        ShotWizard(wizard, "wizard-misc");
        Click(wizard->button(QWizard::FinishButton));
    }
};

TEST_F(FirstStartTest, ANewWeddingFromTheFirstStartToItsSavedFile) {
    ForgetSettings();
    ::unsetenv("BANQUORA_NO_SPLASH_WAIT");
    const std::string saved = Path("Emma and Lucas.event");

    bool splashWhileDialog = true;
    QString caption;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // The splash has had its time before the program asks anything.
        splashWhileDialog = Splash() != nullptr;
        caption = dialog->windowTitle();
        // A screen's worth of window for the pictures, the sheet over its
        // middle as it opens there.
        Frame()->setGeometry(0, 0, 1200, 780);
        dialog->move(Frame()->geometry().center() - dialog->rect().center());
        EXPECT_EQ(dialog->GetTabs()->currentIndex(), 0);
        auto* kinds = Find<QListWidget>(dialog->GetPage(0), 1027);
        ASSERT_NE(kinds, nullptr);
        ASSERT_NE(kinds->currentItem(), nullptr);
        EXPECT_EQ(kinds->currentItem()->text(), QStringLiteral("Wedding"));
        Shot("1-first-start", "file-new", dialog);
        // Return on the chosen kind: the dialog's default button, OK.
        kinds->setFocus();
        QTest::keyClick(kinds, Qt::Key_Return);
    });
    watcher.Then([&](QWidget* modal) {
        auto* wizard = qobject_cast<QWizard*>(modal);
        ASSERT_NE(wizard, nullptr) << modal->metaObject()->className();
        FillWizard(wizard);
    });
    // No settings: the tip of the day comes last, at its first tip.
    int tip = -2;
    watcher.Then([&](QWidget* modal) {
        auto* tipDialog = qobject_cast<CATipOfDay*>(modal);
        ASSERT_NE(tipDialog, nullptr) << modal->metaObject()->className();
        tip = tipDialog->GetCurrentTip();
        Shot("1-first-start", "tip-of-the-day", tipDialog);
        QTest::keyClick(tipDialog, Qt::Key_Escape);
    });

    // The splash while the program builds its windows.
    bool splashShown = false;
    QTimer::singleShot(300, [&] {
        if (QWidget* splash = Splash()) {
            splashShown = true;
            splash->grab().save(QString::fromStdString((ShotFolder() / "1-first-start-splash.png").string()));
        }
    });
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    EXPECT_TRUE(splashShown);
    EXPECT_EQ(watcher.Seen(), 3);
    EXPECT_FALSE(splashWhileDialog);
    // At start-up the sheet offers to open as well as to make an event.
    EXPECT_EQ(caption, QStringLiteral("Open"));
    EXPECT_EQ(tip, 0);
    EXPECT_EQ(bq::Settings::ReadInt("Options", "CurrentTipOfDay", -1), 0);

    // The groups window of the new event, with nothing to save yet.
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    // What the wizard made is offered for saving until it is saved.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(Enabled(57643)) << "an empty history";
    auto* groups = dynamic_cast<CAListFrameTarget*>(Frame()->GetActiveChildFrame());
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GetListKind(), 2);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Event1 - Banquora"));
    LetTheProgramIdle();
    Shot("1-first-start", "groups-window");

    // File > Save: a new event asks where.
    ModalWatcher saveAs([&](QWidget* modal) { AnswerFileDialog(modal, QString::fromStdString(saved)); });
    ASSERT_TRUE(ChooseMenuItem(57603));
    EXPECT_EQ(saveAs.Seen(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Emma and Lucas.event - Banquora"));

    const std::string dump = DumpFile(saved);
    ASSERT_FALSE(dump.empty());
    EXPECT_THAT(dump, HasSubstr("event \"Wedding of Emma and Lucas\""));
    EXPECT_THAT(dump, HasSubstr("kind 0 \"Wedding\""));
    EXPECT_THAT(dump, HasSubstr("(2027-06-19 16:30:00)"));
    EXPECT_THAT(dump, HasSubstr("estimated guests 120"));
    EXPECT_THAT(dump, HasSubstr("location \"Rosewood Manor\\r\\n12 Orchard Lane\""));
    EXPECT_THAT(dump, HasSubstr("floor 30 x 20 unit 1"));
    EXPECT_THAT(dump, HasSubstr("name \"Ms.\" \"Emma\" \"\" \"Fischer\""));
    EXPECT_THAT(dump, HasSubstr("name \"Mr.\" \"Lucas\" \"\" \"Moreau\""));
    EXPECT_THAT(dump, HasSubstr("meals 2"));
    EXPECT_THAT(dump, HasSubstr("\"Mushroom risotto\" menu \"Risotto\\r\\nGreen salad\""));
    // The two types besides the hidden "Unknown", in metres now.
    EXPECT_THAT(dump, HasSubstr("seater types 3"));
    EXPECT_THAT(dump, HasSubstr("\"Round table\" shape 0 seats 10 extra 1 size 1.8288 x 1.8288"));
    EXPECT_THAT(dump, HasSubstr("\"Head table\" shape 3 seats 12 extra 1 size 6.096 x 1.2192"));
    // The guests of honour are the first guests.
    EXPECT_THAT(dump, HasSubstr("452 First = \"Emma\""));
    EXPECT_THAT(dump, HasSubstr("452 First = \"Lucas\""));
}

}  // namespace
