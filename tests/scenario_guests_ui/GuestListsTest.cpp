// Scenario 2: the guest lists of a new wedding filled in as a user does it.
// Thirty guests typed into the guests window, eight groups typed into the
// groups window, forty more guests pasted from a spreadsheet (a value the
// list refuses on the first try), guests dragged into their groups and
// within one, everything undone and redone, and the event saved.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWizard>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewPage.h"
#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "model/CAField.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/gridclip_ui/DragDrive.h"
#include "tests/scenario_start_ui/ScenarioFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace scenariotest;
using integrationtest::Control;
using integrationtest::ModalWatcher;
using ::testing::HasSubstr;

namespace {

constexpr char kScenario[] = "2-guest-lists";

struct Name {
    const char* first;
    const char* mi;
    const char* last;
};

// The guests the couple type in themselves.
const Name kTyped[30] = {
    {"Margaret", "", "Fischer"}, {"Thomas", "J", "Fischer"},  {"Hannah", "", "Fischer"},
    {"Paul", "", "Fischer"},     {"Ingrid", "", "Weber"},     {"Claire", "", "Moreau"},
    {"Philippe", "A", "Moreau"}, {"Juliette", "", "Moreau"},  {"Antoine", "", "Moreau"},
    {"Sophie", "", "Laurent"},   {"Nathan", "", "Brooks"},    {"Chloe", "", "Ramirez"},
    {"Daniel", "K", "Osei"},     {"Priya", "", "Raman"},      {"Oliver", "", "Hughes"},
    {"Grace", "", "Whitfield"},  {"Samuel", "", "Adeyemi"},   {"Isabel", "", "Costa"},
    {"Marcus", "", "Lindqvist"}, {"Amelia", "R", "Grant"},    {"Ethan", "", "Kowalski"},
    {"Zoe", "", "Papadopoulos"}, {"Liam", "", "O'Connor"},    {"Mia", "", "Tanaka"},
    {"Henry", "", "Blackwood"},  {"Ava", "", "Sorensen"},     {"Leo", "M", "Castellano"},
    {"Ruby", "", "Nakamura"},    {"Felix", "", "Hartmann"},   {"Elsa", "", "Lindgren"},
};

// The guests of the spreadsheet the bride's mother keeps, with the gifts
// they have announced.
struct SheetLine {
    Name name;
    const char* gift;
};
const SheetLine kPasted[40] = {
    {{"Albert", "", "Fischer"}, "150"},    {{"Rosa", "", "Fischer"}, "150"},
    {{"Walter", "", "Weber"}, "80"},       {{"Greta", "", "Weber"}, "80"},
    {{"Lena", "", "Hoffmann"}, "60"},      {{"Jonas", "", "Hoffmann"}, "60"},
    {{"Marie", "", "Dubois"}, "100"},      {{"Henri", "L", "Dubois"}, "100"},
    {{"Camille", "", "Petit"}, "50"},      {{"Lucie", "", "Bernard"}, "50"},
    {{"Hugo", "", "Bernard"}, "50"},       {{"Emily", "", "Carter"}, "40"},
    {{"James", "", "Carter"}, "40"},       {{"Aisha", "", "Bello"}, "45"},
    {{"Kenji", "", "Watanabe"}, "45"},     {{"Sara", "", "Lindholm"}, "35"},
    {{"Mateo", "", "Alvarez"}, "35"},      {{"Nora", "", "Kelly"}, "fifty"},
    {{"Victor", "", "Novak"}, "30"},       {{"Elena", "", "Rossi"}, "30"},
    {{"David", "", "Cohen"}, "55"},        {{"Rachel", "", "Cohen"}, "55"},
    {{"Arjun", "", "Mehta"}, "40"},        {{"Lily", "", "Chen"}, "40"},
    {{"Oscar", "", "Nilsson"}, "25"},      {{"Freya", "", "Nilsson"}, "25"},
    {{"Mohammed", "", "Haddad"}, "60"},    {{"Yasmin", "", "Haddad"}, "60"},
    {{"Patrick", "", "Walsh"}, "30"},      {{"Siobhan", "", "Walsh"}, "30"},
    {{"Benjamin", "T", "Clarke"}, "45"},   {{"Harriet", "", "Clarke"}, "45"},
    {{"Tomasz", "", "Zielinski"}, "20"},   {{"Agnieszka", "", "Zielinska"}, "20"},
    {{"Luca", "", "Ferrari"}, "35"},       {{"Giulia", "", "Ferrari"}, "35"},
    {{"Noah", "", "Schwartz"}, "50"},      {{"Ella", "", "Murphy"}, "40"},
    {{"Gabriel", "", "Santos"}, "40"},     {{"Ines", "", "Santos"}, "40"},
};
// The line whose gift the list refuses: letters in an amount.
constexpr int kRefusedLine = 17;
constexpr char kCorrectedGift[] = "50";

const char* const kGroupNames[8] = {
    "Fischer family", "Moreau family", "Weber cousins", "University friends",
    "Tennis club",    "Emma's office", "Lucas's office", "Neighbours",
};

std::string FullName(const Name& n) { return std::string(n.first) + " " + n.last; }

// Two dumps of the event: empty when they are the same, else the first
// line where they part (a whole dump is too long to read in a failure).
std::string Difference(const std::string& got, const std::string& want) {
    if (got == want) return {};
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    const std::size_t from = got.rfind('\n', at) == std::string::npos ? 0 : got.rfind('\n', at) + 1;
    auto line = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
    return "got \"" + line(got) + "\", want \"" + line(want) + "\"";
}
// The id counters stay raised when what took the ids is undone: an id
// given out is never given again.
std::string WithoutCounters(std::string dump) {
    const std::size_t at = dump.find("  next user field ");
    if (at != std::string::npos) dump.erase(at, dump.find('\n', at) - at);
    return dump;
}

class GuestListsTest : public ScenarioTest {
protected:
    void TearDown() override {
        CAGridDragDrop::SetDragRunner({});
        ScenarioTest::TearDown();
    }

