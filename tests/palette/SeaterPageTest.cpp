// The properties sheet of seater components: the Seater page picks the seater
// a component shows, never letting two components show one seater, and each
// OK is one undoable step; and the Components dialog's list.

#include <gtest/gtest.h>

#include "../diagram/PlanFixture.h"
#include "StoredPlan.h"
#include "floorplan/CAComponentProperties.h"
#include "model/CAEvent.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

// Runs the sheet as a user would: `edit` changes its pages, then OK.
struct SheetHost : CAFloorplanDialogs {
    // May be left empty: the sheet is then accepted just as it opened.
    std::function<void(CAComponentPropertiesSheet&)> edit;
    int shown = 0;
    int caption = 0;
    // Returning true stands for OK, so the controller takes up whatever `edit` left in the pages.
    // The caption is noted first, as the command set it up.
    bool RunComponentProperties(CAComponentPropertiesSheet& sheet, const std::function<void()>&) override {
        ++shown;
        caption = sheet.GetCaptionId();
        if (edit) edit(sheet);
        return true;
    }
};

class SeaterPageTest : public PlanFixture, public ::testing::Test {
protected:
    SeaterPageTest() {
        controller().SetHost(&host);
        // The flag is static and outlives each page, so a test that ticks it would leave the next
        // one with a shortened list. It is cleared before and after each test here.
        CAFloorplanSeaterPage::s_onlyUnplaced = false;
    }
    ~SeaterPageTest() override { CAFloorplanSeaterPage::s_onlyUnplaced = false; }

    CAComponentPropertiesSheet SheetOf(std::vector<dg::CODComponent*> sel) {
        // Builds the sheet directly, past the controller and the host, for tests that only read
        // its pages or ask for its change command.
        return CAComponentPropertiesSheet(model(), std::move(sel), &doc->GetEvent());
    }
    // The index of a seater in the page's list, -1 when not listed.
    static int IndexOf(const CAFloorplanSeaterPage& page, int seaterId) {
        // A row number depends on the chosen sheet and on the unplaced filter, so tests look rows
        // up by seater id.
        for (std::size_t i = 0; i < page.GetSeaters().size(); ++i)
            if (page.GetSeaters()[i].seaterId == seaterId) return static_cast<int>(i);
        return -1;
    }
    // Goes by component, not by seater: slot 0 is always what placed[0] shows now. This makes a
    // swap visible as {a, b, c} turning into {b, a, c}.
    std::vector<int> Bindings() {
        std::vector<int> ids;
        for (CASeaterComponent* c : placed) ids.push_back(c->GetSeaterId());
        return ids;
    }

    SheetHost host;
};

TEST_F(SeaterPageTest, ChoosingAShownSeaterSwapsTheTwoAndUndoGivesThemBack) {
    const int a = seaters[0], b = seaters[1], c = seaters[2];
    host.edit = [&](CAComponentPropertiesSheet& sheet) {
        CAFloorplanSeaterPage* page = sheet.GetSeaterPage();
        // An ASSERT inside the lambda leaves only the lambda. The failure is still recorded, but
        // the command and the checks after it go on.
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsEnabled());
        EXPECT_EQ(page->GetChosenSeaterId(), a);
        // The chosen item is an index into the page's list, so it is valid only until the list is
        // filled again.
        EXPECT_EQ(page->GetSeaters()[static_cast<std::size_t>(page->GetChosenItem())].text, "Table 1 (" + std::to_string(a) + ")");
        page->OnSeaterChange(IndexOf(*page, b));
    };
    controller().Select({placed[0]});
    // Cleared here so that a set flag further down can only come from the properties command.
    doc->SetModifiedFlag(false);
    const std::size_t steps = undo().GetUndoStepCount();
    ASSERT_TRUE(controller().OnCommand(dg::cmd::kProperties));
    EXPECT_EQ(host.shown, 1);
    EXPECT_EQ(host.caption, kStrPropertiesCaption);
    EXPECT_EQ(Bindings(), (std::vector<int>{b, a, c}));
    // The last label carries the seater's text. It must follow the new binding, so the first table
    // now reads as the second seater.
    EXPECT_EQ(placed[0]->GetLabel(placed[0]->GetLabelCount() - 1)->text, Label(2));
    // Two components were rebound, yet one Undo has to give both back; two steps would allow a
    // state where both show the same seater.
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 1);
    EXPECT_TRUE(doc->IsModified());
    // The palette hears that the plan's seaters changed hands.
    EXPECT_EQ(ReadBackDump(*this), Dump());

    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Bindings(), (std::vector<int>{a, b, c}));
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Bindings(), (std::vector<int>{b, a, c}));

    // A seater nobody shows is simply taken; the old one is free then.
    CASeater* d = doc->GetEvent().NewSeater(0, -1, "Table 4");
    host.edit = [&](CAComponentPropertiesSheet& sheet) { sheet.GetSeaterPage()->OnSeaterChange(IndexOf(*sheet.GetSeaterPage(), d->GetId())); };
    controller().Select({placed[2]});
    controller().OnCommand(dg::cmd::kProperties);
    EXPECT_EQ(Bindings(), (std::vector<int>{b, a, d->GetId()}));
    EXPECT_EQ(model().FindSeaterComponent(c), nullptr);
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Bindings(), (std::vector<int>{b, a, c}));
}

