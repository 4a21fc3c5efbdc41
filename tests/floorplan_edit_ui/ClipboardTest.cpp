// Cut, Copy and Paste of floor-plan components through the system
// clipboard, as the Edit menu runs them, with undo and redo.

#include <gtest/gtest.h>

#include <QMimeData>

#include "EditFixture.h"
#include "floorplan/CAFloorplanClipboard.h"
#include "floorplan/ui/CAFloorplanEditCommands.h"
#include "model/CAUndoManager.h"
#include "resources/MenuResources.h"
#include "tests/support/MessageBoxRecorder.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// Runs Cut, Copy and Paste along the window's command route and checks what they do to the plan's
// component count, selection, bounds and seater binding. Undo and redo are judged by comparing
// dumps of the whole plan taken before and after the commands. The tests of a foreign or damaged
// block put bytes on the clipboard themselves, so Paste meets data that Copy on this plan did not
// make. The clipboard starts empty for each test, so a test must fill it before Paste can do
// anything.
struct ClipboardTest : EditFixture {
    std::size_t Count() { return model().GetComponentCount(); }
    // A paste puts its components at the end of the list, so straight after one this is the
    // newest. The plan must hold at least one component, as the index is unsigned and 0 - 1 would
    // wrap.
    dg::CODComponent* Top() { return model().GetComponent(Count() - 1); }
    const std::vector<dg::CODComponent*>& Selection() { return controller().GetSelection(); }
    // Puts raw bytes on the clipboard under the type Paste looks for, without any check of what
    // they hold. The clipboard takes ownership of the QMimeData, so it is not deleted here.
    static void Offer(const QByteArray& bytes) {
        auto* data = new QMimeData;
        data->setData(QString::fromStdString(CAFloorplanClipboard::MimeType()), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // The components need not have been added to the plan `from`. QByteArray copies the bytes, so
    // the result outlives the vector they were written to.
    static QByteArray Block(const CAFloorplanModel& from, const std::vector<const dg::CODComponent*>& components) {
        const std::vector<std::uint8_t> b = CAFloorplanClipboard::Write(from, components);
        return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }
    // The text of the last label; empty when the component is no symbol or has no label.
    static std::string LabelOf(const dg::CODComponent* c) {
        const auto* s = dynamic_cast<const dg::CODSymbolComponent*>(c);
        return s && s->GetLabelCount() ? s->GetLabel(s->GetLabelCount() - 1)->text : std::string();
    }
};

TEST_F(ClipboardTest, CopyAndPasteAddAnOffsetCopySelectedAsOneStepThatUndoes) {
    // Nothing selected, nothing on the clipboard: only Paste's rule decides.
    EXPECT_FALSE(Enabled(Cmd::kEditCopy));
    EXPECT_FALSE(Enabled(Cmd::kEditCut));
    // The fixture cleared the clipboard, so there is nothing to paste yet.
    EXPECT_FALSE(Enabled(Cmd::kEditPaste));

    Click(CentreOf(stage));
    ASSERT_EQ(Selection(), std::vector<dg::CODComponent*>{stage});
    EXPECT_TRUE(Enabled(Cmd::kEditCut));
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    EXPECT_TRUE(Enabled(Cmd::kEditPaste));
    EXPECT_FALSE(doc->IsModified()) << "a copy changes nothing";

    const std::string before = Dump();
    const std::size_t n = Count();
    // Held by value, so both pastes are measured from the same place.
    const dg::RectI from = stage->GetBounds();
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    ASSERT_EQ(Count(), n + 1);
    dg::CODComponent* copy = Top();
    const double step = CAFloorplanEditCommands::kPasteStep;
    EXPECT_EQ(copy->GetBounds().left, from.left + step);
    EXPECT_EQ(copy->GetBounds().top, from.top + step);
    EXPECT_EQ(copy->GetType(), stage->GetType());
    // A paste makes a new component, which must not share the id of the one it came from.
    EXPECT_NE(copy->GetId(), stage->GetId());
    EXPECT_EQ(Selection(), std::vector<dg::CODComponent*>{copy});
    EXPECT_TRUE(doc->IsModified());

    // A second paste of the same copy lands a step further.
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    EXPECT_EQ(Top()->GetBounds().left, from.left + 2 * step);
    const std::string twice = Dump();
    Shoot(window, "pasted-stages");

    // Each paste is a step of its own, so two undos are needed to get back to the dump taken
    // before the first.
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Dump(), before);
    ASSERT_TRUE(undo().Redo());
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Dump(), twice);
}

// Unlike a copy, a cut leaves nothing behind to cover, so the first paste after it adds no offset.
TEST_F(ClipboardTest, CutTakesTheSelectionAwayAndPasteBringsItBackInPlace) {
    controller().Select({wall, corner});
    const std::string before = Dump();
    const dg::RectI wallAt = wall->GetBounds(), cornerAt = corner->GetBounds();
    const std::size_t n = Count();
    ASSERT_TRUE(Run(Cmd::kEditCut));
    EXPECT_EQ(Count(), n - 2);
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(Enabled(Cmd::kEditCut));

    ASSERT_TRUE(Run(Cmd::kEditPaste));
    ASSERT_EQ(Count(), n);
    ASSERT_EQ(Selection().size(), 2u);
    // In the order they lay in, where they were.
    EXPECT_EQ(Selection()[0]->GetBounds(), wallAt);
    EXPECT_EQ(Selection()[1]->GetBounds(), cornerAt);

    // Steps come off newest first: the count falls to n - 2 again before the cut gives both
    // components back.
    ASSERT_TRUE(undo().Undo());  // the paste
    EXPECT_EQ(Count(), n - 2);
    ASSERT_TRUE(undo().Undo());  // the cut
    EXPECT_EQ(Dump(), before);
}

