/*
 * Keeps a floor plan in step with the event behind its host: size, scale and grid are read from
 * the host and written back to it, and seater components follow the event's seaters. An index from
 * seater id to components answers lookups without walking the plan; touched components are
 * re-indexed at the next lookup. A seater's deletion is held back until a later notice, refresh or
 * save shows whether it was a move, and the component it unbinds is remembered so that undo can
 * bind it again. Loading sets the scale before the components and the size after them.
 */
#include "floorplan/CAFloorplanModel.h"

#include <algorithm>
#include <cmath>

#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAField.h"
#include "model/CAModelChange.h"
#include "platform/core/Settings.h"

void RegisterFloorplanClasses() {
    dg::RegisterDiagramClasses();
    // The static initialiser runs once per process, so the seater class is registered a single
    // time however many models are created.
    static const bool done = (dg::ClassRegistry::Register(CASeaterComponent::kClass), true);
    (void)done;
}

namespace {
const dg::TextMeasurer& DefaultMeasurer() {
    static const dg::TextMeasurer m;
    return m;
}

int ReadSeatersLabelOption() { return bq::Settings::ReadInt("Options", "SeatersLabel", 1); }

// Rejects zero, negative values, NaN and infinity, as these values end up as divisors or factors.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

CAFloorplanModel::CAFloorplanModel(CAFloorplanHost* host)
    : m_host(host), m_symbols(&CAFloorplanSymbols::Instance()), m_measurer(&DefaultMeasurer()),
      m_labelMode(&ReadSeatersLabelOption) {
    RegisterFloorplanClasses();
    if (!m_host) {
        m_ownHost = std::make_unique<CADetachedFloorplanHost>();
        m_host = m_ownHost.get();
    }
    for (std::int32_t& m : GetPageSettings().margins) m = 500;
}

CAFloorplanModel::~CAFloorplanModel() {
    // Components go before the host and the symbols they may refer to.
    RemoveAllComponents();
}

// A host passed in is not owned and must outlive its use here. Passing null keeps a detached host
// that already exists, or creates one with default settings; the old host's settings are not
// carried over. The size is not recomputed.
void CAFloorplanModel::SetHost(CAFloorplanHost* host) {
    if (host) {
        m_host = host;
        m_ownHost.reset();
    } else if (!m_ownHost) {
        m_ownHost = std::make_unique<CADetachedFloorplanHost>();
        m_host = m_ownHost.get();
    }
}

void CAFloorplanModel::SetSymbolSource(const dg::SymbolSource* source) {
    m_symbols = source ? source : &CAFloorplanSymbols::Instance();
}

void CAFloorplanModel::SetTextMeasurer(const dg::TextMeasurer* measurer) {
    m_measurer = measurer ? measurer : &DefaultMeasurer();
}

int CAFloorplanModel::GetSeatersLabelMode() const { return m_labelMode ? m_labelMode() : 1; }

// Each axis is taken separately, and an unusable value leaves the old one. Only later conversions
// change: the plan's size stays until it is recomputed.
void CAFloorplanModel::SetPixelsPerInch(float x, float y) {
    if (Positive(x)) m_ppiX = x;
    if (Positive(y)) m_ppiY = y;
}

void CAFloorplanModel::Broadcast(int code) {
    dg::UpdateHint hint;
    hint.code = code;
    // Qualified because this class's own Broadcast(int) hides the one that takes a hint.
    CODModel::Broadcast(hint);
}

// --- Floor settings ---

void CAFloorplanModel::SetGridSettings(std::int32_t show, std::int32_t snap, std::int32_t angleSnap,
                                       float horizontal, float vertical, std::uint32_t colour) {
    // Starts from the stored settings so that size, unit and scale survive. The result is stored
    // before the broadcast, so observers that read the host see the new grid.
    CAFloorSettings s = m_host->GetFloorSettings();
    s.showGrid = show;
    s.snapToGrid = snap;
    s.angleSnap = angleSnap;
    s.gridX = horizontal;
    s.gridY = vertical;
    s.gridColour = colour;
    m_host->SetFloorSettings(s);
    m_host->SetModifiedFlag();
    Broadcast(kUpdateGrid);
}

void CAFloorplanModel::RecomputeSize() {
    const CAFloorSettings s = m_host->GetFloorSettings();
    // Adding 0.45 before truncating rounds to nearly the nearest unit: 599.98 becomes 600, while
    // 600.5 stays 600.
    SetSize(dg::TruncToInt32(ToLogical(s.width, 0) + 0.45f), dg::TruncToInt32(ToLogical(s.length, 1) + 0.45f));
}

// Handles the unit before the size, because ToLogical reads the unit from the host to interpret
// the lengths. A new unit also resets the grid spacing, to 1 for feet and 0.5 for metres, and
// makes the size be recomputed even when its numbers are unchanged.
void CAFloorplanModel::SetSizeAndUnit(float width, float length, std::int32_t unit, bool force) {
    CAFloorSettings s = m_host->GetFloorSettings();
    bool unitChanged = false;
    if (force || unit != s.unit) {
        s.unit = unit;
        m_host->SetFloorSettings(s);
        Broadcast(kUpdateFloorUnit);
        const float spacing = unit == 0 ? 1.0f : 0.5f;
        SetGridSettings(s.showGrid, s.snapToGrid, s.angleSnap, spacing, spacing, s.gridColour);
        unitChanged = true;
        // Read again because SetGridSettings has just stored a new spacing. Storing the older copy
        // further down would put the previous spacing back.
        s = m_host->GetFloorSettings();
    }
    if (force || width != s.width || length != s.length || unitChanged) {
        s.width = width;
        s.length = length;
        m_host->SetFloorSettings(s);
        RecomputeSize();
        Broadcast(kUpdateScale);
    }
}

// Sets the scale and, with `rescale`, resizes the plan and its components to match. The old
// measures are first converted to the new units, so the factor compares like with like: going from
// 1 inch : 16 feet to 1 inch : 32 feet gives 192 / 384 = 0.5, and a component at left 100 moves to
// 50.
void CAFloorplanModel::SetScale(const CAMeasure& drawing, const CAMeasure& represents, bool rescale) {
    const float oldDrawing = m_drawing.ConvertTo(drawing.unit);
    const float oldRepresents = m_represents.ConvertTo(represents.unit);
    const float factor = (oldRepresents / oldDrawing * 12.0f) / (represents.value / drawing.value * 12.0f);
    m_drawing = drawing;
    m_represents = represents;
    CAFloorSettings s = m_host->GetFloorSettings();
    s.drawingUnit = drawing.value;
    s.represents = represents.value;
    m_host->SetFloorSettings(s);
    // Without rescaling, neither the size nor any component is touched. Serialize relies on this
    // when it sets the scale before reading the components.
    if (!rescale) return;
    // Forced, because width, length and unit are unchanged here while their logical size is not.
    // Forcing also sets the grid spacing back to the unit's default.
    SetSizeAndUnit(s.width, s.length, s.unit, true);
    const bool usable = std::isfinite(factor) && factor > 0;
    for (dg::CODComponent* c : GetComponents()) {
        if (!usable) break;
        // Taken before scaling, since the new position is worked out from the old corner and not
        // from where Scale leaves the component.
        const dg::RectI r = c->GetBounds();
        c->Scale(factor, factor, 0, 0);
        c->MoveTo(dg::TruncToInt32(double(r.left) * factor), dg::TruncToInt32(double(r.top) * factor));
    }
    BroadcastAll(dg::kUpdateComponents);
    for (dg::CODComponent* c : GetComponents()) {
        if (auto* sym = dynamic_cast<dg::CODSymbolComponent*>(c))
            for (std::size_t i = 0; i < sym->GetLabelCount(); ++i) sym->GetLabel(i)->FitToText(*m_measurer);
    }
    BroadcastAll(dg::kUpdateComponents);
}

// The event stores the scale as two bare numbers, and the floor unit decides their meaning: inches
// to feet, or centimetres to metres. The fallback is therefore 1 inch : 16 feet or 1 cm : 2 m.
void CAFloorplanModel::ApplyScale(float drawing, float represents, bool rescale) {
    const bool metres = m_host->GetFloorSettings().unit == 1;
    // A zero, negative or non-number scale (a damaged file) would divide
    // by zero in every length; the defaults stand in for it.
    if (!Positive(drawing)) drawing = 1.0f;
    if (!Positive(represents)) represents = metres ? 2.0f : 16.0f;
    const CAMeasure d{drawing, metres ? CAMeasure::Centimetre : CAMeasure::Inch};
    const CAMeasure r{represents, metres ? CAMeasure::Metre : CAMeasure::Foot};
    SetScale(d, r, rescale);
}

void CAFloorplanModel::GetScale(CAMeasure& drawing, CAMeasure& represents) const {
    drawing = m_drawing;
    represents = m_represents;
}

// Real length over drawn length, both in the unit of the represented side: 16 feet over 1/12 foot
// is 192, and 2 m over 0.01 m is 200.
float CAFloorplanModel::GetScaleRatio() const {
    return m_represents.value / m_drawing.ConvertTo(m_represents.unit);
}

// Converts a floor length to logical units along one axis (0 horizontal, otherwise vertical). At 1
// inch : 16 feet and 96 pixels per inch, 100 feet are 1200 inches, one logical unit covers 192 /
// 96 = 2 inches, and the result is 600.
float CAFloorplanModel::ToLogical(float length, int axis) const {
    const bool metres = m_host->GetFloorSettings().unit == 1;
    const CAMeasure m{length, metres ? CAMeasure::Metre : CAMeasure::Foot};
    const float inches = m.ConvertTo(CAMeasure::Inch);
    const float perLogical = GetScaleRatio() / (axis == 0 ? m_ppiX : m_ppiY);
    return inches / perLogical;
}

void CAFloorplanModel::UpdateComponent(dg::CODComponent* component) {
    dg::UpdateHint hint;
    hint.code = dg::kUpdateComponent;
    hint.component = component;
    CODModel::Broadcast(hint);
}

void CAFloorplanModel::InvalidatePalettes() {
    // A copy of the list, so an observer that registers or leaves during the call doesn't disturb
    // the loop.
    const auto observers = GetObservers();
    for (dg::ModelObserver* o : observers)
        if (auto* owner = dynamic_cast<CAFloorplanPaletteOwner*>(o)) owner->InvalidatePalette();
}

// --- Seater components ---

void CAFloorplanModel::OnComponentListed(dg::CODComponent& component) {
    if (auto* seater = dynamic_cast<CASeaterComponent*>(&component)) IndexSeater(*seater);
}

void CAFloorplanModel::OnComponentUnlisted(dg::CODComponent& component) {
    // The component may be half destroyed: it is known by address and
    // serial only.
    UnindexSeater(component);
    // The two maps mirror each other, one keyed by serial and one by seater and serial, and must
    // be changed together. An entry left behind would keep a pointer to a component that is gone.
    auto it = m_unboundSeaterOf.find(component.GetSerial());
    if (it != m_unboundSeaterOf.end()) {
        m_unboundByDeletion.erase({it->second, it->first});
        m_unboundSeaterOf.erase(it);
    }
}

// Only notes that the ids may have changed; the next lookup reads them. The flag keeps a component
// from being queued twice. The cast holds because only seater components are ever put in the
// listing.
void CAFloorplanModel::OnPropertiesTouched(dg::CODComponent& component) {
    auto it = m_seaterListing.find(&component);
    if (it == m_seaterListing.end() || it->second.touched) return;
    it->second.touched = true;
    m_touched.push_back(static_cast<CASeaterComponent*>(&component));
}

void CAFloorplanModel::IndexTouchedSeaters() {
    std::vector<CASeaterComponent*> touched;
    // A queued pointer may be stale, so it is looked up by address before it is used. One that was
    // indexed again in the meantime has a fresh listing without the flag and is skipped.
    touched.swap(m_touched);
    // One that left the model since is no longer listed.
    for (CASeaterComponent* c : touched)
        if (auto it = m_seaterListing.find(c); it != m_seaterListing.end() && it->second.touched) IndexSeater(*c);
}

void CAFloorplanModel::IndexSeater(CASeaterComponent& component) {
    // Removes the old entry first, under the ids recorded when it was made, as the component's
    // present ids may already differ.
    UnindexSeater(component);
    const SeaterListing listing{component.GetSeaterId(), component.GetId()};
    m_seaterListing.emplace(&component, listing);
    m_bySeater[listing.seaterId].emplace(listing.componentId, &component);
}

void CAFloorplanModel::UnindexSeater(const dg::CODComponent& component) {
    auto it = m_seaterListing.find(&component);
    if (it == m_seaterListing.end()) return;
    auto bucket = m_bySeater.find(it->second.seaterId);
    if (bucket != m_bySeater.end()) {
        // Several entries can share a component id, so the right one is picked by address.
        auto [from, to] = bucket->second.equal_range(it->second.componentId);
        for (auto e = from; e != to; ++e)
            if (e->second == &component) {
                bucket->second.erase(e);
                break;
            }
        if (bucket->second.empty()) m_bySeater.erase(bucket);
    }
    m_seaterListing.erase(it);
}

void CAFloorplanModel::OnSeaterBindingChanged(CASeaterComponent& component) {
    if (m_seaterListing.count(&component)) IndexSeater(component);
}

std::vector<CASeaterComponent*> CAFloorplanModel::GetSeaterComponents() {
    // Brings the index up to date, then merges the buckets into one list in ascending component
    // id. The result is a separate vector, so callers may rebind seaters while they loop over it.
    IndexTouchedSeaters();
    std::vector<std::pair<std::uint32_t, CASeaterComponent*>> listed;
    listed.reserve(m_seaterListing.size());
    for (const auto& [seaterId, components] : m_bySeater)
        for (const auto& entry : components) listed.push_back(entry);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CASeaterComponent*> found;
    found.reserve(listed.size());
    for (const auto& entry : listed) found.push_back(entry.second);
    return found;
}

// Returns the components of a seater one at a time, by ascending component id. With a position,
// each call goes on after the last id: for components 12 and 30 it returns 12, then 30, then null,
// and stays at null because lastId is then the highest value. Without one, it returns the first
// match.
CASeaterComponent* CAFloorplanModel::FindSeaterComponent(std::int32_t seaterId, FindPosition* position) {
    FindPosition local;
    FindPosition& pos = position ? *position : local;
    IndexTouchedSeaters();
    auto bucket = m_bySeater.find(seaterId);
    if (bucket != m_bySeater.end()) {
        const auto& components = bucket->second;
        for (auto it = pos.started ? components.upper_bound(pos.lastId) : components.begin(); it != components.end();
             ++it) {
            // The listing follows every binding change; the binding itself
            // has the last word all the same.
            if (it->second->GetSeaterId() != seaterId) continue;
            pos.started = true;
            pos.lastId = it->first;
            return it->second;
        }
    }
    pos.started = true;
    pos.lastId = 0xFFFFFFFFu;
    return nullptr;
}

// The component passed in is the one that loses its seater, not the one found. The search may meet
// that component first, hence the second look from the same position. Unbound components (-1) may
// be as many as they like.
void CAFloorplanModel::UnbindDuplicateSeater(dg::CODComponent* component) {
    auto* seater = dynamic_cast<CASeaterComponent*>(component);
    if (!seater) return;
    const std::int32_t id = seater->GetSeaterId();
    if (id == -1) return;
    FindPosition pos;
    CASeaterComponent* found = FindSeaterComponent(id, &pos);
    if (found == seater) found = FindSeaterComponent(id, &pos);
    if (found && found != seater) seater->SetSeaterId(-1);
}

void CAFloorplanModel::OnComponentAdded(dg::CODComponent* component) {
    // Seater components inside an added group count as added too: no seater
    // may be shown twice.
    std::vector<CASeaterComponent*> inside;
    std::function<void(dg::CODComponent&)> walk = [&](dg::CODComponent& c) {
        if (auto* s = dynamic_cast<CASeaterComponent*>(&c); s && &c != component) inside.push_back(s);
        c.ForEachOwned(walk);
    };
    // Collects first and unbinds afterwards, so that nothing changes during the walk. When an
    // added group shows one seater twice, the first copy finds the second and is unbound; the
    // second then finds only itself and keeps the seater.
    walk(*component);
    UnbindDuplicateSeater(component);
    for (CASeaterComponent* s : inside) UnbindDuplicateSeater(s);
}

void CAFloorplanModel::ReplaceSeaterComponent(CASeaterComponent* component) {
    if (!component) return;
    // The corner is saved because applying the type rebuilds the component. The update is sent
    // before and after, so both the old and the new area are redrawn.
    const dg::RectI r = component->GetBounds();
    UpdateComponent(component);
    component->ApplySeaterType();
    component->MoveTo(r.left, r.top);
    // A top-level component is registered again in its place; one inside a
    // group keeps its place and is only redrawn.
    if (component->GetParent() == this) ReinsertComponent(component);
    UpdateComponent(component);
}

void CAFloorplanModel::BroadcastSeaterBinding(CASeaterComponent* component) {
    dg::UpdateHint hint;
    hint.code = kUpdateSeaterBinding;
    hint.component = component;
    CODModel::Broadcast(hint);
}

void CAFloorplanModel::ApplyPendingSeaterNotices() {
    std::vector<std::int32_t> pending;
    // The list is emptied before anything is unbound, so a nested call finds nothing left to
    // settle.
    pending.swap(m_pendingDeleted);
    for (std::int32_t id : pending) {
        if (m_host->HasSeater(id)) continue;  // moved, not deleted
        if (CASeaterComponent* c = FindSeaterComponent(id)) {
            const std::uint64_t serial = c->GetSerial();
            c->SetSeaterId(-1);
            // Remembered only while the component is still in the model; the
            // latest deletion that unbound it is the one undo can bring back.
            if (c->GetIndexingModel() != this) continue;
            // A component is remembered for one seater at most, so the older entry leaves both
            // maps before the new one goes in.
            if (auto old = m_unboundSeaterOf.find(serial); old != m_unboundSeaterOf.end()) {
                m_unboundByDeletion.erase({old->second, serial});
                m_unboundSeaterOf.erase(old);
            }
            m_unboundByDeletion.emplace(std::pair{id, serial}, c);
            m_unboundSeaterOf.emplace(serial, id);
        }
    }
}

// A move arrives as a deletion and then an insertion. Deleting seater 7 only queues it; if 7 is
// inserted next, the queue entry is dropped and the component was never unbound. Any other seater
// notice in between settles the queue, which unbinds the component, and a later insertion of 7
// binds it again from memory.
void CAFloorplanModel::OnSeaterChanged(int code, std::int32_t seaterId, int fieldId) {
    if (ModelChange::ClassOf(code) != ModelChange::kSeater) return;
    const int op = ModelChange::OperationOf(code);
    if (op == ModelChange::kInserted) {
        auto it = std::find(m_pendingDeleted.begin(), m_pendingDeleted.end(), seaterId);
        if (it != m_pendingDeleted.end()) {
            // The insertion that ends a move (or undoes a deletion at once):
            // the component stays bound.
            m_pendingDeleted.erase(it);
            return;
        }
        ApplyPendingSeaterNotices();
        // Undoing a deletion: the component that lost the seater gets it back
        // when it is still unbound and nothing else shows the seater.
        auto remembered = m_unboundByDeletion.lower_bound({seaterId, 0});
        if (remembered == m_unboundByDeletion.end() || remembered->first.first != seaterId) return;
        CASeaterComponent* c = remembered->second;
        // Forgotten before the test, so a memory is used once, even when the seater is already
        // shown elsewhere or the component has been bound to another.
        m_unboundSeaterOf.erase(remembered->first.second);
        m_unboundByDeletion.erase(remembered);
        if (!FindSeaterComponent(seaterId) && c->GetSeaterId() == -1) c->SetSeaterId(seaterId);
        return;
    }
    ApplyPendingSeaterNotices();
    CASeaterComponent* c = FindSeaterComponent(seaterId);
    if (!c) return;
    if (op == ModelChange::kChanged) {
        // A new name changes only the label. A new type can change shape and size, so the
        // component is rebuilt in place.
        if (fieldId == kFieldSeaterName) {
            c->UpdateLabel();
            UpdateComponent(c);
        } else if (fieldId == kFieldSeaterTypeId || fieldId == kFieldSeaterTypeName) {
            ReplaceSeaterComponent(c);
        }
    } else if (op == ModelChange::kDeleted) {
        // Settled later: a move sends this notice too, before it moves.
        if (std::find(m_pendingDeleted.begin(), m_pendingDeleted.end(), seaterId) == m_pendingDeleted.end())
            m_pendingDeleted.push_back(seaterId);
    }
}

void CAFloorplanModel::RefreshSeaterLabels() {
    ApplyPendingSeaterNotices();
    for (CASeaterComponent* c : GetSeaterComponents()) {
        c->UpdateLabel();
        UpdateComponent(c);
    }
}

void CAFloorplanModel::RefreshAllSeaterComponents() {
    ApplyPendingSeaterNotices();
    // Gathered into a separate list first, because ReplaceSeaterComponent puts each component back
    // into the very list being walked.
    std::vector<CASeaterComponent*> top;
    for (dg::CODComponent* c : GetComponents())
        if (auto* s = dynamic_cast<CASeaterComponent*>(c)) top.push_back(s);
    for (CASeaterComponent* s : top) ReplaceSeaterComponent(s);
}

// --- Storage ---

void CAFloorplanModel::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        // Settles deletions before writing, so a component whose seater has just been deleted is
        // stored unbound.
        ApplyPendingSeaterNotices();
        dg::ObjectArchive oa(ar);
        SerializeModel(oa);
        return;
    }
    // A refused section leaves the model as it was, scale included.
    const CAMeasure drawing = m_drawing, represents = m_represents;
    try {
        const CAFloorSettings s = m_host->GetFloorSettings();
        ApplyScale(s.drawingUnit, s.represents, false);
        dg::ObjectArchive oa(ar);
        SerializeModel(oa);
    } catch (...) {
        m_drawing = drawing;
        m_represents = represents;
        throw;
    }
    // What was pending concerned the plan just replaced.
    m_pendingDeleted.clear();
    // The size is derived from the event's settings and the scale just set, so it is worked out
    // after reading. Clearing the modified mark comes last, so that nothing done while loading
    // leaves the plan marked as changed.
    RecomputeSize();
    SetModified(false);
}
