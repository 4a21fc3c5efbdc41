// Every command of the main window's menus, chosen once in each kind of
// window the program has (and with no event open), as a user clicks them:
// none may fail, none may be enabled without doing something, and none may
// change the event without leaving an undo step, except the few commands
// that change the event by design without one (listed below with why).
//
// A command's dialogs are cancelled, its message boxes answered with their
// safe default, its file dialogs cancelled; the windows it opens beside the
// main window are closed again. What "doing something" means is seen from
// outside: a dialog or message, a change of the event, its plan, its undo
// history or modified flag, of the windows, of the main window's look, of
// the settings, the clipboard or the files in the test's folder.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QWizard>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <typeinfo>

#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAUndoManager.h"
#include "tests/integration_ui/IntegrationFixture.h"
#include "app/CARecentFileList.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "tools/ui/CAReportFrame.h"

// Every exception thrown while a command runs is counted, also one that a
// handler catches and keeps quiet about: a command of a sound program throws
// none (loading a damaged file, the one place that throws, is not among
// them).
namespace {
int g_thrown = 0;
std::string g_lastThrown;
}  // namespace

extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
    ++g_thrown;
    g_lastThrown = type ? static_cast<std::type_info*>(type)->name() : "?";
    using Throw = void (*)(void*, void*, void (*)(void*));
    static const auto real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    real(object, type, destroy);
    __builtin_unreachable();
}

using namespace apptest;
using namespace integrationtest;

namespace {

constexpr int kExit = 57665;

// One kind of window the commands are chosen in.
enum class Where {
    NoEvent,
    EventWithoutWindow,
    Guests,
    Groups,
    GroupsNestedGuest,
    Seaters,
    FloorPlan,
    FloorPlanOneSelected,
    FloorPlanAllSelected,
    Report
};

// Commands that change the event without an undo step, and why.
const std::map<int, const char*> kChangesWithoutUndo = {
    // The plan's grid switches are settings of the event kept with it, not
    // edits of the plan: they mark the event changed and record no step.
    {44534, "Grid: a view setting of the event, no undo step"},
    {44549, "Snap to Grid: a view setting of the event, no undo step"},
    {44506, "Angle Snap: a view setting of the event, no undo step"},
};

// Commands that may be chosen without any visible effect in a window, and
// why: each asks for the state the window is already in.
struct Idle {
    std::vector<Where> where;
    int command;
    const char* reason;
};
const std::vector<Idle> kIdleWhenAlreadyThere = {
    {{Where::Guests}, 2021, "the guests window is the active one"},
    {{Where::Groups, Where::GroupsNestedGuest}, 2022, "the groups window is the active one"},
    {{Where::Seaters}, 2023, "the seaters window is the active one"},
    {{Where::FloorPlan, Where::FloorPlanOneSelected, Where::FloorPlanAllSelected}, 2030, "the floor plan is the active window"},
    {{Where::FloorPlan, Where::FloorPlanOneSelected, Where::FloorPlanAllSelected}, 44561, "the plan shows at the normal zoom"},
    {{Where::FloorPlan, Where::FloorPlanOneSelected, Where::FloorPlanAllSelected}, 44554, "the plan shows at 100%"},
    {{Where::FloorPlan, Where::FloorPlanOneSelected, Where::FloorPlanAllSelected}, 44525, "the select tool is the plan's tool"},
    {{Where::FloorPlanAllSelected}, 57642, "everything is selected"},
};

// Why the command may do nothing there; null when it must do something.
const char* IdleAllowed(Where where, int command) {
    for (const Idle& idle : kIdleWhenAlreadyThere)
        if (idle.command == command && std::find(idle.where.begin(), idle.where.end(), where) != idle.where.end())
            return idle.reason;
    return nullptr;
}

// Where the sweep's pictures go: <build>/artifacts/scenarios.
std::filesystem::path PictureFolder() {
    const std::filesystem::path folder = ArtefactFolder().parent_path() / "artifacts" / "scenarios";
    std::filesystem::create_directories(folder);
    return folder;
}

// A picture of each dialog the commands open, once per run, to look at.
void PictureOnce(QWidget* window) {
    static std::set<std::string> taken;
    std::string name = std::string(window->metaObject()->className()) + "-" + window->windowTitle().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    if (!taken.insert(name).second) return;
    window->grab().save(QString::fromStdString((PictureFolder() / ("sweep-dialog-" + name + ".png")).string()));
}

// Cancels every modal window that comes up while it lives (dialogs, file
// and print dialogs, Qt's own message boxes) and says which came. With
// `accept`, the program's own dialogs are answered with their default
// button (OK) first, unchanged; file, print and message boxes are still
// cancelled.
class ModalCloser {
public:
    explicit ModalCloser(bool accept = false) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, accept] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (modal != m_last) {
                m_last = modal;
                m_tries = 0;
                const QString title = modal->windowTitle();
                m_seen.push_back(std::string(modal->metaObject()->className()) +
                                 (title.isEmpty() ? std::string() : " \"" + title.toStdString() + "\""));
                PictureOnce(modal);
                if (accept && IsOwnDialog(modal))
                    if (QAbstractButton* ok = DefaultButton(modal)) {
                        ok->click();
                        return;
                    }
            }
            // A dialog that asks before it lets itself be cancelled gets its
            // answer from the message-box recorder (No); one that still stays
            // is ended.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                ++m_tries < 3 ? dialog->reject() : dialog->QDialog::done(QDialog::Rejected);
            else
                modal->close();
        });
        m_timer.start();
    }
    const std::vector<std::string>& Seen() const { return m_seen; }

