#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/diagram/DgComponent.h"

namespace dg {

// Where symbols come from: the stored bytes of a symbol by id (one Symbol
// part without an outer tag, then 8 bytes that are not read). Returns false
// with the step that failed when there is no such symbol.
class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    virtual bool GetSymbolBytes(int id, std::vector<std::uint8_t>& bytes, std::string& failedStep) const = 0;
};

// A symbol: a group of drawn children with labels, ports and a centre port.
class CODSymbolComponent : public CODComponent {
public:
    CODSymbolComponent() = default;
    CODSymbolComponent(const CODSymbolComponent& other);

    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODSymbolComponent>(*this); }

    std::size_t GetLabelCount() const { return labels_.size(); }
    CODLabelComponent* GetLabel(std::size_t i) const { return i < labels_.size() ? labels_[i].get() : nullptr; }
    CODLabelComponent* AddLabel(std::unique_ptr<CODLabelComponent> label);
    // Takes the label out; null when there is no such label.
    std::unique_ptr<CODLabelComponent> RemoveLabel(std::size_t i);
    std::size_t GetPortCount() const { return ports_.size(); }
    CODPortComponent* GetPort(std::size_t i) const { return i < ports_.size() ? ports_[i].get() : nullptr; }
    void AddPort(std::unique_ptr<CODPortComponent> port);
    CODPortComponent* GetCentrePort() const { return centrePort_.get(); }
    void SetCentrePort(std::unique_ptr<CODPortComponent> port);

    void ForEachOwned(const std::function<void(CODComponent&)>& f) override;

    void Serialize(ObjectArchive& ar) override { SerializeSymbolPart(ar); }

    // Loads the symbol `id` from `source` into this component, replacing
    // its labels, ports, children, properties and transform (its id and
    // place in its parent stay). All or nothing: on any failure the
    // component is left as it was and false is returned.
    bool CreateFromResource(const SymbolSource& source, int id, std::string* failedStep = nullptr);
    // Reads the content from symbol bytes; all or nothing as above. Returns
    // the bytes left after the symbol through `trailing`.
    bool ReadSymbolBytes(const std::vector<std::uint8_t>& bytes, std::size_t* trailing = nullptr);
    // The symbol as resource bytes, with the 8 trailing bytes (its width
    // and height). The older form has no marker and no schema.
    std::vector<std::uint8_t> WriteSymbolBytes(bool olderForm = false) const;

protected:
    void SerializeSymbolPart(ObjectArchive& ar, bool olderForm = false);
    // Takes over everything but the id from `other`.
    void TakeContent(CODSymbolComponent& other);

    std::vector<std::unique_ptr<CODLabelComponent>> labels_;
    std::vector<std::unique_ptr<CODPortComponent>> ports_;
    std::unique_ptr<CODPortComponent> centrePort_;
};

}  // namespace dg
