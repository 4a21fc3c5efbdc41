// Cut, Copy and Paste of the lists on the clipboard: what a copy holds, where
// pasted items go, and clipboards no program of ours wrote.

#include "ClipFixture.h"
#include "tests/clipboard/ClipboardOffer.h"

using namespace gridclipui;
using gridsui::Click;

namespace {

// Drives the Edit menu's Cut, Copy and Paste on a small wedding and checks what reaches the
// clipboard, the model and the grid. A test opens the event with named guests, brings up a list
// view, selects by clicking, and runs the command. The clipboard is shared state that outlasts a
// change of view, so items copied in one list can be pasted in another. A snapshot noted just
// before a command is the baseline for its undo step or for proof that nothing changed, so each
// further command under test needs a new one.
class ClipboardCommandsTest : public ClipTest {
protected:
    // Last names L1 to L5 for the guests of sheet A.
    void OpenNamed(const std::function<void(CAEvent&, gridsui::WeddingIds&)>& more = {}) {
        // The callback holds its own copy of more, so it does not depend on the caller's argument
        // staying alive.
        Open([more](CAEvent& e, gridsui::WeddingIds& ids) {
            // The number is the index plus one, so g[0] is L1 and matches its first name g1.
            for (std::size_t i = 0; i < ids.g.size(); ++i)
                e.m_guests.Find(ids.g[i])->m_values.SetText(kFieldGuestLastName, "L" + std::to_string(i + 1));
            // Runs after the naming, so a test can still overwrite a last name.
            if (more) more(e, ids);
        });
    }
    // The clipboard owns this data and may drop it when its contents change, so fetch it again
    // after each copy.
    static const QMimeData* Clip() { return QApplication::clipboard()->mimeData(); }
    static void SetClip(std::vector<std::pair<QString, QByteArray>> blocks, const QString& text = QString()) {
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : blocks) data->setData(format, bytes);
        // A null string leaves the text format out altogether, while an empty one that is not null
        // would still offer text.
        if (!text.isNull()) data->setText(text);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(ClipboardCommandsTest, ACellRangeCopiesTextAndWholeRowsCopyItemsWithTheirText) {
    // The middle name is hidden in the guests list.
    OpenNamed([](CAEvent& e, gridsui::WeddingIds& ids) {
        e.m_fields.Find(kFieldGuestMI)->m_flags &= ~0x1u;
        e.m_guests.Find(ids.g[0])->m_values.SetText(kFieldGuestMI, "HIDDEN");
    });
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const int first = Col(*guests, kFieldGuestFirstName), last = Col(*guests, kFieldGuestLastName);
    // A hidden column keeps its number, so the range selected below spans the middle name and the
    // copy has to skip it.
    ASSERT_EQ(last, first + 2) << "the middle name lies between them";

    Click(widget, 1, first);
    Click(widget, 2, last, Qt::ShiftModifier);
    ASSERT_TRUE(Enabled(Cmd::kEditCopy));
    gridsui::Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(Clip(), nullptr);
    EXPECT_FALSE(Clip()->hasFormat(ItemMime("CAGuest")));
    // Two rows of three columns give two values each: tabs between values, a newline between rows
    // and none at the end.
    EXPECT_EQ(Clip()->text(), "g1\tL1\ng2\tL2");

    SelectRows(widget, 1, 2);
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    ASSERT_TRUE(Clip()->hasFormat(ItemMime("CAGuest")));
    const QStringList lines = Clip()->text().split('\n');
    // A newline after the last row would show up here as a third, empty line.
    ASSERT_EQ(lines.size(), 2);
    // The ID column is not shown in the guests list; the title is empty.
    EXPECT_TRUE(lines[0].startsWith("\tg1\tL1\t")) << lines[0].toStdString();
    EXPECT_FALSE(Clip()->text().contains("HIDDEN"));

    // The copied block reads back as the two guests.
    CAOleDataObject data(std::make_shared<CAMimeOffer>(Clip()));
    ASSERT_TRUE(data.LoadObjects());
    ASSERT_EQ(data.GetItems().GetSize(), 2);
    // The block carries the original ids; whether they are kept is settled when it is pasted.
    EXPECT_EQ(data.GetItems()[0]->GetId(), ids.g[0]);
    EXPECT_EQ(data.GetItems()[1]->GetFieldText(kFieldGuestLastName), "L2");
}

TEST_F(ClipboardCommandsTest, CopyInANestedRowOfTheGroupsListCopiesItsGuests) {
    OpenNamed();
    CAGuestsRegularView* groups = GroupsView();
    const int a1 = Row(*groups, ids.a1);
    // Nested row 3 holds g[1], the guest whose id is checked at the end.
    ASSERT_TRUE(groups->ShowNestedRow(bq::GridCore::LogicalRowOf(a1), 3, -1));
    QApplication::processEvents();
    // The command acts on the active kind; were the outer list still active, the group would be
    // the thing to copy.
    ASSERT_EQ(groups->GetActiveKind(), CAKind::kGroupGuests);
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    CAOleDataObject data(std::make_shared<CAMimeOffer>(Clip()));
    ASSERT_TRUE(data.LoadObjects());
    ASSERT_EQ(std::string(data.GetItemClass()), "CAGuest");
    ASSERT_EQ(data.GetItems().GetSize(), 1);
    EXPECT_EQ(data.GetItems()[0]->GetId(), ids.g[1]);
}

TEST_F(ClipboardCommandsTest, GuestsPastedOnTheUnassignedRowJoinItAtTheEndAndGroupsGoAfterIt) {
    OpenNamed();
    CAGridView* guests = GuestsView();
    SelectRows(guests->GetGridWidget(), 4, 5);
    ASSERT_TRUE(Run(Cmd::kEditCopy));

    CAGuestsRegularView* groups = GroupsView();
    Click(groups->GetGridWidget(), 3, Col(*groups, kFieldGroupName));
    ASSERT_TRUE(Enabled(Cmd::kEditPaste));
    const int unassigned = groups->GetRowItemId(3);
    // Members returns a copy, so this list stays as it was while the paste changes the group.
    const std::vector<int> before = Members(unassigned);
    const Before pasting = Note();
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    std::vector<int> after = Members(unassigned);
    ASSERT_EQ(after.size(), before.size() + 2);
    // The old members must remain an unbroken prefix. The size check above keeps the comparison
    // within the new list.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    // Copies of guests that are still there: new ids, the same values.
    EXPECT_EQ(FirstName(after[after.size() - 2]), "g4");
    EXPECT_EQ(FirstName(after.back()), "g5");
    // The copied guest is still in the event, so its id is taken and the paste needs another.
    EXPECT_NE(after.back(), ids.g[4]);
    EXPECT_EQ(RowIds(*groups), ModelIds(*groups));
    ExpectOneUndoStep(pasting, "guests pasted");

    // Groups pasted on the unassigned group's row come right after it.
    SelectRows(groups->GetGridWidget(), Row(*groups, ids.a2), Row(*groups, ids.a2));
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    Click(groups->GetGridWidget(), 3, Col(*groups, kFieldGroupName));
    const Before beforeGroups = Note();
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    const std::vector<int> sheet = SheetIds(CAKind::kGroup);
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0], unassigned);
    EXPECT_EQ(Event().m_groups.Find(sheet[1])->GetFieldText(kFieldGroupName), "A2");
    // Both groups are now named A2, so only the id tells the copy from the original.
    EXPECT_NE(sheet[1], ids.a2);
    EXPECT_EQ((std::vector<int>{sheet[2], sheet[3]}), (std::vector<int>{ids.a1, ids.a2}));
    EXPECT_EQ(RowIds(*groups), ModelIds(*groups));
    ExpectOneUndoStep(beforeGroups, "groups pasted");
}