    // The list window of a kind (1 guests, 2 groups) and its grid.
    CAGuestsChildFrame* ListFrame(int kind) const {
        for (bq::ChildFrame* frame : Frame()->GetChildFrames())
            if (auto* list = qobject_cast<CAGuestsChildFrame*>(frame); list && list->GetViewKind() == kind)
                return list;
        return nullptr;
    }
    CAGridView* List(int kind) const {
        CAGuestsChildFrame* frame = ListFrame(kind);
        return frame ? frame->GetView(0) : nullptr;
    }
    bq::GridWidget* Grid(int kind) const { return List(kind)->GetGridWidget(); }
    CAGuestsRegularView* Groups() const { return qobject_cast<CAGuestsRegularView*>(List(2)); }
    CAEvent& Event() const { return GetCurrentDoc()->GetEvent(); }
    // The grid column that shows a field in a list.
    int ColOf(const CAGuestsGridImpl& impl, int fieldId) const {
        const int index = Event().GetColumns(impl.GetViewKind()).Find(fieldId);
        return index < 0 ? -1 : impl.GetGridCol(index);
    }
    // The row of an item in a list; -1 when it shows none.
    static int Row(const CAGuestsGridImpl& impl, int id) {
        for (int row = impl.GetFirstDataRow(); row <= impl.GetGrid()->GetRowCount(); row += impl.GetRowStep())
            if (impl.GetRowItemId(row) == id) return row;
        return -1;
    }
    std::size_t UndoSteps() const { return GetCurrentDoc()->GetUndoManager().GetUndoStepCount(); }