private:
    static bool IsOwnDialog(QWidget* modal) {
        const std::string name = modal->metaObject()->className();
        return name.rfind("CA", 0) == 0 || name == "QDialog";
    }
    static QAbstractButton* DefaultButton(QWidget* modal) {
        // A wizard's OK is Finish.
        if (auto* wizard = qobject_cast<QWizard*>(modal)) {
            QAbstractButton* finish = wizard->button(QWizard::FinishButton);
            return finish && finish->isVisible() && finish->isEnabled() ? finish : nullptr;
        }
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled()) return button;
        return nullptr;
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_tries = 0;
    std::vector<std::string> m_seen;
};

// What can be seen of the program from outside.
struct Snapshot {
    CAEventDoc* doc = nullptr;
    std::string event;
    std::string plan;
    std::size_t undoSteps = 0;
    std::size_t redoSteps = 0;
    bool modified = false;
    bool frameOpen = false;
    int menu = 0;
    QString title;
    QImage look;
    QWidget* activeWindow = nullptr;
    std::vector<QWidget*> workbook;
    std::set<QWidget*> windows;
    std::map<int, bool> checks;
    QString settings;
    QString clipboard;
    std::map<QString, qint64> files;
};

struct Outcome {
    bool enabled = false;
    std::vector<std::string> did;  // what it was seen to do
    std::vector<std::string> faults;
    bool contextChanged = false;
};

const char* NameOf(Where where) {
    switch (where) {
        case Where::NoEvent: return "no event";
        case Where::EventWithoutWindow: return "event without a window";
        case Where::Guests: return "guests";
        case Where::Groups: return "groups";
        case Where::GroupsNestedGuest: return "groups, on a guest of a group";
        case Where::Seaters: return "seaters";
        case Where::FloorPlan: return "floor plan";
        case Where::FloorPlanOneSelected: return "floor plan, one selected";
        case Where::FloorPlanAllSelected: return "floor plan, all selected";
        case Where::Report: return "report";
    }
    return "?";
}

