#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/diagram/DgComponent.h"
#include "platform/core/diagram/DgSymbol.h"

namespace dg {

class CODModel;

// Update codes the model broadcasts: 1 a set of components changed, 2 one
// component changed, 3 the model's size changed. Users of the kit add their
// own codes above these.
enum UpdateCode : int { kUpdateComponents = 1, kUpdateComponent = 2, kUpdateSize = 3 };

struct UpdateHint {
    int code = 0;
    CODComponent* component = nullptr;
    std::vector<CODComponent*> components;
};

// Something that shows a model (a viewport); told of every update
// synchronously.
class ModelObserver {
public:
    virtual ~ModelObserver() = default;
    virtual void OnModelUpdate(CODModel& model, const UpdateHint& hint) = 0;
};

// Print settings of the diagram. The printer's DEVNAMES and DEVMODE blocks
// are kept as the bytes they were read as and written back unchanged.
struct PageSettings {
    std::vector<std::uint8_t> devNames;
    std::uint16_t dmSize = 0;
    std::uint16_t dmDriverExtra = 0;
    std::vector<std::uint8_t> devMode;  // dmSize + dmDriverExtra bytes
    std::uint32_t flags = 4;            // 4: thousandths of an inch, 8: hundredths of a millimetre
    std::int32_t paperWidth = 8500;
    std::int32_t paperHeight = 11000;
    std::int32_t minMargins[4] = {0, 0, 0, 0};
    std::int32_t margins[4] = {500, 500, 500, 500};

    void Serialize(bq::Archive& ar);
};

// A diagram: the top-level components (its children, bottom first), its
// virtual size in logical units, its observers and modified flag, its page
// settings and the optional background component.
//
// The model keeps an index of every component it holds by id (children of
// children, labels and ports included), so that inserting, loading and
// finding a component cost a lookup rather than a walk over the model.
// A component is listed while it is in the model: it joins with whatever
// adds it (an insertion, a child added to a component already in the
// model) and leaves when it is taken out or destroyed.
class CODModel : public CODComponent {
public:
    CODModel();
    CODModel(const CODModel&) = delete;
    ~CODModel() override;

    // Top-level components in z-order.
    std::size_t GetComponentCount() const { return GetChildCount(); }
    CODComponent* GetComponent(std::size_t i) const { return GetChild(i); }
    int IndexOfComponent(const CODComponent* c) const { return IndexOfChild(c); }
    std::vector<CODComponent*> GetComponents() const;
    // Inserts at `index` (-1 or past the end: on top), gives the component
    // and everything in it ids that are unique in the model, then runs the
    // add hook. Returns the component.
    CODComponent* InsertComponent(std::unique_ptr<CODComponent> c, int index = -1);
    // Takes a top-level component out; null when it is not one.
    std::unique_ptr<CODComponent> RemoveComponent(CODComponent* c);
    void RemoveAllComponents() { ClearChildren(); }
    // For a top-level component whose content was replaced: what taking it
    // out and inserting it again at the same place does (fresh unique ids
    // for what it now holds, the add hook), without moving it in the
    // z-order.
    void ReinsertComponent(CODComponent* c);

    // The component with this id anywhere in the model; null when none.
    CODComponent* FindComponentById(std::uint32_t id) const;

    // The hook for every component added (insertion, paste, undo of a
    // deletion, each top-level component read from a file).
    virtual void OnComponentAdded(CODComponent* /*component*/) {}
    // Told of every component that joins or leaves the id index. A leaving
    // component may be in the middle of its destruction: only its address,
    // id and serial may be used.
    virtual void OnComponentListed(CODComponent& /*component*/) {}
    virtual void OnComponentUnlisted(CODComponent& /*component*/) {}
    // A listed component handed out its property list for changing.
    virtual void OnPropertiesTouched(CODComponent& /*component*/) {}

    // Calls f for every component in the model, depth first in z-order,
    // labels and ports included.
    void ForEachComponentDeep(const std::function<void(CODComponent&)>& f);

    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }
    // Sets the virtual size; broadcasts update 3 and marks the model modified.
    void SetSize(std::int32_t width, std::int32_t height);

    bool IsModified() const { return modified_; }
    void SetModified(bool m = true) { modified_ = m; }

    void AddObserver(ModelObserver* o);
    void RemoveObserver(ModelObserver* o);
    const std::vector<ModelObserver*>& GetObservers() const { return observers_; }
    void Broadcast(const UpdateHint& hint);
    void BroadcastAll(int code);

    PageSettings& GetPageSettings() { return page_; }
    const PageSettings& GetPageSettings() const { return page_; }
    CODComponent* GetBackground() const { return background_.get(); }
    RectI RectForStorage() const override { return {0, 0, width_, height_}; }

    // The floor-plan section: the model's Component part, the model schema
    // (3), the page settings and the background slot. Loading is all or
    // nothing: the section is read in full before the model changes, then
    // each top-level component goes in through InsertComponent (so the add
    // hook sees it), and the model counts as not modified.
    void SerializeModel(ObjectArchive& ar);

    // Longest side accepted for the virtual size.
    static constexpr std::int32_t kMaxSize = 10'000'000;

private:
    friend class CODComponent;
    // Lists a subtree that is not listed yet, giving each component an id
    // unique in the model where it has none or one already taken.
    void ListNewTree(CODComponent& subtree);
    // Lists (unlists) one component, or a component with everything it
    // holds.
    void List(CODComponent& c);
    void Unlist(CODComponent& c);
    void ListTree(CODComponent& c);
    void UnlistTree(CODComponent& c);

    // Components by id. Ids are handed out one after another, so most sit
    // in a plain array; ids far above the number of components (a file may
    // hold any) go to a hash map.
    class IdIndex {
    public:
        CODComponent* Find(std::uint32_t id) const;
        // Keeps the component already listed under the id, if any.
        void Add(std::uint32_t id, CODComponent* c);
        // Only when `c` is the one listed under the id.
        void Remove(std::uint32_t id, const CODComponent* c);

    private:
        std::vector<CODComponent*> dense_;
        std::unordered_map<std::uint32_t, CODComponent*> sparse_;
        std::size_t count_ = 0;
    };
    IdIndex byId_;
    // The highest id ever listed; new ids are taken above it.
    std::uint32_t highestId_ = 0;
    // Where the search for a free id goes on once the highest id is taken.
    std::uint32_t nextAfterWrap_ = 1;

protected:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool modified_ = false;
    std::vector<ModelObserver*> observers_;
    PageSettings page_;
    std::unique_ptr<CODComponent> background_;
};

}  // namespace dg
