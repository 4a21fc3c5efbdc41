#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/diagram/DgModel.h"

namespace dg {

// Update codes of the edits below, beside the model's 1 to 3: components
// were put into the model (after the fact) or are about to be taken out of
// it (before the fact, so that observers can still read them).
enum EditUpdateCode : int { kUpdateInserted = 14, kUpdateRemoved = 15 };

// One change to a diagram that can be made again and again: applying it to
// the model makes the change and hands back the edit that reverses it.
// Edits name components by their ids, never by pointers, so that an edit
// still finds its components after others were taken out and put back.
class Edit {
public:
    virtual ~Edit() = default;
    // Makes the change; returns the edit that reverses it, null when the
    // change could not be made (the model is then as it was).
    virtual std::unique_ptr<Edit> Apply(CODModel& model) = 0;
};

// The geometry of whole components (their own transforms and those of
// everything inside them, and the vertices of their shapes and labels), so
// that moves, turns and resizes can be put back exactly. The structure of a
// component does not change under such edits; one whose structure did is
// left alone.
class GeometryEdit : public Edit {
public:
    // The geometry of the components as it is now.
    static std::unique_ptr<GeometryEdit> Capture(const std::vector<CODComponent*>& components);
    std::unique_ptr<Edit> Apply(CODModel& model) override;
    bool IsEmpty() const { return items_.empty(); }
    // Whether the components' geometry still is what was captured.
    bool Matches(CODModel& model) const;

private:
    struct Node {
        std::optional<Transform> transform;
        std::vector<PointI> vertices;
    };
    struct Item {
        std::uint32_t id = 0;
        std::vector<Node> nodes;
    };
    static Item CaptureOne(CODComponent& c);
    static bool Restore(CODComponent& c, const Item& item);
    std::vector<Item> items_;
};

// Takes top-level components out of the model; reversed by a RestoreEdit
// that holds their stored form.
class RemoveEdit : public Edit {
public:
    explicit RemoveEdit(std::vector<std::uint32_t> ids) : ids_(std::move(ids)) {}
    std::unique_ptr<Edit> Apply(CODModel& model) override;

private:
    std::vector<std::uint32_t> ids_;
};

// Puts components back into the model from their stored form, each at its
// place in the z-order; reversed by a RemoveEdit.
class RestoreEdit : public Edit {
public:
    struct Entry {
        int index = -1;
        std::vector<std::uint8_t> bytes;
    };
    // Entries in ascending z-order index.
    explicit RestoreEdit(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    std::unique_ptr<Edit> Apply(CODModel& model) override;

    // A component in its stored form (the class-tagged object), and back.
    static std::vector<std::uint8_t> Store(const CODComponent& c);
    static std::unique_ptr<CODComponent> Load(const std::vector<std::uint8_t>& bytes);

private:
    std::vector<Entry> entries_;
};

// Puts the top-level components into the order of the ids (bottom first);
// components the list does not name keep their order after them.
class OrderEdit : public Edit {
public:
    explicit OrderEdit(std::vector<std::uint32_t> order) : order_(std::move(order)) {}
    static std::unique_ptr<OrderEdit> Capture(const CODModel& model);
    std::unique_ptr<Edit> Apply(CODModel& model) override;

private:
    std::vector<std::uint32_t> order_;
};

// Several edits made as one, in order; reversed in the opposite order.
class CompositeEdit : public Edit {
public:
    void Add(std::unique_ptr<Edit> edit) {
        if (edit) edits_.push_back(std::move(edit));
    }
    bool IsEmpty() const { return edits_.empty(); }
    std::unique_ptr<Edit> Apply(CODModel& model) override;

private:
    std::vector<std::unique_ptr<Edit>> edits_;
};

// Where a controller hands each change it made: the edit that reverses it.
// `modelWasModified` is the model's own modified flag before the change; a
// recorder that keeps the change in an undo history may put it back, since
// the history then answers whether the document differs from its file.
class EditRecorder {
public:
    virtual ~EditRecorder() = default;
    virtual void Record(std::unique_ptr<Edit> reverse, bool modelWasModified) = 0;
};

// The top-level component with this id; null when there is none.
CODComponent* FindTopLevel(const CODModel& model, std::uint32_t id);

}  // namespace dg
