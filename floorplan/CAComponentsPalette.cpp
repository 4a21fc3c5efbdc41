/*
 * Supplies the palette's fixed command bars and keeps an in-memory copy of the seater sheets as
 * trees of items. Build fills the trees from the event, and later notices change single trees or
 * rows: sheet notices arrive through the model change listener, seater notices through
 * OnSeaterChanged, which its owner has to call. Tree indexes equal sheet indexes, and the code
 * relies on this wherever it goes from a sheet to its tree. Bold state is derived from the seater
 * components on the plan, and the optional listener hears of changes so that a widget can follow
 * them.
 */
#include "floorplan/CAComponentsPalette.h"

#include <algorithm>
#include <unordered_set>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The command ranges are inclusive: 3020 to 3032 gives the second bar 13 items. Office
// is pushed before misc although its ids are higher, because the push order is the order shown.
const std::vector<CAPaletteBar>& PaletteBars() {
    static const std::vector<CAPaletteBar> bars = [] {
        std::vector<CAPaletteBar> b;
        b.push_back({170, {44518, 44522, 44521, 44524, 44520, 44514, 44516, 44526, 44517, 44523}});
        CAPaletteBar building{171, {}}, office{173, {}}, misc{172, {}};
        for (int id = 3020; id <= 3032; ++id) building.commands.push_back(id);
        for (int id = 3041; id <= 3048; ++id) office.commands.push_back(id);
        for (int id = 3033; id <= 3040; ++id) misc.commands.push_back(id);
        b.push_back(building);
        b.push_back(office);
        b.push_back(misc);
        return b;
    }();
    return bars;
}

// A text "Adds a table\nTable" gives "Table". Only the first line feed splits, so later ones stay
// in the label, and a text ending in its only line feed gives an empty label.
std::string PaletteItemLabel(int command) {
    const std::string text = LoadResString(command);
    const std::size_t nl = text.find('\n');
    return nl == std::string::npos ? text : text.substr(nl + 1);
}

CASeaterPalette::CASeaterPalette(CAEvent& event, CAFloorplanModel& model)
    : m_event(event), m_model(model) {
    // Paired with the removal in the destructor; without that, the dispatch would keep a pointer
    // to a destroyed palette.
    AddModelChangeListener(this);
}

CASeaterPalette::~CASeaterPalette() { RemoveModelChangeListener(this); }

int CASeaterPalette::GetLabelMode() const { return m_labelMode ? m_labelMode() : 3; }

bool CASeaterPalette::IsPlaced(std::int32_t seaterId) const { return m_model.FindSeaterComponent(seaterId) != nullptr; }

void CASeaterPalette::FillTree(int index, Tree& tree) {
    tree.name = m_event.GetSheet(CAKind::kSeater, index).m_name;
    tree.items.clear();
    // One walk over the plan for the whole sheet.
    std::unordered_set<std::int32_t> placed;
    for (CASeaterComponent* c : m_model.GetSeaterComponents()) placed.insert(c->GetSeaterId());
    const int count = m_event.GetSeaterSheetCount(index);
    for (int position = 1; position < count; ++position) {
        const CASeater* seater = m_event.GetSeaterAt(index, position);
        // A position without a seater gets no row, so rows can be fewer than positions.
        if (!seater) continue;
        tree.items.push_back({seater->GetId(), placed.count(seater->GetId()) == 0});
    }
}

void CASeaterPalette::Build() {
    // Trees go from the last to the first, so the index told to the listener is valid and the
    // remaining indexes do not shift. The listener hears of each removal while the tree still
    // exists.
    while (!m_trees.empty()) {
        if (m_listener) m_listener->OnTreeRemoving(GetTreeCount() - 1);
        m_trees.pop_back();
    }
    const int sheets = m_event.GetSheets(CAKind::kSeater).GetSize();
    for (int i = 0; i < sheets; ++i) {
        auto tree = std::make_unique<Tree>();
        FillTree(i, *tree);
        m_trees.push_back(std::move(tree));
        if (m_listener) m_listener->OnTreeInserted(i);
    }
}

// Searches all the trees in order and stops at the first match. When nothing matches, tree and row
// keep the values the caller gave them.
bool CASeaterPalette::FindItem(std::int32_t seaterId, int& tree, int& row) const {
    for (std::size_t t = 0; t < m_trees.size(); ++t) {
        const auto& items = m_trees[t]->items;
        for (std::size_t r = 0; r < items.size(); ++r)
            if (items[r].seaterId == seaterId) {
                tree = static_cast<int>(t);
                row = static_cast<int>(r);
                return true;
            }
    }
    return false;
}

std::string CASeaterPalette::GetLabel(std::int32_t seaterId) const {
    if (seaterId <= 0) return {};
    const CASeater* seater = m_event.GetSeaters().Find(seaterId);
    return seater ? seater->GetLabel(GetLabelMode()) : std::string();
}

int CASeaterPalette::GetImage(std::int32_t seaterId) const {
    const CASeater* seater = seaterId > 0 ? m_event.GetSeaters().Find(seaterId) : nullptr;
    const CASeaterType* type = seater ? seater->GetSeaterType(false) : nullptr;
    return type ? type->GetKnownShape() + 1 : 0;
}

