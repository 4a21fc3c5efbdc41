// Text of other programs pasted into the lists: lines to item rows, tabs to
// the shown columns, every value through its field's own check, and the
// whole paste one undo step that a refusal or Cancel takes back.

#include <QProgressDialog>
#include <QPushButton>

#include "ClipFixture.h"

using namespace gridclipui;
using gridsui::Click;

namespace {

// Puts plain text on the clipboard in place of whatever was there, and reads single guest fields
// back as text. A missing guest reads as "(none)", so a wrong id shows up as a failed comparison
// and not as a null access.
class TextPasteTest : public ClipTest {
protected:
    static void SetClipText(const QString& text) { QApplication::clipboard()->setText(text); }
    std::string Value(int guestId, int fieldId) const {
        const CAGuest* guest = Event().m_guests.Find(guestId);
        return guest ? guest->GetFieldText(fieldId) : "(none)";
    }
};

TEST_F(TextPasteTest, LinesFillRowsAndMakeNewItemsPastTheLast) {
    // Last names already present on rows 4 and 5 show which cells a paste overwrites and which it
    // leaves alone.
    Open([](CAEvent& e, gridsui::WeddingIds& ids) {
        e.m_guests.Find(ids.g[4])->m_values.SetText(kFieldGuestLastName, "keep");
        e.m_guests.Find(ids.g[3])->m_values.SetText(kFieldGuestLastName, "keep too");
    });
    CAGridView* guests = GuestsView();
    const int first = Col(*guests, kFieldGuestFirstName);
    // Pieces of a line go to neighbouring columns, so the expected triples hold only if these
    // three stand side by side.
    ASSERT_EQ(Col(*guests, kFieldGuestMI), first + 1);
    ASSERT_EQ(Col(*guests, kFieldGuestLastName), first + 2);

    struct Case {
        const char* what;
        int row;
        QString text;
        // First name, middle initial and last name of the guests from the
        // row on.
        std::vector<std::vector<std::string>> values;
        std::size_t guests;
    };
    // From row 5, three lines fill the last guest and add two, 5 + 2 = 7, whether a line ends in
    // \r\n or \n. An empty piece between tabs clears its cell, but the one after a trailing tab
    // does not, so "keep" stays. Of the 60 pieces, those beyond the last column vanish without
    // making guests.
    const std::vector<Case> cases = {
        {"three lines on the last row", 5, "x\r\ny\nz", {{"x", "", "keep"}, {"y", "", ""}, {"z", "", ""}}, 7},
        {"two tabs make an empty middle value", 4, "a\t\tb", {{"a", "", "b"}}, 5},
        {"a trailing tab clears nothing after it", 5, "a\tb\t", {{"a", "b", "keep"}}, 5},
        {"pieces past the last column are dropped", 5, QString("v\t").repeated(60), {{"v", "v", "v"}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Before before = Note();
        Click(guests->GetGridWidget(), c.row, first);
        SetClipText(c.text);
        ASSERT_TRUE(Enabled(Cmd::kEditPaste));
        // Goes through the keyboard shortcut, while the other tests run the paste command
        // directly.
        gridsui::Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.empty());
        const std::vector<int> sheet = SheetIds(CAKind::kGuest);
        ASSERT_EQ(sheet.size(), c.guests);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // Grid row r shows sheet[r - 1]: for a paste on row 5 the values start at index 4, and
            // the new guests follow at 5 and 6.
            const int id = sheet[static_cast<std::size_t>(c.row - 1) + i];
            EXPECT_EQ((std::vector<std::string>{Value(id, kFieldGuestFirstName), Value(id, kFieldGuestMI),
                                                Value(id, kFieldGuestLastName)}),
                      c.values[i]);
        }
        EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
        ExpectOneUndoStep(before, c.what);
        // ExpectOneUndoStep leaves the paste redone. It is undone here so that each case starts
        // with the same five guests.
        ASSERT_TRUE(Run(Cmd::kEditUndo));
        ASSERT_EQ(WithoutCounters(Dump()), WithoutCounters(before.dump));
    }
}

TEST_F(TextPasteTest, HiddenColumnsAreSkipped) {
    // Clearing this flag hides the middle initial's column, so the second piece has to land in the
    // last name.
    Open([](CAEvent& e, gridsui::WeddingIds&) { e.m_fields.Find(kFieldGuestMI)->m_flags &= ~0x1u; });
    CAGridView* guests = GuestsView();
    Click(guests->GetGridWidget(), 1, Col(*guests, kFieldGuestFirstName));
    SetClipText("Ann\tLee");
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    EXPECT_EQ(Value(ids.g[0], kFieldGuestFirstName), "Ann");
    EXPECT_EQ(Value(ids.g[0], kFieldGuestMI), "");
    EXPECT_EQ(Value(ids.g[0], kFieldGuestLastName), "Lee");
}

// The first line is a good amount for A1, so the refusal of the second must also take back what
// was already written.
TEST_F(TextPasteTest, ARefusedValueIsReportedAndNothingIsPasted) {
    Open();
    CAGuestsRegularView* groups = GroupsView();
    const int gift = Col(*groups, kFieldGroupGiftValue);
    ASSERT_GT(gift, 0);
    Click(groups->GetGridWidget(), Row(*groups, ids.a1), gift);
    const Before before = Note();
    // The second line's value is no amount; the third would make a group.
    SetClipText("12\nno amount\n5");
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Nothing was pasted"), std::string::npos) << messages[0];
    ExpectUnchanged(before, "refused value");
    EXPECT_EQ(RowIds(*groups), ModelIds(*groups));
    // No redo brings the half paste back.
    EXPECT_FALSE(GetCurrentDoc()->GetUndoManager().CanRedo());

    // A character the event cannot store is refused likewise.
    messages.clear();
    SetClipText(QString::fromUtf8("Snowman \u2603"));
    // The result of Run is left open here; the single message and the unchanged event decide.
    Run(Cmd::kEditPaste);
    EXPECT_EQ(messages.size(), 1u);
    ExpectUnchanged(before, "character");
}

TEST_F(TextPasteTest, TenThousandLinesShowProgressAndCancelLeavesTheEventAsItWas) {
    Open();
    CAGridView* guests = GuestsView();
    Click(guests->GetGridWidget(), 1, Col(*guests, kFieldGuestFirstName));
    QString text;
    for (int i = 0; i < 10000; ++i) text += QStringLiteral("First%1\tM\tLast%1\n").arg(i);
    SetClipText(text);
    const Before before = Note();
    // Without a delay the progress window shows at once, so the poll below can find it before the
    // paste is over.
    CAGridProgressDialog::SetShowDelay(0);

    // Cancel once the window shows a part done.
    int seen = -1;
    // Run does not return until the paste ends, so this timer can fire only while the paste lets
    // events through.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(top);
            // Waits for a value of at least 5, so that Cancel has real work to take back.
            if (!progress || !progress->isVisible() || progress->value() < 5) continue;
            seen = progress->value();
            apptest::SaveScreenshot(progress, "paste-progress");
            QPushButton* cancel = progress->findChild<QPushButton*>();
            // Inside the lambda a failed ASSERT leaves only the lambda, not the test; the checks
            // after Run still follow.
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            poll.stop();
        }
    });
    poll.start(0);
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    // Needed when the paste ends without the window being caught, since the timer would then still
    // be running.
    poll.stop();
    // -1 would mean that the progress window was never seen, and 100 or more that Cancel came too
    // late to interrupt anything.
    EXPECT_GE(seen, 5);
    EXPECT_LT(seen, 100);
    // Cancelling is the user's own choice and, unlike a refused value, brings up no message.
    EXPECT_TRUE(messages.empty());
    ExpectUnchanged(before, "cancelled");
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
}

}  // namespace