    // Keys as the user presses them: to the widget with the focus (the
    // editor a typed key opens takes the keys after it), the main window's
    // shortcuts included.
    static QWidget* KeyTarget() {
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return QApplication::activeWindow();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        QCoreApplication::processEvents();
    }
    static void TypeText(const char* text) {
        for (const QChar c : QString::fromUtf8(text)) {
            QWidget* target = KeyTarget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
    static void ClickCell(bq::GridWidget* grid, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        grid->scrollToCell(row, col);
        QCoreApplication::processEvents();
        const QRect rect = grid->cellRect(row, col);
        ASSERT_FALSE(rect.isEmpty()) << row << "," << col;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, rect.center());
        QCoreApplication::processEvents();
    }
    // The window system gives the main window back the keyboard when a
    // dialog over it closes (offscreen, nobody does).
    void WindowManagerActivates() {
        Frame()->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), Frame());
    }
    static bq::GridCell Current(bq::GridWidget* grid) { return grid->core()->GetCurrentCell(); }

    // The guests of the guests list in their order, by full name.
    std::vector<std::string> GuestNames() const {
        std::vector<std::string> names;
        for (int p = 0; p < Event().GetSheetItemCount(CAKind::kGuest, 0); ++p) {
            const CAGuest* guest = Event().m_guests.Find(Event().GetSheetItemId(CAKind::kGuest, 0, p));
            names.push_back(guest->GetFieldText(kFieldGuestFirstName) + " " +
                            guest->GetFieldText(kFieldGuestLastName));
        }
        return names;
    }
    // A click on the box that opens or closes a group in the groups list.
    void ClickPlusMinus(int groupId) {
        CAGuestsRegularView* groups = Groups();
        const int row = Row(*groups, groupId);
        ASSERT_GT(row, 0);
        int box = -1;
        for (int c = 0; c <= groups->GetGrid()->GetColCount() && box < 0; ++c)
            if (groups->GetGrid()->GetStyle(row, c).GetControl() == bq::GridControl::PlusMinus) box = c;
        ASSERT_GE(box, 0);
        ClickCell(groups->GetGridWidget(), row, box);
    }
    // The guests list's row of a guest, by full name; -1 when it has none.
    int GuestRow(const std::string& name) const {
        const std::vector<std::string> names = GuestNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i) + 1;
        return -1;
    }
    int GroupId(const char* name) const {
        for (int id : Event().m_groupOrder)
            if (Event().m_groups.Find(id)->GetFieldText(kFieldGroupName) == name) return id;
        return -1;
    }
    std::vector<std::string> MemberNames(int groupId) const {
        std::vector<std::string> names;
        for (int id : Event().m_groups.Find(groupId)->m_members) {
            const CAGuest* guest = Event().m_guests.Find(id);
            names.push_back(guest->GetFieldText(kFieldGuestFirstName) + " " +
                            guest->GetFieldText(kFieldGuestLastName));
        }
        return names;
    }

    // The tab-separated lines of the spreadsheet: first name, middle
    // initial, last name and gift, as the list shows them.
    static QString Spreadsheet(const char* refusedGift) {
        QString text;
        for (int i = 0; i < 40; ++i) {
            const SheetLine& line = kPasted[i];
            text += QStringLiteral("%1\t%2\t%3\t%4\r\n")
                        .arg(line.name.first, line.name.mi, line.name.last, i == kRefusedLine ? refusedGift : line.gift);
        }
        return text;
    }

    void StartOnANewWedding();
    void TypeGuests();
    void TypeGroups();
    void ShowGiftsInTheGuestsList();
    void PasteTheSpreadsheet();
    void DragGuestsIntoGroups();
    void ReorderAGroup();

    ScopedMessageBoxRecorder messages;
    // The event as the file would keep it after each step of the scenario,
    // and the undo steps it had then: the way back and forth passes them.
    struct Stage {
        const char* what;
        std::size_t steps;
        std::string dump;
    };
    std::vector<Stage> stages;
    void NoteStage(const char* what) { stages.push_back({what, UndoSteps(), DumpOpenEventText()}); }
};

