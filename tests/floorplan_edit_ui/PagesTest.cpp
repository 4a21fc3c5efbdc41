// The Position and Size, Edit and Labels pages of the component
// properties, filled in as a user does; each OK is one undoable step.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>

#include <cmath>

#include "EditFixture.h"
#include "model/CAUndoManager.h"
#include "platform/core/diagram/DgCommands.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Opens the properties of one component, turns to a page by its tab text and fills it in, then
// checks the component itself. WithPage selects the component and hands the open dialog to the
// test's own work, which presses OK when the change is to be kept; otherwise the dialog is
// cancelled. Dumps of the plan taken around each change show that one OK is undone by one Undo.
// Seaters are tried beside fixtures because the pages allow them less.
struct PagesTest : EditFixture {
    // The properties of `c` alone, on the page with the tab `tab`.
    void WithPage(dg::CODComponent* c, const QString& tab, const std::function<void(QDialog&)>& work) {
        // The dialog works on the current selection, so this must come before the command.
        controller().Select({c});
        WithDialog(dg::cmd::kProperties, [&](QDialog& d) {
            auto* pages = d.findChild<QTabWidget*>();
            ASSERT_NE(pages, nullptr);
            int found = -1;
            for (int i = 0; i < pages->count(); ++i)
                if (pages->tabText(i) == tab) found = i;
            // A missing tab ends only this lambda, so WithDialog still goes on to close the
            // dialog.
            ASSERT_GE(found, 0) << tab.toStdString();
            pages->setCurrentIndex(found);
            work(d);
        });
    }
    // Gives null after a failed expectation; the name makes the failure readable.
    static QCheckBox* Check(QDialog& d, const char* name) {
        auto* c = d.findChild<QCheckBox*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The last label's text. A component without labels gives "(none)", which keeps it apart from
    // one whose label is empty.
    static std::string LabelOf(const dg::CODComponent* c) {
        const auto* s = dynamic_cast<const dg::CODSymbolComponent*>(c);
        return s && s->GetLabelCount() ? s->GetLabel(s->GetLabelCount() - 1)->text : "(none)";
    }
    // 100 feet are 600 units at the plan's scale.
    static constexpr double kPerFoot = 6;
};

TEST_F(PagesTest, PositionAndSizeMoveAndSizeAFixtureInFeet) {
    const std::string before = Dump();
    const dg::BoundsF b = stage->GetBoundsF();
    WithPage(stage, "Position and Size", [&](QDialog& d) {
        // The page shows feet and the plan keeps units, so the bounds are divided by 6.
        EXPECT_EQ(Field(d, "positionX")->text().toDouble(), b.left / kPerFoot);
        EXPECT_EQ(Field(d, "width")->text().toDouble(), (b.right - b.left) / kPerFoot);
        EXPECT_TRUE(Field(d, "width")->isEnabled());
        Shoot(d, "position-and-size");
        Type(d, "positionX", "10");
        Type(d, "positionY", "20");
        Type(d, "width", "40");
        Type(d, "height", "0");  // refused: a size is positive
        ScopedMessageBoxRecorder boxes;
        Ok(d);
        // The refused height holds back the whole page: the dialog stays open and the fields typed
        // before it keep their text for the second OK.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.Count(), 1u);
        Type(d, "height", "15");
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    const dg::BoundsF now = stage->GetBoundsF();
    // Feet times 6: 10 and 20 give the corner at 60 and 120, 40 and 15 give a size of 240 by 90.
    EXPECT_NEAR(now.left, 60, 1e-3);
    EXPECT_NEAR(now.top, 120, 1e-3);
    EXPECT_NEAR(now.right - now.left, 240, 1e-3);
    EXPECT_NEAR(now.bottom - now.top, 90, 1e-3);
    const std::string after = Dump();
    // Position and size were set by one OK, so one Undo takes back all four numbers.
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Dump(), before);
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Dump(), after);
}

TEST_F(PagesTest, ASeaterTurnsAndMovesButKeepsTheSizeOfItsType) {
    CASeaterComponent* table = placed[1];  // a long table
    const dg::BoundsF b = table->GetBoundsF();
    // The centre is taken before the turn, as it is the point that should stay put.
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    WithPage(table, "Position and Size", [&](QDialog& d) {
        // The seater's type sets its size, so only position and angle are open to the user.
        EXPECT_FALSE(Field(d, "width")->isEnabled());
        EXPECT_FALSE(Field(d, "height")->isEnabled());
        EXPECT_TRUE(Field(d, "angle")->isEnabled());
        Type(d, "angle", "90");
        Ok(d);
    });
    // A quarter turn about its centre: the sides change places.
    const dg::BoundsF now = table->GetBoundsF();
    // The tolerance leaves room for edges rounded to whole units, which can shift a value by half
    // a unit.
    EXPECT_NEAR((now.left + now.right) / 2, cx, 0.51);
    EXPECT_NEAR((now.top + now.bottom) / 2, cy, 0.51);
    // The new width is compared with the old height, and below it the new height with the old
    // width.
    EXPECT_NEAR(now.right - now.left, b.bottom - b.top, 0.51);
    EXPECT_NEAR(now.bottom - now.top, b.right - b.left, 0.51);
    // Turning the table must not cost it its seater.
    EXPECT_EQ(table->GetSeaterId(), seaters[1]);
    // The page shows the turn the next time.
    WithPage(table, "Position and Size", [&](QDialog& d) { EXPECT_EQ(Field(d, "angle")->text(), "90"); });
    // The second visit to the page only looked and was cancelled, so the turn is still the latest
    // step.
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(table->GetBounds(), b.ToRect());
}

TEST_F(PagesTest, TheEditPageGivesAndTakesRightsAndASeaterNeverGetsTheFixedOnes) {
    WithPage(placed[0], "Edit", [&](QDialog& d) {
        // These rights are both off and greyed out for a seater, so the user cannot turn them on.
        for (const char* fixed : {"canScale", "canStretch", "canContain", "canEditVertices"}) {
            SCOPED_TRACE(fixed);
            EXPECT_FALSE(Check(d, fixed)->isEnabled());
            EXPECT_FALSE(Check(d, fixed)->isChecked());
        }
        EXPECT_TRUE(Check(d, "canMove")->isChecked());
        Shoot(d, "edit-rights-seater");
    });
    EXPECT_FALSE(undo().CanUndo()) << "OK without changes is no step";

    const std::string before = Dump();
    WithPage(wall, "Edit", [&](QDialog& d) {
        EXPECT_TRUE(Check(d, "canStretch")->isChecked());
        // A click flips the box: canMove goes from on to off, canContain from off to on.
        // canStretch is left alone to show that it survives the OK.
        Check(d, "canMove")->click();
        Check(d, "canContain")->click();
        Ok(d);
    });
    const dg::CODEditProperties rights = wall->GetEditProperties();
    EXPECT_FALSE(rights.Get(dg::CODEditProperties::CanMove));
    EXPECT_TRUE(rights.Get(dg::CODEditProperties::CanContain));
    EXPECT_TRUE(rights.Get(dg::CODEditProperties::CanStretch));
    // A wall that may not move stays where it is when nudged.
    controller().Select({wall});
    const dg::RectI at = wall->GetBounds();
    // The arrow key would move a wall that has the right to move, so unchanged bounds show that
    // the canvas obeys the page.
    Key(Qt::Key_Right);
    EXPECT_EQ(wall->GetBounds(), at);
    // The refused nudge leaves no step behind, so this Undo reaches the change of rights.
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(wall->GetEditProperties().Get(dg::CODEditProperties::CanMove));
}

TEST_F(PagesTest, TheLabelsPageGivesAFixtureALabelAndTakesItAway) {
    const std::string before = Dump();
    WithPage(stage, "Labels", [&](QDialog& d) {
        // A fixture without a label shows an empty field, and typing into it creates the label.
        EXPECT_EQ(Field(d, "labelText")->text(), "");
        Type(d, "labelText", "Band");
        Ok(d);
    });
    EXPECT_EQ(LabelOf(stage), "Band");
    Shoot(window, "stage-labelled");
    // The state between the two changes, which the first Undo below must bring back.
    const std::string labelled = Dump();
    WithPage(stage, "Labels", [&](QDialog& d) {
        EXPECT_EQ(Field(d, "labelText")->text(), "Band");
        Field(d, "labelText")->clear();
        Ok(d);
    });
    // An emptied field removes the label altogether; a label with empty text would give "" here,
    // not "(none)".
    EXPECT_EQ(LabelOf(stage), "(none)");
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Dump(), labelled);
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Dump(), before);
    // Redo puts back the first change alone, so the label is there again and its removal is still
    // undone.
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(LabelOf(stage), "Band");

    // A seater labels itself: its sheet has no Labels page.
    controller().Select({placed[0]});
    // WithDialog is called directly because WithPage would fail on the tab that is meant to be
    // absent.
    WithDialog(dg::cmd::kProperties, [&](QDialog& d) {
        auto* pages = d.findChild<QTabWidget*>();
        for (int i = 0; i < pages->count(); ++i) EXPECT_NE(pages->tabText(i), "Labels");
    });
}

}  // namespace
