/*
 * Gives a symbol deep copying, ownership of its labels and ports, and a binary form it can be
 * saved to and loaded from. Whatever enters the label, port or centre port members is adopted by
 * the symbol, so that its parts belong to it after adding, copying and loading. Loading goes from
 * a source's bytes into a temporary symbol, whose content is moved over after the whole read has
 * succeeded. Reading and writing share one method, whose two branches must keep the same field
 * order.
 */
#include "platform/core/diagram/DgSymbol.h"

namespace dg {

namespace {
std::unique_ptr<Persistent> MakeSymbol() { return std::make_unique<CODSymbolComponent>(); }
// Stands where the older form has its label count, so one read of the first word tells the two
// forms apart.
constexpr std::uint32_t kSymbolMarker = 0xFFFFFFFF;
}  // namespace

const ClassInfo CODSymbolComponent::kClass{"CODSymbolComponent", 2, ObjectKind::Component, &MakeSymbol};

CODSymbolComponent::CODSymbolComponent(const CODSymbolComponent& other) : CODComponent(other) {
    for (const auto& l : other.labels_) {
        auto copy = std::unique_ptr<CODLabelComponent>(static_cast<CODLabelComponent*>(l->Clone().release()));
        AdoptChild(*copy);
        labels_.push_back(std::move(copy));
    }
    for (const auto& p : other.ports_) {
        auto copy = std::unique_ptr<CODPortComponent>(static_cast<CODPortComponent*>(p->Clone().release()));
        AdoptChild(*copy);
        ports_.push_back(std::move(copy));
    }
    if (other.centrePort_) {
        centrePort_.reset(static_cast<CODPortComponent*>(other.centrePort_->Clone().release()));
        AdoptChild(*centrePort_);
    }
}

CODLabelComponent* CODSymbolComponent::AddLabel(std::unique_ptr<CODLabelComponent> label) {
    AdoptChild(*label);
    labels_.push_back(std::move(label));
    return labels_.back().get();
}

std::unique_ptr<CODLabelComponent> CODSymbolComponent::RemoveLabel(std::size_t i) {
    if (i >= labels_.size()) return nullptr;
    // Taken out of its slot before the erase, which would otherwise destroy the label with the
    // slot.
    std::unique_ptr<CODLabelComponent> label = std::move(labels_[i]);
    labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(i));
    DisownChild(*label);
    return label;
}

void CODSymbolComponent::AddPort(std::unique_ptr<CODPortComponent> port) {
    AdoptChild(*port);
    ports_.push_back(std::move(port));
}

void CODSymbolComponent::SetCentrePort(std::unique_ptr<CODPortComponent> port) {
    if (port) AdoptChild(*port);
    centrePort_ = std::move(port);
}

void CODSymbolComponent::ForEachOwned(const std::function<void(CODComponent&)>& f) {
    CODComponent::ForEachOwned(f);
    for (auto& l : labels_) f(*l);
    for (auto& p : ports_) f(*p);
    if (centrePort_) f(*centrePort_);
}