// File New at start-up, a wedding, and the wizard finished on its first
// page: the empty event the lists are filled into.
void GuestListsTest::StartOnANewWedding() {
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        auto* kinds = wizardtest::Find<QListWidget>(dialog->GetPage(0), 1027);
        ASSERT_NE(kinds, nullptr);
        ASSERT_EQ(kinds->currentItem()->text(), QStringLiteral("Wedding"));
        kinds->setFocus();
        QTest::keyClick(kinds, Qt::Key_Return);
    });
    watcher.Then([&](QWidget* modal) {
        auto* wizard = qobject_cast<QWizard*>(modal);
        ASSERT_NE(wizard, nullptr) << modal->metaObject()->className();
        // Straight to the last page, whose Finish ends the wizard: one
        // sheet of guests instead of the bride's and the groom's.
        while (!wizard->button(QWizard::FinishButton)->isEnabled()) wizardtest::Click(wizard->button(QWizard::NextButton));
        auto* single = wizardtest::Find<QCheckBox>(wizard->currentPage(), 1090);
        ASSERT_NE(single, nullptr);
        wizardtest::Click(single);
        ASSERT_TRUE(single->isChecked());
        Shot(kScenario, "wizard-finish", wizard);
        wizardtest::Click(wizard->button(QWizard::FinishButton));
    });
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    ASSERT_EQ(watcher.Seen(), 2);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    Frame()->setGeometry(0, 0, 1280, 800);
    LetTheProgramIdle();
}

// Insert Guest (Ctrl+I) makes a row after the current one; the names go in
// with Tab between the cells and Return at the end.
void GuestListsTest::TypeGuests() {
    CAGridView* guests = List(1);
    bq::GridWidget* grid = guests->GetGridWidget();
    const int first = ColOf(*guests, kFieldGuestFirstName);
    ASSERT_EQ(ColOf(*guests, kFieldGuestMI), first + 1);
    ASSERT_EQ(ColOf(*guests, kFieldGuestLastName), first + 2);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(FullName(kTyped[i]));
        if (i == 0) {
            // The new sheet's one empty guest: a click into its first name.
            ASSERT_EQ(grid->core()->GetRowCount(), 1);
            ClickCell(grid, 1, first);
        } else {
            // A new row after the last (Ctrl+I), the cursor in its last
            // name; back to its first name.
            Press(Qt::Key_I, Qt::ControlModifier);
            ASSERT_EQ(Current(grid).row, i + 1);
            while (Current(grid).col > first) Press(Qt::Key_Backtab);
        }
        ASSERT_EQ(Current(grid).col, first);
        TypeText(kTyped[i].first);
        Press(Qt::Key_Tab);
        TypeText(kTyped[i].mi);
        Press(Qt::Key_Tab);
        TypeText(kTyped[i].last);
        Press(Qt::Key_Return);
    }
    std::vector<std::string> expected;
    for (const Name& n : kTyped) expected.push_back(FullName(n));
    EXPECT_EQ(GuestNames(), expected);
    EXPECT_EQ(Event().m_guests.Find(Event().GetSheetItemId(CAKind::kGuest, 0, 1))->GetFieldText(kFieldGuestMI), "J");
}

// Insert Group (Ctrl+G) after the current group, its name typed at once.
void GuestListsTest::TypeGroups() {
    CAGuestsRegularView* groups = Groups();
    bq::GridWidget* grid = groups->GetGridWidget();
    const int name = ColOf(*groups, kFieldGroupName);
    // The unassigned group's name, the only row there is; the user looks
    // at the window before typing.
    ClickCell(grid, 3, name);
    LetTheProgramIdle();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kGroupNames[i]);
        Press(Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(Current(grid).row, 5 + 2 * i);
        ASSERT_EQ(Current(grid).col, name);
        TypeText(kGroupNames[i]);
        Press(Qt::Key_Return);
    }
    std::vector<std::string> names;
    for (int id : Event().m_groupOrder) names.push_back(Event().m_groups.Find(id)->GetFieldText(kFieldGroupName));
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
              std::vector<std::string>(std::begin(kGroupNames), std::end(kGroupNames)));
}

