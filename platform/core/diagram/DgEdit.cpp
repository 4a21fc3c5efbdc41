/*
 * Makes changes to a diagram model in such a way that applying an edit returns the edit that
 * undoes it, so undo and redo are the same call. Components are looked up by id on every Apply,
 * and those no longer found are passed over. GeometryEdit swaps snapshots, RemoveEdit and
 * RestoreEdit produce one another through stored bytes, OrderEdit sorts by a list of ids, and
 * CompositeEdit chains edits and rolls back if one fails. Observers hear of a removal before it
 * happens and of the other changes afterwards.
 */
#include "platform/core/diagram/DgEdit.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace dg {

namespace {

// Every component of a subtree, the root first, in the order the component
// owns them (children, labels, ports, the centre port).
void Walk(CODComponent& root, const std::function<void(CODComponent&)>& f) {
    // The fixed order matters: CaptureOne and Restore match nodes by their position in this walk
    // alone.
    f(root);
    root.ForEachOwned([&](CODComponent& c) { Walk(c, f); });
}

// Saves a search of the model for each item. The pointers hold only as long as the components stay
// in the model, so the map is built anew for each use. For a repeated id the first component wins,
// as in FindTopLevel.
std::unordered_map<std::uint32_t, CODComponent*> TopLevelById(const CODModel& model) {
    std::unordered_map<std::uint32_t, CODComponent*> map;
    map.reserve(model.GetComponentCount());
    for (std::size_t i = 0; i < model.GetComponentCount(); ++i) map.emplace(model.GetComponent(i)->GetId(), model.GetComponent(i));
    return map;
}

void BroadcastComponents(CODModel& model, int code, std::vector<CODComponent*> components) {
    // An edit that found nothing to change causes no repaint.
    if (components.empty()) return;
    UpdateHint hint;
    hint.code = code;
    hint.components = std::move(components);
    model.Broadcast(hint);
}

}  // namespace

// Looks at the top level only; a component inside a group is not found by its id.
CODComponent* FindTopLevel(const CODModel& model, std::uint32_t id) {
    for (std::size_t i = 0; i < model.GetComponentCount(); ++i)
        if (model.GetComponent(i)->GetId() == id) return model.GetComponent(i);
    return nullptr;
}

// --- GeometryEdit ---

GeometryEdit::Item GeometryEdit::CaptureOne(CODComponent& c) {
    Item item;
    item.id = c.GetId();
    Walk(c, [&](CODComponent& n) {
        Node node;
        // Stays empty for a node without a transform, so that restoring can tell this from an
        // identity transform.
        if (n.HasTransform()) node.transform = n.GetTransform();
        if (auto* p = dynamic_cast<CODPointComponent*>(&n)) node.vertices = p->vertices;
        item.nodes.push_back(std::move(node));
    });
    return item;
}

bool GeometryEdit::Restore(CODComponent& c, const Item& item) {
    std::vector<CODComponent*> nodes;
    Walk(c, [&](CODComponent& n) { nodes.push_back(&n); });
    // Both checks run over the whole subtree before anything is written, so a false result leaves
    // the component untouched rather than half restored.
    if (nodes.size() != item.nodes.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* p = dynamic_cast<CODPointComponent*>(nodes[i]);
        if (!p && !item.nodes[i].vertices.empty()) return false;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The optional is handed on as it is, so a node captured without a transform goes back to
        // having none.
        nodes[i]->SetTransform(item.nodes[i].transform);
        if (auto* p = dynamic_cast<CODPointComponent*>(nodes[i])) p->vertices = item.nodes[i].vertices;
    }
    return true;
}

std::unique_ptr<GeometryEdit> GeometryEdit::Capture(const std::vector<CODComponent*>& components) {
    auto edit = std::make_unique<GeometryEdit>();
    for (CODComponent* c : components)
        if (c) edit->items_.push_back(CaptureOne(*c));
    return edit;
}

// An exact comparison with a fresh capture. A component that has gone or has another number of
// nodes counts as a difference, and an edit without items matches.
bool GeometryEdit::Matches(CODModel& model) const {
    const auto byId = TopLevelById(model);
    for (const Item& item : items_) {
        auto it = byId.find(item.id);
        if (it == byId.end()) return false;
        const Item now = CaptureOne(*it->second);
        if (now.nodes.size() != item.nodes.size()) return false;
        for (std::size_t i = 0; i < now.nodes.size(); ++i)
            if (now.nodes[i].transform != item.nodes[i].transform || now.nodes[i].vertices != item.nodes[i].vertices)
                return false;
    }
    return true;
}

std::unique_ptr<Edit> GeometryEdit::Apply(CODModel& model) {
    const auto byId = TopLevelById(model);
    auto reverse = std::make_unique<GeometryEdit>();
    std::vector<CODComponent*> changed;
    for (const Item& item : items_) {
        auto it = byId.find(item.id);
        if (it == byId.end()) continue;
        // Captured before Restore overwrites it, but kept only if Restore succeeds, so the reverse
        // edit names just the components that really changed.
        Item before = CaptureOne(*it->second);
        if (!Restore(*it->second, item)) continue;
        reverse->items_.push_back(std::move(before));
        changed.push_back(it->second);
    }
    // Viewports repaint both where the components were and where they are.
    BroadcastComponents(model, kUpdateComponents, std::move(changed));
    return reverse;
}

// --- RemoveEdit and RestoreEdit ---