void CODSymbolComponent::SerializeSymbolPart(ObjectArchive& ar, bool olderForm) {
    bq::Archive& s = ar.Stream();
    if (ar.IsStoring()) {
        if (!olderForm) {
            s.WriteUInt32(kSymbolMarker);
            s.WriteUInt32(2);
        }
        s.WriteUInt32(static_cast<std::uint32_t>(labels_.size()));
        for (const auto& l : labels_) ar.WriteObject(l.get());
        s.WriteUInt32(static_cast<std::uint32_t>(ports_.size()));
        for (const auto& p : ports_) ar.WriteObject(p.get());
        ar.WriteObject(centrePort_.get());
        s.WriteUInt32(0);  // connections
        SerializeComponentPart(ar);
        return;
    }
    // Old parts go before anything is read, so an exception further down leaves this symbol partly
    // filled. ReadSymbolBytes reads into a temporary for that reason.
    labels_.clear();
    ports_.clear();
    centrePort_.reset();
    std::uint32_t first = s.ReadUInt32();
    std::uint32_t labelCount;
    if (first == kSymbolMarker) {
        if (s.ReadUInt32() > 2) ThrowBadSchema("newer schema of symbol");
        labelCount = s.ReadUInt32();
    } else {
        labelCount = first;  // the older form has no marker and no schema
    }
    // Stops a damaged count before the loop: with 100 bytes left, at most 50 labels pass.
    if (labelCount > s.Remaining() / 2) ThrowBadCount("label count");
    for (std::uint32_t i = 0; i < labelCount; ++i)
        AddLabel(ReadComponentAs<CODLabelComponent>(ar, false, "label"));
    const std::uint32_t portCount = ReadBoundedCount(s, 2);
    for (std::uint32_t i = 0; i < portCount; ++i) AddPort(ReadComponentAs<CODPortComponent>(ar, false, "port"));
    SetCentrePort(ReadComponentAs<CODPortComponent>(ar, true, "centre port"));
    // Null entries are read and skipped here; the first real object ends the read with an
    // exception.
    const std::uint32_t connections = ReadBoundedCount(s, 2);
    for (std::uint32_t i = 0; i < connections; ++i)
        if (ar.ReadOwned(ObjectKind::Component)) ThrowBadClass("connections are not supported");
    SerializeComponentPart(ar);
}

// The moved parts were adopted by `other`, so each is adopted again here; otherwise it would still
// belong to a symbol that ReadSymbolBytes destroys on return.
void CODSymbolComponent::TakeContent(CODSymbolComponent& other) {
    children_ = std::move(other.children_);
    for (auto& c : children_) AdoptChild(*c);
    labels_ = std::move(other.labels_);
    for (auto& l : labels_) AdoptChild(*l);
    ports_ = std::move(other.ports_);
    for (auto& p : ports_) AdoptChild(*p);
    centrePort_ = std::move(other.centrePort_);
    if (centrePort_) AdoptChild(*centrePort_);
    props_ = other.props_;
    transform_ = other.transform_;
    storedBounds_ = other.storedBounds_;
}

bool CODSymbolComponent::ReadSymbolBytes(const std::vector<std::uint8_t>& bytes, std::size_t* trailing) {
    CODSymbolComponent temp;
    try {
        bq::Archive stream(bytes);
        ObjectArchive ar(stream);
        temp.SerializeSymbolPart(ar);
        if (trailing) *trailing = stream.Remaining();
    } catch (const bq::ArchiveException&) {
        // `temp` holds the half-read parts and is dropped here, while this component has not been
        // touched. Exceptions of other types pass through to the caller.
        return false;
    }
    TakeContent(temp);
    return true;
}

bool CODSymbolComponent::CreateFromResource(const SymbolSource& source, int id, std::string* failedStep) {
    std::vector<std::uint8_t> bytes;
    std::string step;
    if (!source.GetSymbolBytes(id, bytes, step)) {
        if (failedStep) *failedStep = step;
        return false;
    }
    if (!ReadSymbolBytes(bytes)) {
        if (failedStep) *failedStep = "Serialize()";
        return false;
    }
    return true;
}

std::vector<std::uint8_t> CODSymbolComponent::WriteSymbolBytes(bool olderForm) const {
    bq::Archive stream;
    ObjectArchive ar(stream);
    const_cast<CODSymbolComponent*>(this)->SerializeSymbolPart(ar, olderForm);
    // Two 4-byte values follow the symbol. ReadSymbolBytes does not read them and counts them as 8
    // bytes in `trailing`.
    const RectI r = GetBounds();
    stream.WriteInt32(static_cast<std::int32_t>(r.Width()));
    stream.WriteInt32(static_cast<std::int32_t>(r.Height()));
    return stream.Buffer();
}

}  // namespace dg
