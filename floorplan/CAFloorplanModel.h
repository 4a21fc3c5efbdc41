#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "floorplan/CAFloorplanHost.h"
#include "floorplan/CAMeasure.h"
#include "platform/core/Archive.h"
#include "platform/core/diagram/DgModel.h"

class CASeaterComponent;

// Registers the floor plan's own stored classes (the seater component) with
// the diagram kit; safe to call more than once.
void RegisterFloorplanClasses();

// A viewport of the floor plan that also has a palette to repaint.
class CAFloorplanPaletteOwner {
public:
    virtual ~CAFloorplanPaletteOwner() = default;
    virtual void InvalidatePalette() = 0;
};

// The diagram model of an event's floor plan: every component laid out on
// the floor, the drawing scale, and the tie to the event's floor settings
// (which the event keeps; the model writes every change through to it and
// then tells its viewports by an update code).
class CAFloorplanModel : public dg::CODModel {
public:
    // Update codes of the floor plan, beside the kit's 1 to 3.
    enum : int { kUpdateFloorUnit = 10, kUpdateGrid = 11, kUpdateScale = 12 };
    // A seater component was given another seater (or none): which
    // seaters are on the plan changed without a component coming or going.
    static constexpr int kUpdateSeaterBinding = 13;

    // With no host the model keeps its own floor settings.
    explicit CAFloorplanModel(CAFloorplanHost* host = nullptr);
    ~CAFloorplanModel() override;

    CAFloorplanHost& GetHost() const { return *m_host; }
    void SetHost(CAFloorplanHost* host);

    // Where symbols are loaded from (the program's own set by default).
    void SetSymbolSource(const dg::SymbolSource* source);
    const dg::SymbolSource& GetSymbolSource() const { return *m_symbols; }
    // Measures label texts (an estimate by default; the user interface
    // installs one that knows its fonts).
    void SetTextMeasurer(const dg::TextMeasurer* measurer);
    const dg::TextMeasurer& GetTextMeasurer() const { return *m_measurer; }
    // The seater label option (0 none, 1 id, 2 name, 3 name and id). By
    // default read from the settings at each use.
    void SetSeatersLabelSource(std::function<int()> source) { m_labelMode = std::move(source); }
    int GetSeatersLabelMode() const;

    // The screen's logical pixels per inch (96 unless the interface says).
    void SetPixelsPerInch(float x, float y);

    // --- Floor settings ---
    void SetGridSettings(std::int32_t show, std::int32_t snap, std::int32_t angleSnap, float horizontal,
                         float vertical, std::uint32_t colour);
    void SetSizeAndUnit(float width, float length, std::int32_t unit, bool force);
    void SetScale(const CAMeasure& drawing, const CAMeasure& represents, bool rescale);
    void ApplyScale(float drawing, float represents, bool rescale);
    void GetScale(CAMeasure& drawing, CAMeasure& represents) const;
    float GetScaleRatio() const;
    // A floor length (in the floor unit) in logical units along X (0) or Y (1).
    float ToLogical(float length, int axis) const;

    void UpdateComponent(dg::CODComponent* component);
    void InvalidatePalettes();

    // --- Seater components ---
    // The seater notice of the application's change dispatch.
    void OnSeaterChanged(int code, std::int32_t seaterId, int fieldId);
    // Settles deletion notices: a seater deleted for good leaves its
    // component unbound; one that was only moved keeps it. Runs on the next
    // seater notice and before saving; the application also calls it when
    // a command has finished.
    void ApplyPendingSeaterNotices();

    void RefreshSeaterLabels();
    void RefreshAllSeaterComponents();
    void ReplaceSeaterComponent(CASeaterComponent* component);
    // Tells the viewports that a component's binding changed.
    void BroadcastSeaterBinding(CASeaterComponent* component);

    // A resumable walk over the seater components of the model that show a
    // seater, in the order of their component ids.
    struct FindPosition {
        bool started = false;
        std::uint32_t lastId = 0;
    };
    CASeaterComponent* FindSeaterComponent(std::int32_t seaterId, FindPosition* position = nullptr);
    // Every seater component of the model, in the order of their ids.
    std::vector<CASeaterComponent*> GetSeaterComponents();

    void OnComponentAdded(dg::CODComponent* component) override;
    void UnbindDuplicateSeater(dg::CODComponent* component);
    // Called by a seater component in the model whose binding changed.
    void OnSeaterBindingChanged(CASeaterComponent& component);

    // The floor-plan section of the event file. Loading applies the event's
    // scale first, then reads the section; afterwards the model size comes
    // from the event's floor and the model is not modified.
    void Serialize(bq::Archive& ar);
    // The model's own Component part, as the diagram kit stores any
    // component; kept visible beside the section above.
    using dg::CODModel::Serialize;

private:
    void OnComponentListed(dg::CODComponent& component) override;
    void OnComponentUnlisted(dg::CODComponent& component) override;
    void OnPropertiesTouched(dg::CODComponent& component) override;
    void IndexSeater(CASeaterComponent& component);
    void UnindexSeater(const dg::CODComponent& component);
    // Lists again the components whose properties were handed out.
    void IndexTouchedSeaters();

    void Broadcast(int code);
    void RecomputeSize();

    CAFloorplanHost* m_host;
    std::unique_ptr<CADetachedFloorplanHost> m_ownHost;
    const dg::SymbolSource* m_symbols;
    const dg::TextMeasurer* m_measurer;
    std::function<int()> m_labelMode;
    CAMeasure m_drawing{1.0f, CAMeasure::Inch};
    CAMeasure m_represents{16.0f, CAMeasure::Foot};
    float m_ppiX = 96.0f;
    float m_ppiY = 96.0f;
    // Seaters whose deletion notice came and is not settled yet.
    std::vector<std::int32_t> m_pendingDeleted;

    // The seater components of the model by the seater they show (-1
    // unbound), each under its component id; and what each is listed under.
    struct SeaterListing {
        std::int32_t seaterId;
        std::uint32_t componentId;
        bool touched = false;
    };
    std::map<std::int32_t, std::multimap<std::uint32_t, CASeaterComponent*>> m_bySeater;
    std::unordered_map<const dg::CODComponent*, SeaterListing> m_seaterListing;
    // Listed components whose property list was handed out since (the
    // binding may have changed behind the listing's back).
    std::vector<CASeaterComponent*> m_touched;

    // Components unbound because their seater was deleted, so that undoing
    // the deletion binds them again: by seater, then in the order they were
    // made, keyed by their serial (never handed out again, unlike a
    // component id). Forgotten when the component leaves the model.
    std::map<std::pair<std::int32_t, std::uint64_t>, CASeaterComponent*> m_unboundByDeletion;
    std::unordered_map<std::uint64_t, std::int32_t> m_unboundSeaterOf;
};