// "floor plan, all selected" as "FloorPlanAllSelected".
std::string Slug(Where where) {
    std::string out;
    bool upper = true;
    for (const char* c = NameOf(where); *c; ++c) {
        if (*c == ' ' || *c == ',') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

class CommandSweep : public IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        std::filesystem::create_directories(Path("work"));
        const std::filesystem::path examples =
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "Examples";
        // The example wedding, whose plan holds tables and fixtures; a
        // party with a report for the report window.
        std::filesystem::copy_file(examples / "Wedding.event", Path("work/Wedding.event"));
        std::filesystem::copy_file(DataFile("reports/party.event"), Path("work/Party.event"));
    }

    // Starts the program afresh in the window kind under test. False when
    // that could not be reached (the failure was added).
    bool Arrange(Where where) {
        app.reset();
        QCoreApplication::processEvents();
        // Each arrangement starts from the same settings and file.
        std::filesystem::remove_all(Path("config"));
        std::filesystem::create_directories(Path("config"));
        bq::Settings::WriteInt("Options", "ShowTipOfDayAtStartup", 0);
        const std::string file = where == Where::Report ? "Party.event" : "Wedding.event";
        std::filesystem::copy_file(Path("work/" + file), Path(file), std::filesystem::copy_options::overwrite_existing);
        // Without an event, the recent list offers one.
        if (where == Where::NoEvent) {
            CARecentFileList::Add(Path(file));
            CAApp::SetReloadLastEvent(0);
        }
        {
            // Without a file the program asks in File New: cancelled.
            ModalCloser closer;
            const QStringList args =
                where == Where::NoEvent ? QStringList{} : QStringList{QString::fromStdString(Path(file))};
            if (Start(args) != CAApp::StartResult::Run) {
                ADD_FAILURE() << "the program did not start";
                return false;
            }
        }
        Frame()->resize(1100, 760);
        Frame()->show();
        // What prints without asking goes to a file.
        app->GetPrinter().setOutputFormat(QPrinter::PdfFormat);
        app->GetPrinter().setOutputFileName(QString::fromStdString(Path("printed.pdf")));
        app->GetRouter().SetFailureReporter([this](int id, const std::string& what) {
            m_failures.push_back("command " + std::to_string(id) + " failed: " + what);
        });
        if (where == Where::NoEvent) return Expect(!GetCurrentDoc(), "no event open");
        if (!Expect(GetCurrentDoc() != nullptr, "the event opened")) return false;
        // Two new guests, one of them undone: both Undo and Redo have
        // something to do.
        GetCurrentEvent()->NewGuest(0, 0);
        GetCurrentEvent()->NewGuest(0, 0);
        if (!ChooseMenuItem(57643)) return Expect(false, "Undo chosen");
        if (!Expect(GetUndoManager()->CanUndo() && GetUndoManager()->CanRedo(), "an undo history")) return false;
        switch (where) {
            case Where::EventWithoutWindow:
                for (bq::ChildFrame* frame : Frame()->GetChildFrames()) frame->GetSubWindow()->close();
                QCoreApplication::processEvents();
                return Expect(Frame()->GetActiveWorkbookWindow() == nullptr, "every window closed");
            case Where::Guests: return Show(2021, 1);
            case Where::Groups: return Show(2022, 2);
            case Where::GroupsNestedGuest: {
                if (!Show(2022, 2) || !ChooseMenuItem(2026)) return Expect(false, "the groups expanded");
                auto* groups = dynamic_cast<CAGuestsRegularView*>(app->GetActiveView());
                // The first guest of the first group with guests.
                bool inside = false;
                for (int group = 1; groups && !inside && group <= groups->GetCore().GetLogicalRowCount(); ++group)
                    inside = groups->ShowNestedRow(group, 3, -1);
                QCoreApplication::processEvents();
                return Expect(inside && app->GetActiveView()->IsCurrentCellInNestedGrid(), "a guest of a group current");
            }
            case Where::Seaters: return Show(2023, 3);
            case Where::FloorPlan:
            case Where::FloorPlanOneSelected:
            case Where::FloorPlanAllSelected:
                if (!Show(2030, 6)) return false;
                if (where != Where::FloorPlan) {
                    // Tab selects the first component, Ctrl+A all of them.
                    const bool all = where == Where::FloorPlanAllSelected;
                    QTest::keySequence(QApplication::focusWidget(),
                                       QKeySequence(all ? QStringLiteral("Ctrl+A") : QStringLiteral("Tab")));
                    QCoreApplication::processEvents();
                    Commands().UpdateAll();
                    return Expect(Enabled(44542), "components of the plan selected");
                }
                return true;
            case Where::Report: {
                if (!ChooseMenuItem(2051)) return Expect(false, "Reports chosen");
                QWidget* reports = app->GetReportsDialog();
                if (!Expect(reports != nullptr, "the Reports dialog open")) return false;
                Control<QPushButton>(reports, 1132)->click();  // Generate
                QCoreApplication::processEvents();
                reports->close();
                QCoreApplication::processEvents();
                return Expect(qobject_cast<CAReportFrame*>(Frame()->GetActiveWorkbookWindow()) != nullptr,
                              "a report window active");
            }
            case Where::NoEvent:
                break;
        }
        return true;
    }
    bool Expect(bool ok, const char* what) {
        if (!ok) ADD_FAILURE() << "could not arrange: " << what;
        return ok;
    }
    // Opens the view of a command from its menu; the new window shows a view
    // of `kind`.
    bool Show(int command, int kind) {
        if (CAApp::GetViewKind(app->GetActiveView()) != kind) ChooseMenuItem(command);
        bq::ChildFrame* frame = Frame()->GetActiveChildFrame();
        return Expect(frame && CAApp::GetViewKind(frame->GetActiveView()) == kind, "the view of the kind active");
    }

    Snapshot Take() {
        QCoreApplication::processEvents();
        Snapshot s;
        s.doc = GetCurrentDoc();
        if (s.doc) {
            s.event = DumpEvent(s.doc->GetEvent());
            if (CAFloorplanModel* plan = GetFloorplanModel()) s.plan = DumpFloorplan(*plan);
            s.undoSteps = s.doc->GetUndoManager().GetUndoStepCount();
            s.redoSteps = s.doc->GetUndoManager().GetRedoStepCount();
            s.modified = s.doc->IsModified();
        }
        CAMainFrame* frame = Frame();
        s.frameOpen = frame && frame->isVisible();
        if (s.frameOpen) {
            s.menu = frame->GetActiveMenu();
            s.title = frame->windowTitle();
            s.look = frame->grab().toImage();
            s.activeWindow = frame->GetActiveWorkbookWindow();
            for (QMdiSubWindow* sub : frame->GetMdiArea()->subWindowList()) s.workbook.push_back(sub);
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != frame) s.windows.insert(top);
        if (app)
            for (int id : Commands().GetIds()) {
                QAction* action = Commands().Action(id);
                if (action->isCheckable()) s.checks[id] = action->isChecked();
            }
        QFile settings(QString::fromStdString(Path("config/Banquora/Banquora.conf")));
        if (settings.open(QIODevice::ReadOnly)) s.settings = QString::fromUtf8(settings.readAll());
        if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
            s.clipboard = data->formats().join(QLatin1Char(',')) + QLatin1Char('|') + data->text();
        QDirIterator it(QString::fromStdString(Path("")), QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (!it.filePath().endsWith(QStringLiteral("Banquora.conf")))
                s.files[it.filePath()] = it.fileInfo().size() ^ it.fileInfo().lastModified().toMSecsSinceEpoch();
        }
        return s;
    }

    // Chooses a menu item (refreshed as the menu opens, only when enabled)
    // and sees what it did.
    Outcome Choose(Where where, QAction* item, bool accept = false) {
        Outcome out;
        const int id = item->objectName().toInt();
        // Each command finds the same text on the clipboard, as if another
        // program had put it there: a copy shows as a change even when an
        // earlier command (Cut) left the same data.
        QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
        Commands().UpdateAll();
        if (!item->isEnabled()) return out;
        out.enabled = true;
        const Snapshot before = Take();
        const int thrownBefore = g_thrown;
        m_failures.clear();
        // Exit is let go without saving.
        ScopedMessageBoxRecorder boxes(id == kExit ? std::vector<int>(4, IDNO) : std::vector<int>{});
        std::vector<std::string> modals;
        {
            ModalCloser closer(accept);
            item->trigger();
            QTest::qWait(20);
            modals = closer.Seen();
        }
        Snapshot after = Take();
        // Windows it opened beside the main window are closed again.
        std::vector<std::string> opened;
        for (QWidget* window : after.windows)
            if (!before.windows.count(window)) {
                opened.push_back(window->metaObject()->className());
                window->close();
            }
        QCoreApplication::processEvents();

        for (const std::string& failure : m_failures) out.faults.push_back(failure);
        if (g_thrown != thrownBefore)
            out.faults.push_back(std::to_string(g_thrown - thrownBefore) + " exception(s) thrown, the last " +
                                 g_lastThrown);
        for (const auto& box : boxes.Entries()) {
            const std::string message = "message \"" + box.text.substr(0, 60) + "\"";
            if (out.did.empty() || out.did.back() != message) out.did.push_back(message);
        }
        for (const std::string& modal : modals) out.did.push_back("dialog " + modal);
        for (const std::string& window : opened) out.did.push_back("window " + window);
        const bool eventChanged = before.doc == after.doc && (before.event != after.event || before.plan != after.plan);
        const bool historyChanged =
            before.undoSteps != after.undoSteps || before.redoSteps != after.redoSteps;
        if (before.doc != after.doc) out.did.push_back(after.doc ? "another event" : "the event closed");
        if (eventChanged) out.did.push_back(before.event != after.event ? "the event changed" : "the plan changed");
        if (before.doc == after.doc && historyChanged) out.did.push_back("the undo history changed");
        if (before.doc == after.doc && before.modified != after.modified) out.did.push_back("the modified flag");
        if (before.frameOpen != after.frameOpen) out.did.push_back("the main window closed");
        if (after.frameOpen && before.frameOpen) {
            if (before.menu != after.menu) out.did.push_back("the menu");
            if (before.title != after.title) out.did.push_back("the title");
            if (before.workbook != after.workbook) out.did.push_back("the workbook's windows");
            else if (before.activeWindow != after.activeWindow) out.did.push_back("the active window");
            if (before.look != after.look) out.did.push_back("the main window's look");
        }
        if (before.checks != after.checks) out.did.push_back("a check mark");
        if (before.settings != after.settings) out.did.push_back("the settings");
        if (before.clipboard != after.clipboard) out.did.push_back("the clipboard");
        if (before.files != after.files) out.did.push_back("the files");

        if (out.did.empty() && !IdleAllowed(where, id)) out.faults.push_back("enabled, but does nothing");
        if (eventChanged && !historyChanged && !kChangesWithoutUndo.count(id))
            out.faults.push_back("changes the event without an undo step");
        // Only what it opened and was closed again leaves the window as it
        // was for the next command.
        const bool onlyOpened = before.doc == after.doc && after.frameOpen && !eventChanged && !historyChanged &&
                                before.modified == after.modified && before.workbook == after.workbook &&
                                before.activeWindow == after.activeWindow && before.menu == after.menu &&
                                before.look == after.look && before.checks == after.checks &&
                                before.settings == after.settings && before.clipboard == after.clipboard;
        out.contextChanged = !onlyOpened;
        return out;
    }

    // The items of a menu of the main window in menu order, submenus
    // included: their command ids and labels.
    std::vector<std::pair<int, QString>> Items(int menuId) {
        std::vector<std::pair<int, QString>> items;
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
            for (QAction* action : menu->actions()) {
                const QString label = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
                if (action->menu())
                    walk(action->menu(), label);
                else if (!action->isSeparator() && action->objectName().toInt() != 0)
                    items.emplace_back(action->objectName().toInt(), label.split(QLatin1Char('\t')).front());
            }
        };
        for (QMenu* menu : Frame()->GetMenus(menuId)) walk(menu, menu->title().remove(QLatin1Char('&')));
        return items;
    }

    std::vector<std::string> m_failures;
};