// The couple's spreadsheet has a gift column: View Columns adds Gift Value
// to the guests list, after the last name.
void GuestListsTest::ShowGiftsInTheGuestsList() {
    CAGridView* guests = List(1);
    ClickCell(guests->GetGridWidget(), 1, ColOf(*guests, kFieldGuestFirstName));
    ModalWatcher watcher([&](QWidget* dialog) {
        auto* available = Control<QListWidget>(dialog, 1001);
        auto* current = Control<QListWidget>(dialog, 1002);
        ASSERT_NE(available, nullptr);
        ASSERT_NE(current, nullptr);
        auto clickItem = [](QListWidget* list, const QString& text) {
            const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << text.toStdString();
            list->scrollToItem(found[0]);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        };
        // Added before the column chosen: the one after the last name.
        const int last = current->row(current->findItems(QStringLiteral("Last"), Qt::MatchExactly).value(0));
        ASSERT_GE(last, 0);
        clickItem(current, current->item(last + 1)->text());
        clickItem(available, QStringLiteral("Gift Value"));
        wizardtest::Click(Control<QPushButton>(dialog, 1003));
        Shot(kScenario, "columns-dialog", dialog);
        dialog->close();
    });
    ASSERT_TRUE(ChooseMenuItem(2028));
    ASSERT_EQ(watcher.Seen(), 1);
    WindowManagerActivates();
    EXPECT_EQ(ColOf(*guests, kFieldGuestGiftValue), ColOf(*guests, kFieldGuestLastName) + 1);
}

// Forty lines from the clipboard, as a spreadsheet puts them there. The
// first try has letters in an amount: refused, reported, and nothing of
// it pasted; the corrected text goes in whole, as one step.
void GuestListsTest::PasteTheSpreadsheet() {
    CAGridView* guests = List(1);
    bq::GridWidget* grid = guests->GetGridWidget();
    const int first = ColOf(*guests, kFieldGuestFirstName);
    // A new row after the last for the first line; the others make theirs.
    ClickCell(grid, 30, first);
    Press(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(Current(grid).row, 31);
    ClickCell(grid, 31, first);
    const std::string beforePaste = DumpOpenEventText();
    const std::size_t stepsBefore = UndoSteps();

    auto* text = new QMimeData;
    text->setText(Spreadsheet("fifty"));
    QApplication::clipboard()->setMimeData(text);
    // Back from the spreadsheet to the list.
    LetTheProgramIdle();
    messages.Clear();
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_THAT(messages.Last().text, HasSubstr("Nothing was pasted"));
    EXPECT_THAT(messages.Last().text, HasSubstr("Illegal number value"));
    EXPECT_EQ(Difference(WithoutCounters(DumpOpenEventText()), WithoutCounters(beforePaste)), "")
        << "a refused paste leaves the list as it was";
    EXPECT_EQ(UndoSteps(), stepsBefore);

    // The amount written as a number in the spreadsheet, copied again.
    QApplication::clipboard()->setText(Spreadsheet(kCorrectedGift));
    LetTheProgramIdle();
    messages.Clear();
    ASSERT_TRUE(ChooseMenuItem(57637));
    EXPECT_EQ(messages.Count(), 0u) << messages.Last().text;
    ASSERT_EQ(Event().GetSheetItemCount(CAKind::kGuest, 0), 70);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1) << "the whole paste is one step";
    const std::vector<std::string> names = GuestNames();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(names[static_cast<std::size_t>(30 + i)], FullName(kPasted[i].name));
        const CAGuest* guest = Event().m_guests.Find(Event().GetSheetItemId(CAKind::kGuest, 0, 30 + i));
        EXPECT_EQ(guest->GetFieldText(kFieldGuestGiftValue), i == kRefusedLine ? kCorrectedGift : kPasted[i].gift)
            << names[static_cast<std::size_t>(30 + i)];
    }
    // Ctrl+Z takes the paste back whole, Ctrl+Y brings it again.
    const std::string pasted = DumpOpenEventText();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Difference(WithoutCounters(DumpOpenEventText()), WithoutCounters(beforePaste)), "");
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Difference(DumpOpenEventText(), pasted), "");
    LetTheProgramIdle();
    Shot(kScenario, "pasted");
}

