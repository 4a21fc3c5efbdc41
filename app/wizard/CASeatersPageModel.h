#pragma once

// The Seaters page behind its widgets: the page's own copy of the event's
// seater types, the type being edited with the rules that tie its lengths to
// its shape, the list edits with their checks, and Apply. The event's first
// type ("Unknown", id 1) is never listed: row r is type r + 1.

#include <string>
#include <vector>

#include "app/wizard/CAListEditRules.h"
#include "model/CAEvent.h"

struct CAEventSheetContext;

class CASeatersPageModel {
public:
    // Seater type ids from here up (1 is the "Unknown" type's).
    static constexpr int kMinId = 2;
    // Ranges the page accepts.
    static constexpr int kMinSeats = 1, kMaxSeats = 100000;
    static constexpr double kMinSize = 0.1, kMaxLength = 100000, kMinSpace = 0;
    // Lengths multiply by these when the floor unit changes.
    static constexpr double kMetresToFeet = 3.28084, kFeetToMetres = 0.3048;
    // "Feet"; the unit's name is this plus the unit.
    static constexpr int kFirstUnitNameId = 760;

    static const std::vector<std::string>& ShapeItems();

    // Clears the context's floor-unit flag: it tells of this sheet's Floor
    // Plan page only.
    CASeatersPageModel(const CAEvent& event, CAEventSheetContext& context);

    int GetRowCount() const { return m_types.GetSize() - 1; }
    const CASeaterType& GetRowType(int row) const { return m_types[row + 1]; }

    // The type the edit fields show; a new one starts in the floor's unit.
    CASeaterType m_buffer;
    int GetSelected() const { return m_selected; }
    void SelectRow(int row);

    // The buffer's dependent lengths follow the shape: Y is X for circles
    // and squares, and the left, back and right spaces are the front space
    // for circles and ovals.
    void ApplyShapeRules();
    // A shape picked in the Type combo: its usual seats and size, then the
    // shape rules.
    void ChangeShape(std::int32_t shape);

    bool IsSeatsEnabled() const;
    bool IsSizeYEnabled() const { return m_buffer.HasSeparateHeight(); }
    bool AreSideSpacesEnabled() const { return !m_buffer.HasUniformSpace(); }
    std::string GetUnitName() const;

    bool CanInsert() const { return !m_buffer.m_name.empty(); }
    bool CanUpdate() const { return !m_buffer.m_name.empty() && m_selected >= 0; }
    bool CanDelete() const { return m_selected >= 0 && GetRowCount() >= 2; }
    bool CanMoveUp() const { return m_selected > 0; }
    bool CanMoveDown() const { return m_selected >= 0 && m_selected < GetRowCount() - 1; }

    // As on the Meals page: checked where they store the buffer, each
    // returns the row selected afterwards.
    int Insert();
    int Update();
    int Delete();
    int MoveUp() { return Move(-1); }
    int MoveDown() { return Move(1); }

    // Whether the types differ from the event's. With `store`: after a
    // change of the floor unit (the context's flag, which is cleared) every
    // type not yet in the new unit is converted into it; then, when the types
    // changed or were converted, they replace the event's, every seater on
    // the floor plan is redrawn from its type, the palettes repainted and the
    // seater-type columns told to redraw.
    bool Apply(CAEventSheetContext& context, bool store);

private:
    int Move(int delta);
    CAListEditRules::EntryList<CASeaterType> List() { return {m_types, 1}; }

    CASeaterTypeArray m_types;
    int m_selected = -1;
};