// The sweep itself tells the faults it is there to find.
TEST_F(CommandSweep, SeesAFailingAnIdleAndAnUnrecordedCommand) {
    ASSERT_TRUE(Arrange(Where::Guests));
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* fault;  // null: none
    };
    const Case cases[] = {
        {"throws", [] { throw std::runtime_error("broken"); }, "failed: broken"},
        {"throws and keeps quiet",
         [] {
             try {
                 throw std::logic_error("hidden");
             } catch (const std::exception&) {
             }
         },
         "exception(s) thrown"},
        {"does nothing", [] {}, "enabled, but does nothing"},
        {"changes the event behind the undo history's back", [] { GetCurrentEvent()->m_floorWidth += 1; },
         "without an undo step"},
        {"adds a guest", [] { GetCurrentEvent()->NewGuest(0, 0); }, nullptr},
    };
    int id = 49000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->OnCommand(++id, c.run);
        QAction item;
        Commands().Mirror(&item, id);
        const Outcome out = Choose(Where::Guests, &item);
        ASSERT_TRUE(out.enabled);
        if (!c.fault) {
            EXPECT_TRUE(out.faults.empty()) << out.faults.front();
            continue;
        }
        std::string faults;
        for (const std::string& fault : out.faults) faults += fault + "; ";
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

