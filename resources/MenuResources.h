#pragma once

// The main window's menus, accelerators, toolbars, customisation categories
// and Tasks items as data. The interface builds its menus and bars from these
// tables; command ids are the resources' own, since saved toolbar layouts and
// the string table key on them.

#include <span>
#include <vector>

namespace MenuResources {

// --- Command ids ---

namespace Cmd {
// The framework's.
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePageSetup = 57605;
constexpr int kFilePrintSetup = 57606;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintPreview = 57609;
constexpr int kFileSendMail = 57612;
constexpr int kFileMruFirst = 57616;  // the recent files, 57616 + i
constexpr int kFileMruLast = 57631;
constexpr int kEditClear = 57632;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditFind = 57636;
constexpr int kEditPaste = 57637;
constexpr int kEditReplace = 57641;
constexpr int kEditSelectAll = 57642;
constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
constexpr int kWindowNew = 57648;
constexpr int kWindowArrange = 57649;
constexpr int kWindowCascade = 57650;
constexpr int kWindowTile = 57651;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;
constexpr int kHelpIndex = 57666;
constexpr int kContextHelp = 57669;
constexpr int kHelp = 57670;
constexpr int kNextPane = 57680;
constexpr int kPrevPane = 57681;
constexpr int kViewToolbar = 59392;
constexpr int kViewStatusBar = 59393;
// The program's.
constexpr int kFindNext = 2010;
constexpr int kFindPrevious = 2011;
constexpr int kViewToolbars = 2020;
constexpr int kViewGuests = 2021;
constexpr int kViewGroups = 2022;
constexpr int kViewSeaters = 2023;
constexpr int kGridExpand = 2024;
constexpr int kGridCollapse = 2025;
constexpr int kGridExpandAll = 2026;
constexpr int kGridCollapseAll = 2027;
constexpr int kViewColumns = 2028;
constexpr int kViewSheets = 2029;
constexpr int kViewFloorplan = 2030;
constexpr int kEventProperties = 2031;
constexpr int kViewTaskBar = 2032;
constexpr int kInsertGuest = 2040;
constexpr int kInsertGroup = 2041;
constexpr int kInsertSeater = 2042;
constexpr int kInsertSeaters = 2043;
constexpr int kInsertSheet = 2044;
constexpr int kAutoSeater = 2050;
constexpr int kReports = 2051;
constexpr int kCustomize = 2052;
constexpr int kOptions = 2053;
constexpr int kPlacementCards = 2054;
constexpr int kHelpContents = 2060;
constexpr int kHelpSearch = 2061;
constexpr int kHelpGettingStarted = 2062;
// The status-bar counters.
constexpr int kGuestCount = 3200;
constexpr int kGroupCount = 3201;
constexpr int kSeaterCount = 3202;
// The keyboard's lock indicators of the status bar.
constexpr int kIndicatorCaps = 59137;
constexpr int kIndicatorNum = 59138;
// The Customize button of the Toolbars dialog.
constexpr int kToolbarsCustomizeButton = 43099;
}  // namespace Cmd

// Resource ids of the two menus.
constexpr int kNoDocumentMenu = 150;
constexpr int kDocumentMenu = 151;

// --- Menus ---

// A menu as a flat list: Popup opens a submenu (its text), End closes it.
struct MenuEntry {
    enum Kind { Item, Separator, Popup, End } kind;
    const char* text = nullptr;  // "&New\tCtrl+N": the part after the tab is shown as the key
    int command = 0;
};

// Menu 150 or 151; empty for any other id.
std::span<const MenuEntry> GetMenu(int menuId);

// --- Accelerators of the main window ---

struct Accelerator {
    const char* keys;  // in Qt's portable key-sequence text ("Ctrl+Z", "Shift+F3")
    int command;
};
std::span<const Accelerator> GetMainAccelerators();

// --- Toolbars ---

struct ToolbarDef {
    int id;          // also the bar's object name
    int titleId;     // string id of its title
    bool dockRight;  // docked at the right; otherwise at the top
    int nextTo;      // the bar it is docked after on the same row; 0 starts a new row
    bool visible;
    std::vector<int> buttons;  // 0 a separator
};
const std::vector<ToolbarDef>& GetDefaultToolbars();
// Null for an id that is not one of the nine bars.
const ToolbarDef* FindToolbar(int barId);

// --- Customize categories ---

struct CategoryDef {
    int nameId;
    std::vector<int> commands;  // 0 a separator
    bool menus = false;         // the menus of the menu bar, offered as buttons
};
const std::vector<CategoryDef>& GetCustomizeCategories();

// --- Tasks bar ---

std::span<const int> GetTaskCommands();
// String id of the Tasks bar's title.
constexpr int kTasksTitle = 175;
// Id of the Tasks bar (its object name).
constexpr int kTasksBarId = 178;

}  // namespace MenuResources
