// The Options sheet driven as a user drives it, read back from the settings
// file; and its label options reaching an open floor plan and its palette.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "tests/support/DialogControl.h"
#include "app/options/CAOptionValues.h"
#include "app/options/CAOptionsDlg.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "platform/core/Settings.h"
#include "tests/options_ui/UiTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

using bq::Settings::HasValue;
using bq::Settings::ReadInt;
using bq::Settings::WriteInt;

// Most tests here follow one path: settings are written or left empty, a dialog is shown, real
// mouse and key events go to its controls, and the sheet is closed with its button, Esc or the
// window's close. The result is then read back through the settings layer rather than from the
// dialog, so a value counts only once it is stored. Each test gets its own temporary settings
// folder, while the page shown last outlives a dialog and has to be reset. The derived fixture
// adds a plan with one seater, to show which ways of leaving the sheet change labels that are
// already drawn.
class OptionsSheet : public ::testing::Test {
protected:
    // The last page is state of the whole process, not of a dialog. Without this reset a test
    // could open on page 1 because an earlier one ended there.
    void SetUp() override { CAOptionsLastPage() = 0; }

    template <class T>
    static T* Control(QWidget& dlg, const char* id) { return testsupport::Control<T>(dlg, id); }
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Clicks the middle of the tab instead of setting the index, so the page is shown in the same
    // way as for a user.
    static void ShowPage(QWidget& dlg, int index) {
        QTabBar* bar = dlg.findChild<QTabWidget*>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The fallback -99 means the value is absent. It must differ from -1, which is a real stored
    // value for the tip index.
    static int Stored(const char* name) { return ReadInt(CAOptions::kSection, name, -99); }

    TempSettings settings;
};

TEST_F(OptionsSheet, ValuesHaveTheirDefaultsAndRoundTripThroughTheFile) {
    int tip = 0;
    // Nothing is stored yet, so these are the built-in defaults. The return value is the show
    // flag, and the tip index comes back through the pointer.
    EXPECT_EQ(CAOptions::GetShowTipOfDay(&tip), 1);
    EXPECT_EQ(tip, -1);
    EXPECT_EQ(CAOptions::GetShowFileNewDlg(), 1);
    EXPECT_EQ(CAOptions::GetReloadLastEvent(), 1);
    EXPECT_EQ(CAOptions::GetSeatersLabel(), 1);
    EXPECT_EQ(CAOptions::GetSeatersBarLabel(), 3);
    EXPECT_FALSE(QFile::exists(settings.File())) << "reading writes nothing";

    EXPECT_TRUE(CAOptions::SetTipOfDay(0, 7));
    EXPECT_TRUE(CAOptions::SetShowFileNewDlg(0));
    EXPECT_TRUE(CAOptions::SetReloadLastEvent(0));
    EXPECT_TRUE(CAOptions::SetSeatersLabel(2));
    EXPECT_TRUE(CAOptions::SetSeatersBarLabel(0));
    EXPECT_EQ(CAOptions::GetShowTipOfDay(&tip), 0);
    EXPECT_EQ(tip, 7);
    EXPECT_EQ(CAOptions::GetShowFileNewDlg(), 0);
    EXPECT_EQ(CAOptions::GetReloadLastEvent(), 0);
    EXPECT_EQ(CAOptions::GetSeatersLabel(), 2);
    EXPECT_EQ(CAOptions::GetSeatersBarLabel(), 0);

    // The raw text is checked as well, because a getter and setter sharing a wrong key name would
    // still agree with each other.
    QFile file(settings.File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* line : {"[Options]", "CurrentTipOfDay=7", "ShowTipOfDayAtStartup=0", "ShowFileNewDlgAtStartup=0",
                             "ReLoadLastEvent=0", "SeatersLabel=2", "SeatersBarLabel=0"})
        EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.constData();
}

TEST_F(OptionsSheet, CloseWritesTheShownPagesOnly) {
    // 0 is the opposite of the default 1, so an unchecked box below proves that the dialog read
    // the stored value.
    WriteInt(CAOptions::kSection, CAOptions::kShowFileNewDlgName, 0);
    WriteInt(CAOptions::kSection, CAOptions::kCurrentTipOfDayName, 5);
    CAOptionsDlg dlg;
    dlg.show();
    auto* showFileNew = Control<QCheckBox>(dlg, "1086");
    auto* reload = Control<QCheckBox>(dlg, "1087");
    auto* showTip = Control<QCheckBox>(dlg, "1182");
    EXPECT_FALSE(showFileNew->isChecked());
    EXPECT_TRUE(reload->isChecked());
    EXPECT_TRUE(showTip->isChecked());
    EXPECT_EQ(dlg.windowTitle(), "Options");
    SaveScreenshot(dlg, "options-workspace");

    // The two clicks flip the boxes in opposite directions: new-file from 0 to 1, and tips from 1
    // to 0.
    Click(showFileNew);
    Click(showTip);
    Click(Control<QPushButton>(dlg, "1"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Stored(CAOptions::kShowFileNewDlgName), 1);
    // This box was never touched and had no stored value, yet Close writes it because its page was
    // shown.
    EXPECT_EQ(Stored(CAOptions::kReloadLastEventName), 1);
    EXPECT_EQ(Stored(CAOptions::kShowTipOfDayName), 0);
    EXPECT_EQ(Stored(CAOptions::kCurrentTipOfDayName), -1) << "the tips start over";
    EXPECT_FALSE(HasValue(CAOptions::kSection, CAOptions::kSeatersLabelName)) << "the floor-plan page was not shown";
    EXPECT_FALSE(HasValue(CAOptions::kSection, CAOptions::kSeatersBarLabelName));
}

TEST_F(OptionsSheet, TheTipsStartOverOnlyWhenTheirBoxChanges) {
    struct Step {
        bool toggle;
        int show;
        int tip;  // stored afterwards; 4 was stored before
    };
    // The show flag carries over from step to step, so the order matters: it stays 1, then is
    // toggled to 0, then back to 1. The tip index is set to 4 anew each time, so -1 can only come
    // from that step's Close.
    for (const Step& step : {Step{false, 1, 4}, Step{true, 0, -1}, Step{true, 1, -1}}) {
        WriteInt(CAOptions::kSection, CAOptions::kCurrentTipOfDayName, 4);
        // Removed so that finding the value afterwards proves this Close wrote it, and not the one
        // before.
        bq::Settings::DeleteValue(CAOptions::kSection, CAOptions::kReloadLastEventName);
        CAOptionsDlg dlg;
        dlg.show();
        if (step.toggle) Click(Control<QCheckBox>(dlg, "1182"));
        Click(Control<QPushButton>(dlg, "1"));
        int tip = 0;
        EXPECT_EQ(CAOptions::GetShowTipOfDay(&tip), step.show);
        EXPECT_EQ(tip, step.tip);
        EXPECT_EQ(Stored(CAOptions::kReloadLastEventName), 1) << "written on every Close";
    }
}

TEST_F(OptionsSheet, EscapeKeepsTheOptionsAndTheCloseBoxSaves) {
    {
        // This dialog lives in its own block, so it is gone before the second one opens and only
        // the stored settings and the last page can pass between them.
        CAOptionsDlg dlg;
        dlg.show();
        ShowPage(dlg, 1);
        auto* bar = Control<QComboBox>(dlg, "1127");
        EXPECT_EQ(bar->currentIndex(), 3) << "read when the page is first shown";
        EXPECT_EQ(Control<QComboBox>(dlg, "1126")->currentIndex(), 1);
        SaveScreenshot(dlg, "options-floorplan");
        bar->setFocus();
        // Home moves the box from entry 3 to entry 0, which gives Esc a real change to discard.
        QTest::keyClick(bar, Qt::Key_Home);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_FALSE(QFile::exists(settings.File())) << "Esc writes nothing";
    EXPECT_EQ(CAOptionsLastPage(), 1);

    CAOptionsDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.findChild<QTabWidget*>()->currentIndex(), 1) << "opens on the page shown last";
    auto* bar = Control<QComboBox>(dlg, "1127");
    bar->setFocus();
    // One step up from 3 gives 2. Had the abandoned choice of 0 survived, the stored result could
    // not be 2.
    QTest::keyClick(bar, Qt::Key_Up);
    dlg.close();
    EXPECT_EQ(Stored(CAOptions::kSeatersBarLabelName), 2);
    // A label box is written only if it was changed, unlike the reload box, which is written
    // whenever its page was shown.
    EXPECT_FALSE(HasValue(CAOptions::kSection, CAOptions::kSeatersLabelName)) << "unchanged, not written";
    EXPECT_FALSE(HasValue(CAOptions::kSection, CAOptions::kReloadLastEventName)) << "the workspace page stayed hidden";
}

TEST_F(OptionsSheet, AFailedWriteIsReported) {
    // A directory at that path cannot be opened as a file for writing. No control needs changing
    // first, since Close writes the reload value anyway.
    QDir().mkpath(settings.File());  // a folder where the file should go
    ScopedMessageBoxRecorder boxes;
    CAOptionsDlg dlg;
    dlg.show();
    Click(Control<QPushButton>(dlg, "1"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("could not be saved"), std::string::npos) << boxes.Last().text;
}

// The palette of a floor-plan window, as far as the label option goes.
class PaletteProbe : public dg::ModelObserver, public CAFloorplanPaletteOwner {
public:
    // Ignored so that the counter below moves only for explicit palette repaints, not for changes
    // to the model.
    void OnModelUpdate(dg::CODModel&, const dg::UpdateHint&) override {}
    void InvalidatePalette() override { ++repaints; }
    int repaints = 0;
};

class OptionsWithFloorplan : public OptionsSheet {
protected:
    // The order matters: the type with id 5 and seater 12 must be in the event before the
    // component applies its type, and the component must be in the plan before the document parts
    // are published to the dialog.
    void SetUp() override {
        OptionsSheet::SetUp();
        CASeaterType table(5, 541, 3, 8, 0, 6.0f, 3.0f, 0);
        event.GetSeaterTypes().Add(table);
        CASeater seater(12);
        seater.m_typeId = 5;
        seater.m_values.SetText(401, "Top");
        event.GetSeaters().SetAt(12, seater);
        auto c = std::make_unique<CASeaterComponent>(12, &floorplan);
        ASSERT_TRUE(c->ApplySeaterType());
        // The model takes ownership here. The raw pointer is kept only to read the label and is
        // valid as long as the model holds the component.
        component = static_cast<CASeaterComponent*>(floorplan.InsertComponent(std::move(c)));
        floorplan.AddObserver(&palette);
        CACurrentDocParts parts;
        parts.event = &event;
        parts.floorplanModel = &floorplan;
        SetCurrentDocParts(std::move(parts));
    }
    // The palette is declared after the model and so is destroyed first. Removing it here keeps
    // the model from holding a dead observer, and clearing the current document drops the pointers
    // to this fixture's members.
    void TearDown() override {
        ClearCurrentDoc();
        floorplan.RemoveObserver(&palette);
    }
    std::string Label() const { return component->GetLabel(0)->text; }

    // The declaration order is needed: the host refers to the event and the model points to the
    // host, so each is built after what it uses and destroyed before it.
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};
    CASeaterComponent* component = nullptr;
    PaletteProbe palette;
};

TEST_F(OptionsWithFloorplan, ChangeCurrentDocumentRelabelsThePlanAtOnce) {
    EXPECT_EQ(Label(), "12");
    CAOptionsDlg dlg;
    dlg.show();
    ShowPage(dlg, 1);
    auto* symbol = Control<QComboBox>(dlg, "1126");
    symbol->setFocus();
    // End picks the last entry, index 3, which labels the seater with its text followed by its
    // number in brackets.
    QTest::keyClick(symbol, Qt::Key_End);
    // This button stores the choice and relabels the plan while the sheet stays open, so the label
    // can be checked before any Close.
    Click(Control<QPushButton>(dlg, "1022"));
    EXPECT_EQ(Label(), "Top (12)");
    EXPECT_EQ(Stored(CAOptions::kSeatersLabelName), 3);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(Stored(CAOptions::kSeatersLabelName), 3) << "Esc keeps what the button wrote";
    // Only the symbol label changed, so the palette has nothing to redraw.
    EXPECT_EQ(palette.repaints, 0);
}

TEST_F(OptionsWithFloorplan, CloseRepaintsThePaletteForANewBarLabelAndLeavesTheSymbols) {
    CAOptionsDlg dlg;
    dlg.show();
    ShowPage(dlg, 1);
    // Home selects entry 0 in both boxes, moving the bar label from 3 and the symbol label from 1,
    // so Close has two changed values to store.
    for (const char* id : {"1127", "1126"}) {
        auto* combo = Control<QComboBox>(dlg, id);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
    }
    Click(Control<QPushButton>(dlg, "1"));
    EXPECT_EQ(Stored(CAOptions::kSeatersBarLabelName), 0);
    EXPECT_EQ(Stored(CAOptions::kSeatersLabelName), 0);
    // Two options changed but only the bar label concerns the palette, hence exactly one repaint.
    EXPECT_EQ(palette.repaints, 1);
    EXPECT_EQ(Label(), "12") << "the symbols keep their labels until asked";
}

}  // namespace