// With the filter on, three of the five rows stay: the unassigned seater, the spare, and the
// component's own seater, which must remain or the current choice would vanish from the list.
TEST_F(SeaterPageTest, OnlyUnplacedListsFreeSeatersAndTheComponentsOwnAndStaysOn) {
    CASeater* free1 = doc->GetEvent().NewSeater(0, -1, "Spare");
    CAComponentPropertiesSheet sheet = SheetOf({placed[1]});
    CAFloorplanSeaterPage& page = *sheet.GetSeaterPage();
    // Position 0 is the sheet's unassigned seater; all five are there.
    EXPECT_EQ(page.GetSeaters().size(), 5u);
    page.OnOnlyUnplaced(true);
    std::vector<int> listed;
    for (const auto& e : page.GetSeaters()) listed.push_back(e.seaterId);
    const int unassigned = doc->GetEvent().GetSheet(CAKind::kSeater, 0).m_defaultId;
    EXPECT_EQ(listed, (std::vector<int>{unassigned, seaters[1], free1->GetId()}));
    // The rows above it have changed, so the chosen index must be worked out anew: the component's
    // seater now stands at row 1.
    EXPECT_EQ(page.GetSeaters()[static_cast<std::size_t>(page.GetChosenItem())].seaterId, seaters[1]);
    // The choice is kept for the next opening.
    CAComponentPropertiesSheet again = SheetOf({placed[0]});
    // Three again, though nobody ticked this sheet's filter: unassigned, seaters[0] and the spare.
    EXPECT_EQ(again.GetSeaterPage()->GetSeaters().size(), 3u);
}

TEST_F(SeaterPageTest, AnUnboundComponentOpensOnTheFirstSheetWithNothingChosen) {
    // Put in front, the new sheet pushes "Sheet 1" to index 1. Opening on the first sheet (0) and
    // opening on the seater's own sheet (1) can then be told apart.
    doc->GetEvent().InsertSheet(CAKind::kSeater, 0, "Front");
    // The id -1 binds the component to no seater. The model takes ownership, and the cast back is
    // sound because the component was made as this type on the same line.
    auto* unbound = static_cast<CASeaterComponent*>(model().InsertComponent(std::make_unique<CASeaterComponent>(-1, &model())));
    unbound->ApplySeaterType();
    CAComponentPropertiesSheet sheet = SheetOf({unbound});
    CAFloorplanSeaterPage& page = *sheet.GetSeaterPage();
    EXPECT_EQ(page.GetSheetNames(), (std::vector<std::string>{"Front", "Sheet 1"}));
    EXPECT_EQ(page.GetChosenSheet(), 0);
    EXPECT_EQ(page.GetChosenItem(), -1);
    EXPECT_TRUE(page.GetGuests().empty());
    // No command means nothing to change, so OK on an untouched sheet leaves no empty undo step.
    EXPECT_EQ(sheet.BuildChangeCommand(), nullptr);
    // A bound one opens on its own seater's sheet, with its guests.
    CAGuest* g = doc->GetEvent().NewGuestInSeater(0, seaters[0], 0);
    // The page's guest list joins the values kept under 452 and 454 with a space.
    g->m_values.SetText(452, "Ada");
    g->m_values.SetText(454, "Byron");
    CAComponentPropertiesSheet bound = SheetOf({placed[0]});
    EXPECT_EQ(bound.GetSeaterPage()->GetChosenSheet(), 1);
    EXPECT_EQ(bound.GetSeaterPage()->GetGuests(), (std::vector<std::string>{"Ada Byron"}));
    EXPECT_EQ(bound.type, doc->GetEvent().GetSeaters().Find(seaters[0])->GetSeaterType(true)->GetDescription());
}

TEST_F(SeaterPageTest, ASeaterWithAnotherComponentOrALockedPlanCannotBeChanged) {
    CAComponentPropertiesSheet mixed = SheetOf({placed[0], wall});
    EXPECT_FALSE(mixed.GetSeaterPage()->IsEnabled());
    EXPECT_FALSE(mixed.CanEditName());
    // Called past any greyed-out control: the disabled page itself has to ignore the choice, so
    // that no command comes of it.
    mixed.GetSeaterPage()->OnSeaterChange(2);
    EXPECT_EQ(mixed.BuildChangeCommand(), nullptr);

    model().ApplyEditProperties(64, 0);  // the plan lets no property change
    controller().Select({placed[0]});
    // A locked plan still opens the sheet, but read-only. The lock is in place before the command
    // runs, since the sheet is built then.
    host.edit = [&](CAComponentPropertiesSheet& sheet) {
        EXPECT_TRUE(sheet.IsReadOnly());
        EXPECT_FALSE(sheet.GetSeaterPage()->IsEnabled());
    };
    controller().OnCommand(dg::cmd::kProperties);
    EXPECT_EQ(host.caption, kStrPropertiesReadOnlyCaption);
    EXPECT_EQ(Bindings(), (std::vector<int>{seaters[0], seaters[1], seaters[2]}));
}