// A kind of window, and whether the program's dialogs are answered with OK
// rather than cancelled.
struct Sweep {
    Where where;
    bool accept;
};

void PrintTo(const Sweep& sweep, std::ostream* out) {
    *out << NameOf(sweep.where) << (sweep.accept ? ", dialogs answered OK" : "");
}

class CommandSweepTest : public CommandSweep, public ::testing::WithParamInterface<Sweep> {};

TEST_P(CommandSweepTest, EveryCommandOfTheMenusDoesWhatItShowsItCan) {
    const Where where = GetParam().where;
    const bool accept = GetParam().accept;
    ASSERT_TRUE(Arrange(where));
    const int menuId = where == Where::NoEvent ? 150 : 151;
    std::vector<std::pair<int, QString>> items = Items(menuId);
    ASSERT_FALSE(items.empty());
    // Exit ends the program: chosen last.
    std::stable_partition(items.begin(), items.end(), [](const auto& item) { return item.first != kExit; });

    if (!accept)
        Frame()->grab().save(QString::fromStdString((PictureFolder() / ("sweep-" + Slug(where) + ".png")).string()));
    std::ostringstream table;
    table << "\nCommands chosen in: " << NameOf(where) << (accept ? ", dialogs answered OK" : "") << " (menu "
          << menuId << ")\n";
    for (const auto& [id, label] : items) {
        QAction* item = MenuItem(menuId, id);
        ASSERT_NE(item, nullptr) << id;
        const Outcome out = Choose(where, item, accept);
        std::string what;
        if (!out.enabled) what = "disabled";
        for (const std::string& did : out.did) what += (what.empty() ? "" : "; ") + did;
        if (const char* why = IdleAllowed(where, id); out.enabled && out.did.empty() && why)
            what = std::string("nothing, as ") + why;
        if (auto it = kChangesWithoutUndo.find(id); it != kChangesWithoutUndo.end() && out.enabled)
            what += std::string(" (") + it->second + ")";
        table << "  " << id << "  " << label.toStdString() << ": " << what << "\n";
        for (const std::string& fault : out.faults)
            ADD_FAILURE() << NameOf(where) << ": " << id << " " << label.toStdString() << ": " << fault;
        // The next command starts from the same window as this one did.
        if (out.contextChanged && !Arrange(where)) break;
    }
    std::cout << table.str();
}