TEST_F(ClipboardCommandsTest, CutTakesTheRowsAndPasteBringsThemBackWithTheirIds) {
    OpenNamed();
    CAGridView* guests = GuestsView();
    const Before start = Note();
    SelectRows(guests->GetGridWidget(), 2, 3);
    ASSERT_TRUE(Enabled(Cmd::kEditCut));
    ASSERT_TRUE(Run(Cmd::kEditCut));
    EXPECT_EQ(SheetIds(CAKind::kGuest), (std::vector<int>{ids.g[0], ids.g[3], ids.g[4]}));
    ExpectOneUndoStep(start, "cut");
    const Before cut = Note();

    // After the cut the rows are g1, g4, g5. Row 3 is g5, and the paste goes in before it.
    Click(guests->GetGridWidget(), 3, Col(*guests, kFieldGuestFirstName));
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    // The cut guests are no longer in the event, so their ids are free to be used again, unlike
    // those of copied guests.
    EXPECT_EQ(SheetIds(CAKind::kGuest), (std::vector<int>{ids.g[0], ids.g[3], ids.g[1], ids.g[2], ids.g[4]}));
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(cut, "pasted back");
}

TEST_F(ClipboardCommandsTest, ItemsAGridDoesNotTakeAreNotPasted) {
    OpenNamed();
    CAGuestsRegularView* groups = GroupsView();
    SelectRows(groups->GetGridWidget(), Row(*groups, ids.a1), Row(*groups, ids.a1));
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    CAGridView* guests = GuestsView();
    Click(guests->GetGridWidget(), 2, Col(*guests, kFieldGuestFirstName));
    EXPECT_FALSE(Enabled(Cmd::kEditPaste));
    const Before before = Note();
    // The command is run although it is disabled, and its result is ignored: what counts is that
    // the event stays the same.
    Run(Cmd::kEditPaste);
    ExpectUnchanged(before, "groups on guests");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClipboardCommandsTest, PasteIsOfferedForWhatTheGridTakesWhereItTakesIt) {
    OpenNamed();
    CAGuestsRegularView* groups = GroupsView();
    bq::GridWidget* widget = groups->GetGridWidget();
    const int name = Col(*groups, kFieldGroupName);
    Click(widget, 3, name);
    EXPECT_TRUE(Enabled(Cmd::kEditCopy));
    EXPECT_TRUE(Enabled(Cmd::kEditCut));
    // The fixture empties the clipboard before each test, so there is nothing to paste yet.
    EXPECT_FALSE(Enabled(Cmd::kEditPaste));
    // Text goes into groups' rows, not into the unassigned group's.
    QApplication::clipboard()->setText("text");
    EXPECT_FALSE(Enabled(Cmd::kEditPaste));
    Click(widget, Row(*groups, ids.a1), name);
    // The clipboard is the same as before; only the current row differs.
    EXPECT_TRUE(Enabled(Cmd::kEditPaste));
    // Copied groups land after the unassigned group, so they may be pasted
    // on its row.
    SelectRows(widget, Row(*groups, ids.a2), Row(*groups, ids.a2));
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    Click(widget, 3, name);
    EXPECT_TRUE(Enabled(Cmd::kEditPaste));
    QApplication::clipboard()->clear();
    // The row still takes groups, so only the empty clipboard turns the command off.
    EXPECT_FALSE(Enabled(Cmd::kEditPaste));
}

