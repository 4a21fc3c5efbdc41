#include "platform/core/diagram/DgModel.h"

#include <algorithm>
#include <unordered_set>

namespace dg {

void PageSettings::Serialize(bq::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteUInt32(2);
        ar.WriteUInt32(static_cast<std::uint32_t>(devNames.size()));
        ar.WriteRaw(devNames.data(), devNames.size());
        // The printer's mode is read by the length its two words give: a
        // block of any other length is left out (the printer is then chosen
        // again when printing) rather than written where it cannot be read.
        const bool devModeFits = devMode.size() == std::size_t{dmSize} + dmDriverExtra;
        ar.WriteUInt16(devModeFits ? dmSize : 0);
        ar.WriteUInt16(devModeFits ? dmDriverExtra : 0);
        if (devModeFits) ar.WriteRaw(devMode.data(), devMode.size());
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

CODComponent* CODModel::IdIndex::Find(std::uint32_t id) const {
    if (id < dense_.size()) return dense_[id];
    if (sparse_.empty()) return nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
}

void CODModel::IdIndex::Add(std::uint32_t id, CODComponent* c) {
    if (Find(id)) return;
    ++count_;
    // The array grows only for ids near the number of components, so a
    // stray huge id cannot make it huge.
    if (id >= dense_.size() && id < 4 * (count_ + 1024)) {
        dense_.resize(std::max<std::size_t>(std::size_t(id) + 1, 2 * dense_.size()), nullptr);
        // Ids listed before in the hash map may now belong in the array.
        for (auto it = sparse_.begin(); it != sparse_.end();) {
            if (it->first < dense_.size()) {
                dense_[it->first] = it->second;
                it = sparse_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (id < dense_.size()) dense_[id] = c;
    else sparse_.emplace(id, c);
}

void CODModel::IdIndex::Remove(std::uint32_t id, const CODComponent* c) {
    if (id < dense_.size()) {
        if (dense_[id] != c) return;
        dense_[id] = nullptr;
    } else {
        auto it = sparse_.find(id);
        if (it == sparse_.end() || it->second != c) return;
        sparse_.erase(it);
    }
    --count_;
}

CODModel::CODModel() { index_ = this; }

CODModel::~CODModel() {
    // The components leave the index while it is still whole.
    ClearChildren();
    background_.reset();
    index_ = nullptr;
}

void CODModel::List(CODComponent& c) {
    if (&c == this) return;
    c.index_ = this;
    // Ids are unique among what the model inserted; a clash with a child
    // added later keeps the first.
    if (c.id_ != 0) byId_.Add(c.id_, &c);
    highestId_ = std::max(highestId_, c.id_);
    OnComponentListed(c);
}

void CODModel::Unlist(CODComponent& c) {
    if (&c == this || c.index_ != this) return;
    byId_.Remove(c.id_, &c);
    c.index_ = nullptr;
    OnComponentUnlisted(c);
}

void CODModel::ListTree(CODComponent& c) {
    List(c);
    c.ForEachOwned([this](CODComponent& owned) { ListTree(owned); });
}

void CODModel::UnlistTree(CODComponent& c) {
    c.ForEachOwned([this](CODComponent& owned) { UnlistTree(owned); });
    Unlist(c);
}

CODComponent* CODModel::FindComponentById(std::uint32_t id) const {
    return byId_.Find(id);
}

void CODModel::ListNewTree(CODComponent& subtree) {
    // New ids are taken above every id the subtree brings, so that a later
    // component of the subtree keeps its own.
    std::uint32_t highest = highestId_;
    std::function<void(CODComponent&)> scan = [&](CODComponent& c) {
        highest = std::max(highest, c.id_);
        c.ForEachOwned(scan);
    };
    scan(subtree);
    // The index itself tells which ids are taken: each component is listed
    // as soon as it has its id.
    std::function<void(CODComponent&)> list = [&](CODComponent& c) {
        if (c.id_ == 0 || byId_.Find(c.id_)) {
            // Ids run out only after four billion components (or a file
            // claims the last one); they are then taken from the lowest free
            // one up, going on from the last one taken so.
            std::uint32_t id;
            if (highest < 0xFFFFFFFFu) {
                id = highest + 1;
                highest = id;
            } else {
                id = std::max<std::uint32_t>(nextAfterWrap_, 1);
                while (byId_.Find(id)) ++id;
                nextAfterWrap_ = id + 1;
            }
            c.id_ = id;
        }
        List(c);
        c.ForEachOwned(list);
    };
    list(subtree);
}

CODComponent* CODModel::InsertComponent(std::unique_ptr<CODComponent> c, int index) {
    if (!c) return nullptr;
    CODComponent* raw = c.get();
    if (raw->index_) raw->index_->UnlistTree(*raw);
    const std::size_t at = index < 0 ? children_.size() : std::min(static_cast<std::size_t>(index), children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    raw->parent_ = this;
    ListNewTree(*raw);
    modified_ = true;
    OnComponentAdded(raw);
    return raw;
}

void CODModel::ReinsertComponent(CODComponent* c) {
    if (!c || c->GetParent() != this) return;
    UnlistTree(*c);
    ListNewTree(*c);
    modified_ = true;
    OnComponentAdded(c);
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
    // All at once: taking them out one by one from the front would move the
    // rest each time.
    std::vector<std::unique_ptr<CODComponent>> read = std::move(part.children_);
    for (auto& c : read) InsertComponent(std::move(c));
    modified_ = false;
}

}  // namespace dg