INSTANTIATE_TEST_SUITE_P(InEachWindow, CommandSweepTest,
                         ::testing::Values(Sweep{Where::NoEvent, false}, Sweep{Where::EventWithoutWindow, false},
                                           Sweep{Where::Guests, false}, Sweep{Where::Groups, false},
                                           Sweep{Where::GroupsNestedGuest, false}, Sweep{Where::Seaters, false},
                                           Sweep{Where::FloorPlan, false}, Sweep{Where::FloorPlanOneSelected, false},
                                           Sweep{Where::FloorPlanAllSelected, false}, Sweep{Where::Report, false}),
                         [](const ::testing::TestParamInfo<Sweep>& info) { return Slug(info.param.where); });

// OK in each dialog, unchanged, in the windows whose dialogs differ.
INSTANTIATE_TEST_SUITE_P(AnsweringOk, CommandSweepTest,
                         ::testing::Values(Sweep{Where::NoEvent, true}, Sweep{Where::Groups, true},
                                           Sweep{Where::GroupsNestedGuest, true}, Sweep{Where::Seaters, true},
                                           Sweep{Where::FloorPlanOneSelected, true}, Sweep{Where::Report, true}),
                         [](const ::testing::TestParamInfo<Sweep>& info) { return Slug(info.param.where); });

}  // namespace