// Runs of guests from the guests window dropped on the groups' rows in the
// groups window beside it.
void GuestListsTest::DragGuestsIntoGroups() {
    struct Move {
        const char* group;
        std::string from, to;  // the first and the last guest of the run
    };
    const std::vector<Move> moves = {
        {"Fischer family", "Margaret Fischer", "Ingrid Weber"},
        {"Moreau family", "Claire Moreau", "Sophie Laurent"},
        {"University friends", "Nathan Brooks", "Grace Whitfield"},
        {"Tennis club", "Samuel Adeyemi", "Amelia Grant"},
        {"Fischer family", "Albert Fischer", "Rosa Fischer"},
        {"Weber cousins", "Walter Weber", "Jonas Hoffmann"},
        {"Moreau family", "Marie Dubois", "Hugo Bernard"},
        {"Emma's office", "Emily Carter", "Elena Rossi"},
        {"Lucas's office", "David Cohen", "Freya Nilsson"},
        {"Neighbours", "Mohammed Haddad", "Siobhan Walsh"},
    };
    CAGuestsRegularView* groups = Groups();
    bq::GridWidget* target = groups->GetGridWidget();
    const int name = ColOf(*groups, kFieldGroupName);
    std::map<std::string, std::vector<std::string>> expected;
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.group) + ": " + move.from);
        const std::vector<std::string> before = GuestNames();
        const int from = GuestRow(move.from);
        const int to = GuestRow(move.to);
        ASSERT_GT(from, 0);
        ASSERT_GE(to, from);
        for (int r = from; r <= to; ++r) expected[move.group].push_back(before[static_cast<std::size_t>(r - 1)]);
        // The run selected by its row headers, then dragged by a cell.
        bq::GridWidget* source = Grid(1);
        ClickCell(source, from, 0);
        if (to != from) ClickCell(source, to, 0, Qt::ShiftModifier);
        const int groupRow = Row(*groups, GroupId(move.group));
        ASSERT_GT(groupRow, 0);
        target->scrollToCell(groupRow, name);
        QCoreApplication::processEvents();
        const std::size_t steps = UndoSteps();
        const bool started = gridclipui::DragFrom(source, from, ColOf(*List(1), kFieldGuestFirstName),
                                                  [&](const QMimeData& data) {
                                                      const auto seen = gridclipui::DropOn(
                                                          target, gridclipui::RowPoint(target, groupRow, name), &data);
                                                      return seen.action;
                                                  });
        ASSERT_TRUE(started);
        EXPECT_EQ(UndoSteps(), steps + 1) << "a drop is one step";
        EXPECT_EQ(MemberNames(GroupId(move.group)), expected[move.group]);
        EXPECT_EQ(static_cast<int>(GuestNames().size()), 70);
    }
    LetTheProgramIdle();
    Shot(kScenario, "dragged");
}