// Blocks in our format that no copy of ours wrote: each is refused with a
// message and changes nothing, or gives sound new guests.
TEST_F(ClipboardCommandsTest, HostileBlocksAreRefusedOrPastedAsSoundNewGuests) {
    OpenNamed();
    CAGridView* guests = GuestsView();
    Click(guests->GetGridWidget(), 2, Col(*guests, kFieldGuestFirstName));
    using cliptest::Block;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first two blocks promise more than they hold: the counts are 0x7FFFFFFF and 2, but one
    // guest follows.
    const std::vector<Case> cases = {
        {"a count far past the block", Block().Count(0x7FFFFFFF).NewClass("CAGuest").Guest(1).Bytes()},
        {"cut short", Block().Count(2).NewClass("CAGuest").Guest(1).Bytes()},
        {"groups under the guests' format", Block().Count(1).NewClass("CAGroup").Int(9).Bytes()},
        {"a class of no item", Block().Count(1).NewClass("CAEvent").Bytes()},
        {"another schema", Block().Count(1).NewClass("CAGuest", 3).Guest(1).Bytes()},
        {"nothing at all", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // The size is passed explicitly because the bytes may contain zeros, which would otherwise
        // end the data early.
        SetClip({{ItemMime("CAGuest"), QByteArray(c.bytes.data(), static_cast<qsizetype>(c.bytes.size()))}});
        const Before before = Note();
        Run(Cmd::kEditPaste);
        ExpectUnchanged(before, c.what);
        // One message per block: a refusal is neither silent nor reported twice.
        EXPECT_EQ(messages.size(), 1u);
    }

    // Ids of guests that exist, a group and a seater that do not, and one
    // of another sheet: new guests, placed where they are pasted.
    messages.clear();
    const std::string bytes = Block()
                                  .Count(3)
                                  .NewClass("CAGuest")
                                  .Guest(ids.g[0], 999, 998, 997)
                                  .Word(0x8001)
                                  .Guest(ids.h, ids.b1, ids.tb1)
                                  .Word(0x8001)
                                  .Guest(-5)
                                  .Bytes();
    SetClip({{ItemMime("CAGuest"), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))}});
    const Before before = Note();
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    EXPECT_TRUE(messages.empty());
    const std::vector<int> sheet = SheetIds(CAKind::kGuest);
    // Sheet A had five guests and gains three. Pasted at row 2, they take positions 1 to 3, right
    // after g1.
    ASSERT_EQ(sheet.size(), 8u);
    for (int i = 1; i <= 3; ++i) {
        const CAGuest* pasted = Event().m_guests.Find(sheet[static_cast<std::size_t>(i)]);
        ASSERT_NE(pasted, nullptr);
        // An id above that of h shows that none of the ids in the block, g[0], h or -5, was kept.
        EXPECT_GT(pasted->GetId(), ids.h);
        // Group 999 and seater 998 or 997 do not exist, so the paste must point the guest at ones
        // that do.
        EXPECT_NE(Event().m_groups.Find(pasted->m_groupId), nullptr);
        EXPECT_NE(Event().m_seaters.Find(pasted->m_seaterId), nullptr);
    }
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(before, "hostile guests");
}

}  // namespace