std::vector<std::uint8_t> RestoreEdit::Store(const CODComponent& c) {
    bq::Archive stream;
    ObjectArchive ar(stream);
    ar.WriteObject(&c);
    return stream.Buffer();
}

std::unique_ptr<CODComponent> RestoreEdit::Load(const std::vector<std::uint8_t>& bytes) {
    // Bytes that cannot be read give null, which lets Apply skip one entry and still bring back
    // the others.
    try {
        bq::Archive stream(bytes);
        ObjectArchive ar(stream);
        return ReadComponentAs<CODComponent>(ar, false, "component");
    } catch (const bq::ArchiveException&) {
        return nullptr;
    }
}

std::unique_ptr<Edit> RemoveEdit::Apply(CODModel& model) {
    std::vector<RestoreEdit::Entry> entries;
    std::vector<CODComponent*> going;
    for (std::uint32_t id : ids_) {
        CODComponent* c = FindTopLevel(model, id);
        // An id listed twice must not store and remove its component a second time.
        if (!c || std::find(going.begin(), going.end(), c) != going.end()) continue;
        going.push_back(c);
    }
    // An empty edit, not null: null would tell CompositeEdit that the change failed and make it
    // roll back.
    if (going.empty()) return std::make_unique<RestoreEdit>(std::move(entries));
    // Sent while the components are still in the model. The list is copied, since the steps below
    // need it again.
    BroadcastComponents(model, kUpdateRemoved, going);
    // Stored with their places before any of them goes, so that putting
    // them back in ascending order gives every one its old place.
    for (CODComponent* c : going) entries.push_back({model.IndexOfComponent(c), RestoreEdit::Store(*c)});
    // The ids may come in any order, but places only fit when filled from the bottom. With B and C
    // taken from A B C D E, inserting B at 1 and then C at 2 restores the order; C first would
    // give A B D C E.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    for (CODComponent* c : going) model.RemoveComponent(c);
    return std::make_unique<RestoreEdit>(std::move(entries));
}

std::unique_ptr<Edit> RestoreEdit::Apply(CODModel& model) {
    std::vector<std::uint32_t> ids;
    std::vector<CODComponent*> added;
    for (const Entry& e : entries_) {
        std::unique_ptr<CODComponent> c = Load(e.bytes);
        if (!c) continue;
        const int count = static_cast<int>(model.GetComponentCount());
        // A place beyond the present end, possible when the model has shrunk or an entry was
        // skipped, is passed as -1. The returned pointer is used from here on, as c has been moved
        // from.
        CODComponent* in = model.InsertComponent(std::move(c), e.index < 0 || e.index > count ? -1 : e.index);
        added.push_back(in);
    }
    // The add hook may have replaced a component's content; its id stays.
    for (CODComponent* c : added) ids.push_back(c->GetId());
    // The list is given away here, so the ids had to be collected first.
    BroadcastComponents(model, kUpdateInserted, std::move(added));
    return std::make_unique<RemoveEdit>(std::move(ids));
}

// --- OrderEdit ---

std::unique_ptr<OrderEdit> OrderEdit::Capture(const CODModel& model) {
    std::vector<std::uint32_t> ids;
    ids.reserve(model.GetComponentCount());
    for (std::size_t i = 0; i < model.GetComponentCount(); ++i) ids.push_back(model.GetComponent(i)->GetId());
    return std::make_unique<OrderEdit>(std::move(ids));
}

std::unique_ptr<Edit> OrderEdit::Apply(CODModel& model) {
    // Must come before the children are taken out, while the old order can still be read.
    auto reverse = Capture(model);
    std::unordered_map<std::uint32_t, std::size_t> rank;
    for (std::size_t i = 0; i < order_.size(); ++i) rank.emplace(order_[i], i);
    // Owns the components while the model is empty; nothing may look them up until they are
    // appended again.
    std::vector<std::unique_ptr<CODComponent>> all;
    while (model.GetChildCount()) all.push_back(model.RemoveChild(0));
    // Ids not in the list share a rank above all listed ones, and the stable sort keeps equal
    // ranks in their old order. The list 7, 3 turns 3, 5, 7, 9 into 7, 3, 5, 9.
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
        auto ra = rank.find(a->GetId()), rb = rank.find(b->GetId());
        const std::size_t ka = ra == rank.end() ? order_.size() : ra->second;
        const std::size_t kb = rb == rank.end() ? order_.size() : rb->second;
        return ka < kb;
    });
    for (auto& c : all) model.AppendChild(std::move(c));
    model.SetModified();
    model.BroadcastAll(kUpdateComponents);
    return reverse;
}

// --- CompositeEdit ---

std::unique_ptr<Edit> CompositeEdit::Apply(CODModel& model) {
    std::vector<std::unique_ptr<Edit>> reversed;
    // Each edit works on the model as the ones before it left it.
    for (auto& e : edits_) {
        auto r = e->Apply(model);
        // A failed edit leaves the model as it was, so only the earlier ones need reversing,
        // newest first.
        if (!r) {
            // Back out what was done so far, so that the model is as it was.
            for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) (*it)->Apply(model);
            return nullptr;
        }
        reversed.push_back(std::move(r));
    }
    auto reverse = std::make_unique<CompositeEdit>();
    // After A and then B, the reverse holds the undoing of B followed by that of A, since B may
    // build on what A did.
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) reverse->Add(std::move(*it));
    return reverse;
}

}  // namespace dg
