#include "platform/core/diagram/DgModel.h"

#include <algorithm>
#include <unordered_set>

namespace dg {

void PageSettings::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteUInt32(2);
        ar.WriteUInt32(static_cast<std::uint32_t>(devNames.size()));
        ar.WriteRaw(devNames.data(), devNames.size());
        ar.WriteUInt16(dmSize);
        ar.WriteUInt16(dmDriverExtra);
        ar.WriteRaw(devMode.data(), devMode.size());
        ar.WriteUInt32(flags);
        ar.WriteInt32(paperWidth);
        ar.WriteInt32(paperHeight);
        for (std::int32_t v : minMargins) ar.WriteInt32(v);
        for (std::int32_t v : margins) ar.WriteInt32(v);
        return;
    }
    const std::uint32_t schema = ar.ReadUInt32();
    if (schema > 2) ThrowBadSchema("newer schema of page settings");
    const std::uint32_t n = ReadBoundedCount(ar, 1);
    devNames.resize(n);
    ar.ReadRaw(devNames.data(), n);
    if (schema >= 2) {
        dmSize = ar.ReadUInt16();
        dmDriverExtra = ar.ReadUInt16();
        const std::size_t len = std::size_t(dmSize) + dmDriverExtra;
        if (len > ar.Remaining()) ThrowBadCount("printer settings");
        devMode.resize(len);
        ar.ReadRaw(devMode.data(), len);
    } else {
        // The older form is a length and the raw block. The block names its
        // own sizes (at offsets 36 and 38); when they agree with the length
        // it is written back in the current form, otherwise the printer
        // choice is dropped.
        const std::uint32_t len = ReadBoundedCount(ar, 1);
        std::vector<std::uint8_t> raw(len);
        ar.ReadRaw(raw.data(), len);
        dmSize = dmDriverExtra = 0;
        devMode.clear();
        if (len >= 40) {
            const std::uint16_t size = static_cast<std::uint16_t>(raw[36] | raw[37] << 8);
            const std::uint16_t extra = static_cast<std::uint16_t>(raw[38] | raw[39] << 8);
            if (std::size_t(size) + extra == len) {
                dmSize = size;
                dmDriverExtra = extra;
                devMode = std::move(raw);
            }
        }
    }
    flags = ar.ReadUInt32();
    paperWidth = ar.ReadInt32();
    paperHeight = ar.ReadInt32();
    for (std::int32_t& v : minMargins) v = ar.ReadInt32();
    for (std::int32_t& v : margins) v = ar.ReadInt32();
}

std::vector<CODComponent*> CODModel::GetComponents() const {
    std::vector<CODComponent*> out;
    for (std::size_t i = 0; i < GetChildCount(); ++i) out.push_back(GetChild(i));
    return out;
}

void CODModel::ForEachComponentDeep(const std::function<void(CODComponent&)>& f) {
    std::function<void(CODComponent&)> walk = [&](CODComponent& c) {
        f(c);
        c.ForEachOwned(walk);
    };
    ForEachOwned(walk);
}

void CODModel::AssignIds(CODComponent& subtree) {
    std::unordered_set<std::uint32_t> used;
    std::uint32_t highest = 0;
    std::vector<CODComponent*> inSubtree;
    std::function<void(CODComponent&)> collect = [&](CODComponent& c) {
        inSubtree.push_back(&c);
        c.ForEachOwned(collect);
    };
    collect(subtree);
    std::unordered_set<const CODComponent*> mine(inSubtree.begin(), inSubtree.end());
    ForEachComponentDeep([&](CODComponent& c) {
        if (mine.count(&c)) return;
        used.insert(c.GetId());
        highest = std::max(highest, c.GetId());
    });
    for (CODComponent* c : inSubtree) highest = std::max(highest, c->GetId());
    for (CODComponent* c : inSubtree) {
        if (c->GetId() == 0 || !used.insert(c->GetId()).second) {
            // Ids run out only after four billion components; wrap to the
            // lowest free one then.
            std::uint32_t id = highest < 0xFFFFFFFFu ? highest + 1 : 1;
            while (used.count(id)) ++id;
            c->SetId(id);
            used.insert(id);
            highest = std::max(highest, id);
        }
    }
}

CODComponent* CODModel::InsertComponent(std::unique_ptr<CODComponent> c, int index) {
    if (!c) return nullptr;
    CODComponent* raw = c.get();
    const std::size_t at = index < 0 ? GetChildCount() : static_cast<std::size_t>(index);
    InsertChild(std::move(c), at);
    AssignIds(*raw);
    modified_ = true;
    OnComponentAdded(raw);
    return raw;
}

std::unique_ptr<CODComponent> CODModel::RemoveComponent(CODComponent* c) {
    const int i = IndexOfChild(c);
    if (i < 0) return nullptr;
    modified_ = true;
    return RemoveChild(static_cast<std::size_t>(i));
}

void CODModel::SetSize(std::int32_t width, std::int32_t height) {
    width_ = std::clamp(width, 0, kMaxSize);
    height_ = std::clamp(height, 0, kMaxSize);
    modified_ = true;
    UpdateHint hint;
    hint.code = kUpdateSize;
    Broadcast(hint);
}

void CODModel::AddObserver(ModelObserver* o) {
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void CODModel::RemoveObserver(ModelObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void CODModel::Broadcast(const UpdateHint& hint) {
    // Observers may come and go while they are told.
    const auto copy = observers_;
    for (ModelObserver* o : copy)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->OnModelUpdate(*this, hint);
}

void CODModel::BroadcastAll(int code) {
    UpdateHint hint;
    hint.code = code;
    hint.components = GetComponents();
    Broadcast(hint);
}

void CODModel::SerializeModel(ObjectArchive& ar) {
    bq::Archive& s = ar.Stream();
    if (ar.IsStoring()) {
        SerializeComponentPart(ar);
        s.WriteUInt32(3);
        page_.Serialize(s);
        ar.WriteObject(background_.get());
        return;
    }
    CODComponent part;
    part.Serialize(ar);
    const std::uint32_t schema = s.ReadUInt32();
    if (schema > 3) ThrowBadSchema("newer schema of the floor plan");
    PageSettings page;
    page.Serialize(s);
    std::shared_ptr<CODProperty> legacy;
    if (schema < 3) legacy = std::make_shared<CODDWordProperty>(kPropLegacyModelValue, s.ReadUInt32());
    auto background = ReadComponentAs<CODComponent>(ar, true, "background");

    // Everything is read: the model changes from here on.
    ClearChildren();
    id_ = part.GetId();
    props_ = part.Properties();
    if (legacy) props_.Add(legacy);
    transform_.reset();
    storedBounds_ = part.GetStoredBounds();
    page_ = std::move(page);
    background_ = std::move(background);
    while (part.GetChildCount()) InsertComponent(part.RemoveChild(0));
    modified_ = false;
}

}  // namespace dg