// Within a group, the last member dragged to the top of its nested list.
void GuestListsTest::ReorderAGroup() {
    CAGuestsRegularView* groups = Groups();
    const int groupId = GroupId("Fischer family");
    const int row = Row(*groups, groupId);
    ClickPlusMinus(groupId);
    ASSERT_TRUE(groups->GetCore().IsExpanded(bq::GridCore::LogicalRowOf(row)));
    CAGuestsGridImpl* nested = groups->FindChildImpl(row + 1);
    ASSERT_NE(nested, nullptr);
    bq::GridWidget* grid = groups->GetGridWidget()->childWidget(nested->GetGrid());
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> before = MemberNames(groupId);
    const int last = nested->GetGridRow(static_cast<int>(before.size()));
    const int top = nested->GetGridRow(1);
    const int firstName = ColOf(*nested, kFieldGuestFirstName);
    ClickCell(grid, last, 0);
    const std::size_t steps = UndoSteps();
    ASSERT_TRUE(gridclipui::DragFrom(grid, last, firstName, [&](const QMimeData& data) {
        return gridclipui::DropOn(grid, gridclipui::RowPoint(grid, top, firstName), &data).action;
    }));
    EXPECT_EQ(UndoSteps(), steps + 1);
    std::vector<std::string> expected = before;
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    EXPECT_EQ(MemberNames(groupId), expected);
}