TEST_F(SeaterPageTest, LineFillNameAndTextChangesAreOneStepForTheWholeSelection) {
    // Two drawn rectangles and a text, as the drawing tools make them.
    dg::DrawDefaults d;
    auto r1 = dg::ShapeDraft(dg::DrawShape::Rectangle);
    // Two opposite corners, giving a 50 by 40 rectangle. The draft can be built more than once,
    // and each build gives a component of its own.
    r1.Start({10, 400});
    r1.Follow({60, 440}, false);
    dg::CODComponent* a = controller().InsertAsStep(r1.Build(d, true));
    dg::CODComponent* b = controller().InsertAsStep(r1.Build(d, true));
    dg::CODComponent* t = controller().InsertAsStep(dg::MakeText("Bar", {300, 400}, d, dg::TextMeasurer()));
    // The text comes back as a new component with the same id.
    const std::uint32_t textId = t->GetId();
    // Counted after the three inserts, so the two OKs below must bring it to exactly two more.
    const std::size_t steps = undo().GetUndoStepCount();

    host.edit = [](CAComponentPropertiesSheet& sheet) {
        // A selection without seater components has no Seater page at all, so the pointer is null
        // and not merely a disabled page.
        ASSERT_TRUE(sheet.line && sheet.fill);
        EXPECT_EQ(sheet.GetSeaterPage(), nullptr);
        sheet.line->colour = 0x0000FF;
        sheet.line->widthPoints = 3;
        sheet.fill->transparent = true;
    };
    controller().Select({a, b});
    controller().OnCommand(dg::cmd::kProperties);
    for (dg::CODComponent* c : {a, b}) {
        EXPECT_EQ(c->Properties().FindAs<dg::CODLineProperties>(dg::kPropLine)->colour, 0x0000FFu);
        EXPECT_EQ(c->Properties().FindAs<dg::CODFillProperties>(dg::kPropFill)->transparent, 1u);
    }
    host.edit = [](CAComponentPropertiesSheet& sheet) {
        ASSERT_TRUE(sheet.text && sheet.font);
        sheet.name = "Sign";
        *sheet.text = "Open Bar";
        sheet.font->bold = true;
    };
    controller().Select({t});
    controller().OnCommand(dg::cmd::kProperties);
    // The edit replaced the text component, so `t` must not be used from here on; the id is what
    // survives.
    auto* text = static_cast<dg::CODTextComponent*>(dg::FindTopLevel(model(), textId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Open Bar");
    EXPECT_EQ(text->GetName(), "Sign");
    // The sheet's bold switch is stored as a font weight, 700 for bold.
    EXPECT_EQ(text->Properties().FindAs<dg::CODFontProperties>(dg::kPropFont)->weight, 700u);
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 2);
    EXPECT_EQ(ReadBackDump(*this), Dump());
    // The first Undo takes back only the text's OK, the second the line and fill of both
    // rectangles.
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(static_cast<dg::CODTextComponent*>(dg::FindTopLevel(model(), textId))->text, "Bar");
    ASSERT_TRUE(undo().Undo());
    // Unlike the text, a rectangle is changed in place, so the old pointer still serves after the
    // edit and its undo.
    EXPECT_EQ(a->Properties().FindAs<dg::CODLineProperties>(dg::kPropLine)->colour, 0u);
}

TEST_F(SeaterPageTest, TheComponentsListNamesEachComponent) {
    CAComponentsList list(model());
    ASSERT_EQ(list.GetTexts().size(), 6u);
    EXPECT_EQ(list.GetTexts()[0], "Circular Table: " + Label(1));
    EXPECT_EQ(list.GetTexts()[3], "Wall");
    // Rows match the components' order in the model. Row 9 does not exist and is skipped, so three
    // rows give two components.
    EXPECT_EQ(list.ComponentsOf({3, 5, 9}), (std::vector<dg::CODComponent*>{wall, stage}));
    controller().Select(list.ComponentsOf({3}));
    controller().DeleteSelection();
    // The list is not filled again by the deletion. Row 3 must yield neither the deleted component
    // nor the one that has moved up into its place.
    EXPECT_TRUE(list.ComponentsOf({3}).empty());  // gone: the row names nothing
    list.Refresh();
    EXPECT_EQ(list.GetTexts().size(), 5u);
}

}  // namespace
