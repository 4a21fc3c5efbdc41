// File > Page Setup with the floor plan active: the plan's paper,
// orientation and margins, kept in the event and used by printing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>

#include "EditFixture.h"
#include "floorplan/CAFloorplanPageSetup.h"
#include "floorplan/ui/CAFloorplanPrinting.h"
#include "model/CAUndoManager.h"
#include "resources/MenuResources.h"
#include "tests/support/MessageBoxRecorder.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// Works the Page Setup dialog as a user does and checks the page settings that come out of it. An
// accepted change is followed from the dialog's fields to the plan, on to the stored event and the
// printer, and back through undo. A refused or empty change must leave the plan and its undo
// history alone. The dialog's controls are found by object name, so renaming one breaks these
// tests.
struct PageSetupTest : EditFixture {
    // Picks the first paper whose name begins with the given text, so the size shown after the
    // name need not be known. It returns nothing because ASSERT_NE can only be used in a void
    // function.
    static void ChoosePaper(QDialog& d, const QString& startsWith) {
        auto* paper = d.findChild<QComboBox*>("paper");
        ASSERT_NE(paper, nullptr);
        for (int i = 0; i < paper->count(); ++i)
            if (paper->itemText(i).startsWith(startsWith)) {
                paper->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no paper " << startsWith.toStdString();
    }
    // The title must match exactly; the tests use it to tell which unit the margins are shown in.
    static bool HasGroup(QDialog& d, const QString& title) {
        for (const QGroupBox* g : d.findChildren<QGroupBox*>())
            if (g->title() == title) return true;
        return false;
    }
    static QString Paper(QDialog& d) { return d.findChild<QComboBox*>("paper")->currentText(); }
    // The plan as the event file keeps it, read back into a plan of its own.
    dg::PageSettings StoredPage() {
        // A new plan can only have its settings from the stored bytes, so a match shows they were
        // really written.
        CAFloorplanModel back;
        bq::Archive in(Stored());
        back.Serialize(in);
        return back.GetPageSettings();
    }
};

TEST_F(PageSetupTest, PaperOrientationAndMarginsAreOneStepThatPrintingUsesAndTheFileKeeps) {
    // A copy, since the dialog changes the plan's own settings.
    const dg::PageSettings original = model().GetPageSettings();
    ASSERT_TRUE(Enabled(Cmd::kFilePageSetup));
    WithDialog(Cmd::kFilePageSetup, [&](QDialog& d) {
        EXPECT_TRUE(Paper(d).startsWith("Letter"));
        EXPECT_TRUE(d.findChild<QRadioButton*>("portrait")->isChecked());
        EXPECT_EQ(Field(d, "marginLeft")->text(), "0.5");
        EXPECT_TRUE(HasGroup(d, "Margins (inches)"));
        Shoot(d, "floorplan-page-setup");
        ChoosePaper(d, "A4");
        d.findChild<QRadioButton*>("landscape")->click();
        Type(d, "marginLeft", "1");
        Type(d, "marginTop", "0.75");
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    // A reference to the live settings: it follows later changes, undo included.
    const dg::PageSettings& page = model().GetPageSettings();
    // Thousandths of an inch, as the plan keeps them: A4 across.
    EXPECT_EQ(page.paperWidth, 11693);
    // A4 is 210 x 297 mm; 297 / 25.4 is 11.693 inches and 210 / 25.4 is 8.268. Landscape puts the
    // longer side in the width.
    EXPECT_EQ(page.paperHeight, 8268);
    // The order is left, top, right, bottom. The typed 1 and 0.75 inches become 1000 and 750, and
    // the untouched two stay at half an inch, 500. The array goes into a vector so that values are
    // compared, not addresses.
    EXPECT_EQ(std::vector<std::int32_t>(page.margins, page.margins + 4), (std::vector<std::int32_t>{1000, 750, 500, 500}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(SamePageSettings(StoredPage(), page));

    QPrinter printer;
    SetUpPrinter(printer, model());
    const QPageLayout layout = printer.pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(layout.margins(QPageLayout::Inch).left(), 1.0, 1e-3);
    EXPECT_NEAR(layout.margins(QPageLayout::Inch).top(), 0.75, 1e-3);

    // Copied before Undo, because `page` will show the original settings after it.
    const dg::PageSettings changed = page;
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(SamePageSettings(model().GetPageSettings(), original));
    EXPECT_TRUE(SamePageSettings(StoredPage(), original));
    ASSERT_TRUE(undo().Redo());
    EXPECT_TRUE(SamePageSettings(model().GetPageSettings(), changed));
}

TEST_F(PageSetupTest, MarginsOutOfRangeOrLeavingNoRoomAreRefused) {
    const dg::PageSettings original = model().GetPageSettings();
    // Lives for the whole dialog, so the count runs on: 1 after the first refusal, 2 after the
    // second.
    ScopedMessageBoxRecorder boxes;
    WithDialog(Cmd::kFilePageSetup, [&](QDialog& d) {
        Type(d, "marginRight", "5");
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text.rfind("Number should be between 0 and 4", 0), 0u) << boxes.Last().text;
        // After a refusal the dialog stays open with the focus in the field to correct.
        EXPECT_TRUE(Field(d, "marginRight")->hasFocus());
        // Letter is 8.5 inches across: 4 and 4 leave half an inch.
        Type(d, "marginRight", "4");
        // Each 4 is within the allowed 0 to 4, so only the check on the room left over can refuse
        // this pair.
        Type(d, "marginLeft", "4");
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last().text.rfind("The margins leave too little room", 0), 0u) << boxes.Last().text;
        EXPECT_TRUE(Field(d, "marginLeft")->hasFocus());
    });
    // The dialog was still open when the work ended, so WithDialog cancelled it and neither
    // refused entry may reach the plan.
    EXPECT_TRUE(SamePageSettings(model().GetPageSettings(), original));
    EXPECT_FALSE(undo().CanUndo());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PageSetupTest, MetricSettingsShowMillimetresAndOkWithoutChangeKeepsEveryNumber) {
    // A plan from a printer that keeps hundredths of a millimetre, on a
    // paper the dialog does not offer (a 100 x 150 mm card).
    dg::PageSettings metric = model().GetPageSettings();
    // With these flags the numbers count hundredths of a millimetre: 10000 is 100 mm, or 3.937
    // inches, and a margin of 1270 is 12.7 mm.
    metric.flags = 8;
    metric.paperWidth = 10000;
    metric.paperHeight = 15000;
    for (std::int32_t& m : metric.margins) m = 1270;
    // One margin that needs both decimals, 10.01 mm, to show that the field does not round it.
    metric.margins[3] = 1001;
    // Written straight into the plan, past the undo history, so CanUndo below answers for the
    // dialog alone.
    model().GetPageSettings() = metric;
    WithDialog(Cmd::kFilePageSetup, [&](QDialog& d) {
        EXPECT_TRUE(HasGroup(d, "Margins (millimetres)"));
        EXPECT_TRUE(Paper(d).startsWith("The plan's own paper (3.937 x 5.906 inches)")) << Paper(d).toStdString();
        EXPECT_EQ(Field(d, "marginLeft")->text(), "12.7");
        EXPECT_EQ(Field(d, "marginBottom")->text(), "10.01");
        Ok(d);
    });
    // The paper is shown in inches to three decimals; OK must keep the stored numbers and not work
    // them out again from that text.
    EXPECT_TRUE(SamePageSettings(model().GetPageSettings(), metric));
    EXPECT_FALSE(undo().CanUndo()) << "nothing changed";

    WithDialog(Cmd::kFilePageSetup, [&](QDialog& d) {
        Type(d, "marginTop", "20");
        Ok(d);
    });
    // 20 mm is 2000 hundredths. The paper and the other margins keep their numbers when one field
    // changes.
    EXPECT_EQ(model().GetPageSettings().margins[1], 2000);
    EXPECT_EQ(model().GetPageSettings().paperWidth, 10000);
    EXPECT_EQ(model().GetPageSettings().margins[0], 1270);
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(SamePageSettings(model().GetPageSettings(), metric));
}

}  // namespace