TEST_F(GuestListsTest, AWeddingsGuestsTypedPastedDraggedUndoneRedoneAndSaved) {
    StartOnANewWedding();
    const std::string saved = Path("Our wedding guests.event");

    // The guests window beside the groups window.
    ASSERT_TRUE(ChooseMenuItem(2021));
    ASSERT_NE(ListFrame(1), nullptr);
    ASSERT_NE(ListFrame(2), nullptr);
    ASSERT_TRUE(ChooseMenuItem(57651));
    LetTheProgramIdle();
    const QRect guestsAt = ListFrame(1)->GetSubWindow()->geometry();
    const QRect groupsAt = ListFrame(2)->GetSubWindow()->geometry();
    EXPECT_TRUE(ListFrame(1)->GetSubWindow()->isVisible());
    EXPECT_TRUE(ListFrame(2)->GetSubWindow()->isVisible());
    EXPECT_FALSE(guestsAt.intersects(groupsAt)) << "tiled windows lie side by side";
    EXPECT_GT(guestsAt.width(), 300);
    EXPECT_GT(groupsAt.width(), 300);
    Shot(kScenario, "tiled");
    // Column edits are no undo steps: the lists' columns are set first.
    ShowGiftsInTheGuestsList();
    EXPECT_EQ(UndoSteps(), 0u);
    NoteStage("the new wedding with its gift column");

    TypeGuests();
    NoteStage("thirty guests typed");
    Shot(kScenario, "typed");
    TypeGroups();
    NoteStage("eight groups");
    Shot(kScenario, "groups");
    PasteTheSpreadsheet();
    NoteStage("forty guests pasted");
    DragGuestsIntoGroups();
    ReorderAGroup();
    NoteStage("guests in their groups");

    // Everything undone, step by step (Ctrl+Z and the Edit menu by turns),
    // passing every stage on the way, down to the new wedding exactly (but
    // for the id counters, which only grow).
    const std::string end = DumpOpenEventText();
    for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage) {
        SCOPED_TRACE(stage->what);
        while (UndoSteps() > stage->steps) {
            const std::size_t steps = UndoSteps();
            if (steps % 2)
                Press(Qt::Key_Z, Qt::ControlModifier);
            else
                ASSERT_TRUE(ChooseMenuItem(57643));
            ASSERT_EQ(UndoSteps(), steps - 1);
        }
        EXPECT_EQ(Difference(WithoutCounters(DumpOpenEventText()), WithoutCounters(stage->dump)), "");
    }
    EXPECT_FALSE(Enabled(57643));
    LetTheProgramIdle();
    Shot(kScenario, "all-undone");
    // And redone, to the end exactly.
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        while (UndoSteps() < stage.steps) {
            const std::size_t steps = UndoSteps();
            if (steps % 2)
                Press(Qt::Key_Y, Qt::ControlModifier);
            else
                ASSERT_TRUE(ChooseMenuItem(57644));
            ASSERT_EQ(UndoSteps(), steps + 1);
        }
        EXPECT_EQ(Difference(WithoutCounters(DumpOpenEventText()), WithoutCounters(stage.dump)), "");
    }
    EXPECT_FALSE(Enabled(57644));
    EXPECT_EQ(Difference(DumpOpenEventText(), end), "");

    // Two families opened beside the guests, both lists from their tops
    // (Ctrl+Home), for the picture.
    ClickCell(Grid(1), 1, ColOf(*List(1), kFieldGuestFirstName));
    Press(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(ChooseMenuItem(2022));
    for (const char* group : {"Unassigned", "Fischer family", "Moreau family"}) {
        const bool open = Groups()->GetCore().IsExpanded(bq::GridCore::LogicalRowOf(Row(*Groups(), GroupId(group))));
        if (open == (group == std::string("Unassigned"))) ClickPlusMinus(GroupId(group));
    }
    ClickCell(Grid(2), Row(*Groups(), GroupId("Fischer family")), ColOf(*Groups(), kFieldGroupName));
    Press(Qt::Key_Home, Qt::ControlModifier);
    LetTheProgramIdle();
    Shot(kScenario, "final");

    // Ctrl+S: a new event asks where it goes.
    ModalWatcher saveAs([&](QWidget* modal) { AnswerFileDialog(modal, QString::fromStdString(saved)); });
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveAs.Seen(), 1);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Our wedding guests.event - Banquora"));

    // The file beside the pictures, to open in the program.
    std::filesystem::copy_file(saved, ShotFolder() / "2-guest-lists.event",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string dump = DumpFile(saved);
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(Difference(dump, end), "");
    EXPECT_THAT(dump, HasSubstr("\nguests 70\n"));
    EXPECT_THAT(dump, HasSubstr("\ngroups 9\n"));
    // The gift the list refused on the first try, as the second brought it.
    const std::size_t nora = dump.find("452 First = \"Nora\"");
    ASSERT_NE(nora, std::string::npos);
    const std::size_t gift = dump.find("479 Gift Value = ", nora);
    ASSERT_NE(gift, std::string::npos);
    EXPECT_EQ(dump.substr(gift, dump.find('\n', gift) - gift),
              "479 Gift Value = \"" + std::string(kCorrectedGift) + "\"");

    CAEvent read;
    CAEventFloorplanHost host(read);
    CAFloorplanModel floorplan(&host);
    ASSERT_TRUE(ReadEventFile(saved, read, [&](bq::Archive& ar) { floorplan.Serialize(ar); }));
    std::map<int, std::string> guestName;
    for (int id : read.m_guestOrder) {
        const CAGuest& guest = *read.m_guests.Find(id);
        guestName[id] = guest.GetFieldText(kFieldGuestFirstName) + " " + guest.GetFieldText(kFieldGuestLastName);
    }
    std::map<std::string, std::vector<std::string>> members;
    for (int id : read.m_groupOrder) {
        const CAGroup& group = *read.m_groups.Find(id);
        for (int member : group.m_members) members[group.GetFieldText(kFieldGroupName)].push_back(guestName[member]);
    }
    EXPECT_EQ(members["Fischer family"],
              (std::vector<std::string>{"Rosa Fischer", "Margaret Fischer", "Thomas Fischer", "Hannah Fischer",
                                        "Paul Fischer", "Ingrid Weber", "Albert Fischer"}));
    EXPECT_EQ(members["Weber cousins"],
              (std::vector<std::string>{"Walter Weber", "Greta Weber", "Lena Hoffmann", "Jonas Hoffmann"}));
    EXPECT_EQ(members["Neighbours"].size(), 4u);
    EXPECT_EQ(members["Moreau family"].size(), 10u);
    EXPECT_EQ(members["Lucas's office"].size(), 6u);
    EXPECT_EQ(members["Emma's office"].size(), 9u);
    EXPECT_EQ(read.m_groups.GetCount(), 9);
    // Nobody was lost or doubled on the way.
    std::set<std::string> everyone;
    for (const auto& [id, name] : guestName) everyone.insert(name);
    EXPECT_EQ(everyone.size(), 70u);
}

}  // namespace