// Notifies even when the bold state stays the same, since a changed seater may have a new label or
// type that the row must be redrawn to show.
void CASeaterPalette::SetBold(int tree, int row, bool bold) {
    m_trees[static_cast<std::size_t>(tree)]->items[static_cast<std::size_t>(row)].bold = bold;
    if (m_listener) m_listener->OnItemChanged(tree, row);
}

void CASeaterPalette::InsertItem(std::int32_t seaterId) {
    const int sheet = m_event.GetSeaterSheetIndex(seaterId);
    // A tree per sheet, or a sheet notice is still to come: that fills the
    // tree from the event, this seater included.
    if (sheet < 0 || GetTreeCount() != m_event.GetSheets(CAKind::kSeater).GetSize()) return;
    const int position = m_event.GetSeaterPosInSheet(sheet, seaterId);
    if (position < 1) return;
    Tree& tree = *m_trees[static_cast<std::size_t>(sheet)];
    // Position 0 has no row, so position 3 becomes row 2. The limit guards against a tree with
    // fewer rows than the position implies: position 5 in a tree of two rows is appended as row 2.
    const int row = std::min(position - 1, static_cast<int>(tree.items.size()));
    if (m_listener) m_listener->OnItemInserting(sheet, row);
    tree.items.insert(tree.items.begin() + row, Item{seaterId, !IsPlaced(seaterId)});
    if (m_listener) m_listener->OnItemInserted(sheet, row);
}

void CASeaterPalette::OnSeaterChanged(int code, std::int32_t seaterId) {
    int tree = -1, row = -1;
    const bool found = FindItem(seaterId, tree, row);
    switch (code) {
        case 0x130:
            if (found) SetBold(tree, row, !IsPlaced(seaterId));
            break;
        // An insertion notice for a seater already listed only refreshes its bold state, so a
        // repeated notice adds no second row.
        case 0x131:
            if (found) SetBold(tree, row, !IsPlaced(seaterId));
            else InsertItem(seaterId);
            break;
        case 0x132:
            if (!found) break;
            // The listener is called on both sides of the erase: before it the row can still be
            // read, after it the later rows have moved up by one.
            if (m_listener) m_listener->OnItemRemoving(tree, row);
            m_trees[static_cast<std::size_t>(tree)]->items.erase(m_trees[static_cast<std::size_t>(tree)]->items.begin() + row);
            if (m_listener) m_listener->OnItemRemoved(tree, row);
            break;
        // For the two placement codes the new state comes from the code itself, not from the
        // model, so it does not matter whether the plan already reflects the change.
        case kSeaterPlaced:
            if (found) SetBold(tree, row, false);
            break;
        case kSeaterRemoved:
            if (found) SetBold(tree, row, true);
            break;
        default:
            break;
    }
}

void CASeaterPalette::OnSheetChanged(int code, int index) {
    const int sheets = m_event.GetSheets(CAKind::kSeater).GetSize();
    switch (code) {
        case 0x100:
            if (index >= 0 && index < GetTreeCount() && index < sheets) {
                m_trees[static_cast<std::size_t>(index)]->name = m_event.GetSheet(CAKind::kSeater, index).m_name;
                if (m_listener) m_listener->OnTreeRenamed(index);
            }
            break;
        case 0x101: {
            // An index equal to the tree count is allowed and appends. It must also be a sheet the
            // event already has, because FillTree reads that sheet.
            if (index < 0 || index > GetTreeCount() || index >= sheets) break;
            auto tree = std::make_unique<Tree>();
            FillTree(index, *tree);
            m_trees.insert(m_trees.begin() + index, std::move(tree));
            if (m_listener) m_listener->OnTreeInserted(index);
            break;
        }
        case 0x102:
            // Checked against the trees alone, as the event may already have dropped the sheet.
            if (index < 0 || index >= GetTreeCount()) break;
            if (m_listener) m_listener->OnTreeRemoving(index);
            m_trees.erase(m_trees.begin() + index);
            break;
        default:
            break;
    }
}

// Collects the placed seaters once and compares each item with that set, so the listener is told
// only of rows whose state really differs.
void CASeaterPalette::RefreshPlacement() {
    std::unordered_set<std::int32_t> placed;
    for (CASeaterComponent* c : m_model.GetSeaterComponents()) placed.insert(c->GetSeaterId());
    for (std::size_t t = 0; t < m_trees.size(); ++t)
        for (std::size_t r = 0; r < m_trees[t]->items.size(); ++r) {
            Item& item = m_trees[t]->items[r];
            const bool bold = placed.count(item.seaterId) == 0;
            if (item.bold == bold) continue;
            item.bold = bold;
            if (m_listener) m_listener->OnItemChanged(static_cast<int>(t), static_cast<int>(r));
        }
}

void CASeaterPalette::OnModelChange(int code, const CAModelChange& args) {
    // Only the seater sheets concern the trees; seater notices come through
    // the application's dispatch.
    if (ModelChange::ClassOf(code) == ModelChange::kSheet && args.viewKind == CAKind::kSeater)
        OnSheetChanged(code, args.index);
}
