#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "floorplan/CAComponentPages.h"
#include "platform/core/diagram/DgEdit.h"
#include "platform/core/diagram/DgProperties.h"

class CAEvent;
class CAFloorplanModel;
class CASeaterComponent;

// String ids of the component property sheets and the Components dialog.
constexpr int kStrComponentsCaption = 22017;        // "Components"
constexpr int kStrPropertiesReadOnlyCaption = 22104;  // "Component Properties (Read-Only)"
constexpr int kStrPropertiesCaption = 22105;        // "Component Properties"

// The Seater page: the seater a seater component shows, picked from any
// seater sheet (optionally only among the seaters not yet on the floor
// plan), with the guests seated there.
class CAFloorplanSeaterPage {
public:
    // Whether the seater list leaves out seaters that have a component;
    // kept from one opening of the page to the next.
    static bool s_onlyUnplaced;

    struct Entry {
        std::string text;  // "name (id)"
        std::int32_t seaterId = -1;
    };

    CAFloorplanSeaterPage(CAEvent& event, CAFloorplanModel& model, CASeaterComponent& component, bool enabled);

    // Fills the sheet list and chooses the component's seater's sheet (the
    // first when it shows none), then the seaters and guests.
    void OnInitDialog();
    void FillSeaters();
    void FillGuests();
    // Selection changes of the seater list, the sheet list and the check.
    void OnSeaterChange(int index);
    void OnSheetChange(int index);
    void OnOnlyUnplaced(bool only);

    bool IsEnabled() const { return m_enabled; }
    std::int32_t GetChosenSeaterId() const { return m_chosenSeaterId; }
    int GetChosenItem() const { return m_chosenItem; }
    int GetChosenSheet() const { return m_chosenSheet; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool m) { m_modified = m; }
    const std::vector<std::string>& GetSheetNames() const { return m_sheetNames; }
    const std::vector<Entry>& GetSeaters() const { return m_seaters; }
    const std::vector<std::string>& GetGuests() const { return m_guests; }
    // The component's seater type's description ("Round (Circle, seats 8)").
    const std::string& GetTypeText() const { return m_typeText; }

private:
    CAEvent& m_event;
    CAFloorplanModel& m_model;
    bool m_enabled;
    std::int32_t m_chosenSeaterId = -1;
    int m_chosenItem = -1;
    int m_chosenSheet = 0;
    bool m_modified = false;
    std::string m_typeText;
    std::vector<std::string> m_sheetNames;
    std::vector<Entry> m_seaters;
    std::vector<std::string> m_guests;
};

// Line, fill and font as a property page edits them.
struct CALinePage {
    std::uint32_t colour = 0;
    bool transparent = false;
    std::uint32_t widthPoints = 0;
    std::uint32_t style = 0;  // 0 solid ... 4 dash-dot-dot
    bool operator==(const CALinePage&) const = default;
};
struct CAFillPage {
    std::uint32_t colour = 0x00FFFFFF;
    bool transparent = false;
    bool operator==(const CAFillPage&) const = default;
};
struct CAFontPage {
    std::string face = "Arial";
    std::uint32_t pointSize = 10;
    std::uint32_t colour = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const CAFontPage&) const = default;
};

CALinePage LinePageOf(const dg::CODLineProperties& p);
CAFillPage FillPageOf(const dg::CODFillProperties& p);
CAFontPage FontPageOf(const dg::CODFontProperties& p);
// The property objects with a page's values (other members as in `base`).
dg::CODLineProperties LineOf(const CALinePage& page, dg::CODLineProperties base = {});
dg::CODFillProperties FillOf(const CAFillPage& page, dg::CODFillProperties base = {});
dg::CODFontProperties FontOf(const CAFontPage& page, dg::CODFontProperties base = {});

// The properties sheet of a selection: a general page (the name and type
// of the first component) or, when the first component is a seater
// component, the Seater page in its place; then line, fill and font pages
// where the selection has such properties. OK and Apply make the changes
// of every page one undoable step.
class CAComponentPropertiesSheet {
public:
    // `selection`: the components edited, the first one first. The event is
    // needed for the Seater page.
    CAComponentPropertiesSheet(CAFloorplanModel& model, std::vector<dg::CODComponent*> selection, CAEvent* event);

    // 22105, or 22104 when the plan lets no property be changed.
    int GetCaptionId() const;
    bool IsReadOnly() const { return m_readOnly; }
    bool IsEmpty() const { return m_selection.empty(); }

    CAFloorplanSeaterPage* GetSeaterPage() { return m_seaterPage.get(); }
    // The general part: the first component's name (editable while only it
    // is edited) and its type.
    std::string name;
    std::string type;
    bool CanEditName() const { return m_canEditName; }

    // The pages present and their values.
    std::optional<CALinePage> line;
    std::optional<CAFillPage> fill;
    std::optional<CAFontPage> font;
    // The text of a text component (only it alone selected).
    std::optional<std::string> text;
    // Position and Size (one component alone), the edit rights (of the
    // first, changes made to all) and the label text (one symbol alone
    // that labels are given by hand; empty for none).
    std::optional<CAPositionPage> position;
    std::optional<CAEditRightsPage> rights;
    std::optional<std::string> label;

    // The change the pages make, as one edit; null when they make none.
    std::unique_ptr<dg::Edit> BuildChangeCommand() const;
    // After Apply: what is shown now counts as unchanged.
    void Rebase();

private:
    void Read();

    CAFloorplanModel& m_model;
    std::vector<std::uint32_t> m_selection;  // ids
    CAEvent* m_event;
    bool m_modelReadOnly = false;
    bool m_readOnly = false;
    bool m_canEditName = false;
    std::unique_ptr<CAFloorplanSeaterPage> m_seaterPage;
    // What the pages showed when they were filled.
    std::string m_name;
    std::optional<CALinePage> m_line;
    std::optional<CAFillPage> m_fill;
    std::optional<CAFontPage> m_font;
    std::optional<std::string> m_text;
    std::optional<CAPositionPage> m_position;
    std::optional<CAEditRightsPage> m_rights;
    std::optional<std::string> m_label;
};

// The Components dialog: the top-level components of the plan, bottom
// first, each named by its type and name.
class CAComponentsList {
public:
    explicit CAComponentsList(CAFloorplanModel& model) : m_model(model) { Refresh(); }
    void Refresh();
    const std::vector<std::string>& GetTexts() const { return m_texts; }
    // The components of the rows (rows of components gone are skipped).
    std::vector<dg::CODComponent*> ComponentsOf(const std::vector<int>& rows) const;

private:
    CAFloorplanModel& m_model;
    std::vector<std::uint32_t> m_ids;
    std::vector<std::string> m_texts;
};
