/*
 * Holds the tables from which menus, shortcuts, toolbars, customisation categories and the task
 * list can be built, and hands them out read-only. The command number ties the tables together:
 * 57600 is a menu item, the target of Ctrl+N, a toolbar button and a customisation entry, so
 * renumbering a command means changing each table that names it. Menus, shortcuts and tasks are
 * constant arrays returned as spans; toolbars and categories are vectors built on first use and
 * returned by reference. Callers get views of static data, not copies.
 */
#include "resources/MenuResources.h"

#include <iterator>

namespace MenuResources {
namespace {

using E = MenuEntry;
// Opens a nesting level that a later End() must close. Its command is 0, so a popup is known by
// its kind and text, not by an id.
constexpr E Pop(const char* text) { return {E::Popup, text, 0}; }
// The key after the tab is label text only. The shortcuts listed in kAccelerators are separate
// data, so changing one means editing both places.
constexpr E Item(const char* text, int command) { return {E::Item, text, command}; }
// Separators and ends carry a null text, so check the kind before reading the string.
constexpr E Sep() { return {E::Separator, nullptr, 0}; }
constexpr E End() { return {E::End, nullptr, 0}; }

// Top-level popups simply follow one another: the depth falls back to zero at each End() here, and
// the next Pop() starts a new menu.
const MenuEntry kMenu150[] = {
    Pop("&File"),
    Item("&New\tCtrl+N", 57600),
    Item("&Open...\tCtrl+O", 57601),
    Sep(),
    Item("P&rint Setup...", 57606),
    Sep(),
    Item("Recent File", 57616),
    Sep(),
    Item("E&xit", 57665),
    End(),
    Pop("&View"),
    Item("&Toolbar", 59392),
    Item("&Status Bar", 59393),
    End(),
    Pop("&Help"),
    Item("&Contents...", 2060),
    Item("&Index...", 57666),
    Item("&Search...", 2061),
    Sep(),
    Item("&About Banquora...", 57664),
    End(),
};

// Nesting follows from order alone; the blank lines mean nothing. In Edit, "Floor Plan" opens
// level 2 and "Align" level 3; the End() after "Align Right" returns to level 2, which makes
// "Layout" a sibling of "Align". The End() after "Default Properties" closes "Floor Plan", so
// "Find" sits directly in Edit. Drop one End() and everything after it slides one level deeper.
const MenuEntry kMenu151[] = {
    Pop("&File"),
    Item("&New...\tCtrl+N", 57600),
    Item("&Open...\tCtrl+O", 57601),
    Item("&Close", 57602),
    Item("&Save\tCtrl+S", 57603),
    Item("Save &As...", 57604),
    Sep(),
    Item("Page Set&up...", 57605),
    Item("&Print...\tCtrl+P", 57607),
    Item("Print Pre&view", 57609),
    Item("P&rint Setup...", 57606),
    Sep(),
    Item("Sen&d...", 57612),
    Sep(),
    Item("Recent File", 57616),
    Sep(),
    Item("E&xit", 57665),
    End(),

    Pop("&Edit"),
    Item("&Undo\tCtrl+Z", 57643),
    Item("&Redo\tCtrl+Y", 57644),
    Sep(),
    Item("Cu&t\tCtrl+X", 57635),
    Item("&Copy\tCtrl+C", 57634),
    Item("&Paste\tCtrl+V", 57637),
    Item("&Delete\tDel", 57632),
    Sep(),
    Item("Select &All\tCtrl+A", 57642),
    Sep(),
    Pop("Floor Plan"),
    Pop("Align"),
    Item("Align &Top", 44505),
    Item("Align &Middle", 44503),
    Item("Align &Bottom", 44500),
    Sep(),
    Item("Align &Left", 44502),
    Item("Align &Center", 44501),
    Item("Align &Right", 44504),
    End(),
    Pop("Layout"),
    Item("&Across", 44566),
    Item("&Down", 44567),
    Sep(),
    Item("Same &Width", 44568),
    Item("Same &Height", 44569),
    Item("Same &Size", 44570),
    End(),
    Pop("Nudge"),
    Item("Nudge &Up\tUp", 44543),
    Item("Nudge &Down\tDown", 44540),
    Item("Nudge &Left\tLeft", 44541),
    Item("Nudge &Right\tRight", 44542),
    End(),
    Pop("Rotate"),
    Item("&Free Rotate", 44532),
    Item("Rotate &Left", 44547),
    Item("Rotate &Right", 44548),
    Sep(),
    Item("Flip &Horizontal", 44529),
    Item("Flip &Vertical", 44530),
    End(),
    Pop("Structure"),
    Item("&Group", 44536),
    Item("&Ungroup", 44550),
    Sep(),
    Item("&Bring to Front", 44533),
    Item("&Send to Back", 44507),
    Item("Bring &Forward", 44531),
    Item("Send Bac&kward", 44508),
    End(),
    Sep(),
    Item("Propertie&s...\tAlt+Enter", 44546),
    Item("D&efault Properties...", 44511),
    End(),
    Sep(),
    Item("&Find\tCtrl+F", 57636),
    Item("Find &Next\tF3", 2010),
    Item("Find Pre&vious\tShift+F3", 2011),
    Item("Rep&lace\tCtrl+R", 57641),
    End(),

    Pop("&View"),
    Item("&Guests", 2021),
    Item("G&roups", 2022),
    Item("&Seaters", 2023),
    Pop("Grid"),
    Item("Expand\tCtrl++", 2024),
    Item("Collapse\tCtrl+-", 2025),
    Item("&Expand All\tCtrl+*", 2026),
    Item("&Collapse All\tCtrl+/", 2027),
    End(),
    Item("&Columns ...", 2028),
    Item("S&heets ...", 2029),
    Sep(),
    Item("Floor &Plan", 2030),
    Item("C&omponents...", 44552),
    Pop("&Layout"),
    Item("&Grid", 44534),
    Item("&Snap to Grid", 44549),
    Item("Gri&d Properties...", 44535),
    Sep(),
    Item("&Zoom", 44553),
    Item("Zoom &Normal", 44561),
    Pop("Zoom P&ercent"),
    Item("&50%", 44556),
    Item("&75%", 44557),
    Item("&100%", 44554),
    Item("&200%", 44555),
    End(),
    Item("Zoom C&ustom...", 44558),
    Item("Zoom to &Fit", 44560),
    Item("Zoom Se&lection", 44563),
    Sep(),
    Item("&Pan", 44545),
    Item("&Angle Snap", 44506),
    End(),
    Sep(),
    Item("&Toolbars...", 2020),
    Item("Tas&k Bar", 2032),
    Item("Status B&ar", 59393),
    Item("Page &Bounds", 44544),
    Sep(),
    Item("&Event Properties ...", 2031),
    End(),

    Pop("&Insert"),
    Item("&Guest\tCtrl+I", 2040),
    Item("G&roup\tCtrl+G", 2041),
    Item("&Seater\tCtrl+T", 2042),
    Item("S&eaters...", 2043),
    Sep(),
    Item("Shee&t", 2044),
    Sep(),
    Pop("&Drawing"),
    Item("&Select\tEsc", 44525),
    Item("Edit &Vertices", 44528),
    Sep(),
    Item("&Line", 44518),
    Item("Pol&yline", 44522),
    Item("Poly&gon", 44521),
    Item("&Rectangle", 44524),
    Item("Poly&curve", 44520),
    Item("Cl&osed Curve", 44514),
    Item("&Ellipse", 44516),
    Item("&Text", 44526),
    Item("&Image", 44517),
    Item("&Port", 44523),
    End(),
    End(),

    Pop("&Tools"),
    Item("&Auto Seater...", 2050),
    Item("&Placement Cards...", 2054),
    Item("&Reports...", 2051),
    Sep(),
    Item("&Customize...", 2052),
    Item("&Options...", 2053),
    End(),

    Pop("&Window"),
    Item("&New Window", 57648),
    Item("&Cascade", 57650),
    Item("&Tile", 57651),
    Item("&Arrange Icons", 57649),
    End(),

    Pop("&Help"),
    Item("Getting Started...", 2062),
    Sep(),
    Item("&Contents...", 2060),
    Item("&Index...", 57666),
    Item("&Search...", 2061),
    Sep(),
    Item("&About Banquora...", 57664),
    End(),
};

// Keys are unique but commands are not: 57643 has both Ctrl+Z and Alt+Backspace, so a search by
// command can match more than one row. The last four commands, from 57670 on, appear in neither
// menu and are listed only here.
const Accelerator kAccelerators[] = {
    {"Ctrl+N", 57600},        {"Ctrl+O", 57601},     {"Ctrl+S", 57603},       {"Ctrl+P", 57607},
    {"Ctrl+Z", 57643},        {"Alt+Backspace", 57643}, {"Ctrl+Y", 57644},    {"Ctrl+X", 57635},
    {"Shift+Del", 57635},     {"Ctrl+C", 57634},     {"Ctrl+Ins", 57634},     {"Ctrl+V", 57637},
    {"Shift+Ins", 57637},     {"Ctrl+A", 57642},     {"Ctrl+F", 57636},       {"F3", 2010},
    {"Shift+F3", 2011},       {"Ctrl+R", 57641},     {"Ctrl+I", 2040},        {"Ctrl+G", 2041},
    {"Ctrl+T", 2042},         {"F1", 57670},         {"Shift+F1", 57669},     {"F6", 57680},
    {"Shift+F6", 57681},
};

// The order is the list's own, not numeric, and unlike the button lists it holds no 0 separators.
const int kTasks[] = {2031, 2022, 2021, 2023, 2050, 2030};

}  // namespace

// The span takes its length from the array. Walk it by size: an End entry closes one popup and
// doesn't mark the end of the table.
std::span<const MenuEntry> GetMenu(int menuId) {
    if (menuId == kNoDocumentMenu) return kMenu150;
    if (menuId == kDocumentMenu) return kMenu151;
    // An unknown id gives an empty span, so a loop over the result does nothing.
    return {};
}

std::span<const Accelerator> GetMainAccelerators() { return kAccelerators; }

// The vector is built once, on the first call, and never changes afterwards, so references and
// pointers to its bars stay valid between calls.
const std::vector<ToolbarDef>& GetDefaultToolbars() {
    // A bar names its neighbour by id, and that neighbour always stands earlier in the list, so
    // one pass from front to back finds it already handled. For example, 59397 starts a row with
    // 0, 59398 follows it, and both 59400 and 59399 name 59398; 59400 starts hidden, and 59399
    // doesn't depend on it. Keep this order when adding or moving a bar.
    static const std::vector<ToolbarDef> bars = {
        {59392, 720, false, 0, true,
         {57600, 57601, 57603, 0, 57607, 0, 57635, 57634, 57637, 57632, 0, 57643, 57644, 0, 57636, 2010, 2011, 0,
          2021, 2022, 2023, 2028, 0, 2030, 0, 2031, 0, 2040, 2041, 2042, 0, 2050, 2054, 2051}},
        {59397, 721, false, 0, true, {44505, 44503, 44500, 44502, 44501, 44504}},
        {59398, 722, false, 59397, true, {44566, 44567, 44568, 44569, 44570}},
        {59400, 723, false, 59398, false, {44543, 44540, 44541, 44542}},
        {59399, 724, false, 59398, true, {44532, 44547, 44548, 44529, 44530}},
        {59401, 725, false, 59399, true, {44536, 44550, 0, 44533, 44507}},
        {59402, 726, false, 59401, true, {44553, 44560, 44563, 44545}},
        {59403, 727, false, 59402, true, {44534, 44549, 44544}},
        {59404, 728, true, 0, true,
         {44525, 44528, 44546, 0, 44518, 44522, 44521, 44524, 44520, 44514, 44516, 44526, 44517, 44523}},
    };
    return bars;
}

const ToolbarDef* FindToolbar(int barId) {
    // The loop variable must stay a reference: the address returned is that of the element in the
    // static vector, whereas a copy would be gone on return.
    for (const ToolbarDef& bar : GetDefaultToolbars())
        if (bar.id == barId) return &bar;
    // Also the result for 0, the "new row" value of nextTo, since no bar has that id.
    return nullptr;
}

const std::vector<CategoryDef>& GetCustomizeCategories() {
    // A command may stand in more than one category, as 44546 does in 731 and 732, so a command
    // doesn't identify its category. Only 738 sets the menus flag, and its command list is empty;
    // the others keep the default of false.
    static const std::vector<CategoryDef> categories = {
        {730, {57600, 57601, 57603, 57604, 0, 57605, 57607, 57606, 57609, 0, 57612, 57665}},
        {731, {57643, 57644, 0, 57635, 57634, 57637, 57632, 0, 57642, 0, 57636, 2010, 2011, 57641, 0, 44546}},
        {732, {44505, 44503, 44500, 0, 44502, 44501, 44504, 0, 44566, 44567, 44568, 44569, 44570, 0,
               44543, 44540, 44541, 44542, 0, 44532, 44547, 44548, 44529, 44530, 0, 44536, 44550, 0,
               44533, 44507, 44531, 44508, 0, 44546}},
        {733, {2021, 2022, 2023, 2028, 2029, 0, 2030, 0, 44534, 44549, 44535, 0, 44553, 44561, 44563, 44560,
               44545, 0, 44544, 0, 2031}},
        {734, {2040, 2041, 2042, 2043, 2044, 0, 44525, 44528, 0, 44518, 44522, 44521, 44524, 44520, 44514,
               44516, 44526, 44517, 44523, 0}},
        {735, {2050, 2054, 2051, 2052, 2053}},
        {736, {57648, 57650, 57651, 57649}},
        {737, {2060, 57666, 2061, 57664}},
        {738, {}, true},
    };
    return categories;
}

std::span<const int> GetTaskCommands() { return kTasks; }

}  // namespace MenuResources