// At most one component may show a given seater. A paste therefore binds only when the seater is
// free: not after a copy, whose original still shows it, but once after a cut.
TEST_F(ClipboardTest, ACopiedSeaterComesUnboundAndACutOneKeepsItsSeater) {
    CASeaterComponent* table = placed[1];
    const std::int32_t seater = table->GetSeaterId();
    controller().Select({table});
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    // The original still shows the seater; the copy shows none.
    auto* copy = dynamic_cast<CASeaterComponent*>(Top());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSeaterId(), -1);
    EXPECT_EQ(LabelOf(copy), "?");
    EXPECT_EQ(table->GetSeaterId(), seater);
    EXPECT_EQ(model().FindSeaterComponent(seater), table);

    // Cut the table and paste it: the same table comes back, bound.
    controller().Select({table});
    const dg::RectI at = table->GetBounds();
    ASSERT_TRUE(Run(Cmd::kEditCut));
    // The cut frees the seater, which is what lets the next paste take it again.
    EXPECT_EQ(model().FindSeaterComponent(seater), nullptr);
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    auto* back = dynamic_cast<CASeaterComponent*>(Top());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSeaterId(), seater);
    EXPECT_EQ(back->GetBounds(), at);
    EXPECT_EQ(LabelOf(back), Label(2));
    EXPECT_EQ(model().FindSeaterComponent(seater), back);
    // Pasted once more, it would show the seater twice: it comes unbound.
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    EXPECT_EQ(dynamic_cast<CASeaterComponent*>(Top())->GetSeaterId(), -1);
    // The lookup must still find the first pasted table, so the unbound one has not displaced it.
    EXPECT_EQ(model().FindSeaterComponent(seater), back);

    // Undoing the second paste and the first gives the plan without the
    // table; undoing the cut puts the original back, bound.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(undo().Undo());
    // Looked up by seater id, so the unbound copy pasted at the start, which three undos leave in
    // the plan, cannot be mistaken for the original.
    auto* original = model().FindSeaterComponent(seater);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetBounds(), at);
}

TEST_F(ClipboardTest, ASeaterCopiedFromAnotherPlanArrivesUnbound) {
    // Another plan (another event, another program) whose table names a
    // seater id this event also has.
    CAFloorplanModel other;
    // The table names `other` as its plan but is never added to it; the unique_ptr keeps it alive
    // while Block writes it.
    auto table = std::make_unique<CASeaterComponent>(-1, &other);
    ASSERT_TRUE(table->ApplySeaterType());
    table->SetIntProperty(kSeaterIdProperty, seaters[0]);
    // With the seater free here, a clash cannot be the reason the pasted table comes unbound; only
    // its coming from another plan can.
    model().RemoveComponent(placed[0]);  // the seater is free on this plan
    // Keeps the fixture's list in step with the plan. From here on placed[0] is what was the
    // second table.
    placed.erase(placed.begin());
    Offer(Block(other, {table.get()}));
    ASSERT_TRUE(Enabled(Cmd::kEditPaste));
    ASSERT_TRUE(Run(Cmd::kEditPaste));
    auto* pasted = dynamic_cast<CASeaterComponent*>(Top());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetSeaterId(), -1);
    EXPECT_EQ(model().FindSeaterComponent(seaters[0]), nullptr);
}

TEST_F(ClipboardTest, ADamagedCopyIsRefusedWithAMessageAndChangesNothing) {
    controller().Select({wall});
    ASSERT_TRUE(Run(Cmd::kEditCopy));
    // A copy of the bytes, needed because each case below replaces what is on the clipboard.
    const QByteArray good = QGuiApplication::clipboard()->mimeData()->data(
        QString::fromStdString(CAFloorplanClipboard::MimeType()));
    // The edits below write to bytes 24 to 27 and from 36 on, so the block must reach past them.
    ASSERT_GT(good.size(), 40);
    // Returns the good block with only its component count changed. The count lies in bytes 24 to
    // 27, lowest byte first: 1000 is 0x3E8 and is written as E8 03 00 00.
    auto withCount = [&](std::uint32_t count) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i) b[24 + i] = static_cast<char>(count >> (8 * i));
        return b;
    };
    QByteArray garbled = good;
    // The first 36 bytes, the count among them, stay as they were, so the damage lies in what
    // follows them.
    for (qsizetype i = 36; i < garbled.size(); ++i) garbled[i] = static_cast<char>(0xFF);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut short", good.left(good.size() - 5)},
        {"not a copy", QByteArray("text that is no copy of components")},
        {"more components than it holds", withCount(1000)},
        {"a huge count", withCount(0xFFFFFFFFu)},
        {"a damaged component", garbled},
        {"bytes after the components", good + QByteArray(3, 'x')},
    };
    const std::string before = Dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer(c.bytes);
        // A new recorder for each case, so the count starts from zero and exactly one message is
        // expected.
        ScopedMessageBoxRecorder boxes;
        Run(Cmd::kEditPaste);
        ASSERT_EQ(boxes.Count(), 1u);
        // rfind with position 0 matches only at the start of the text, so the result is 0 when the
        // message begins with these words.
        EXPECT_EQ(boxes.Last().text.rfind("The copied items cannot be pasted", 0), 0u) << boxes.Last().text;
        EXPECT_EQ(Dump(), before);
        // Selecting and copying are no undo steps, so any step found here would come from the
        // refused paste.
        EXPECT_FALSE(undo().CanUndo());
    }
}

}  // namespace
