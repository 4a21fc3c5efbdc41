#pragma once

// Undo units: each one knows how to reverse one change of the event model.
//
// A unit is built by the model operation that makes the change (before the
// change, or after it for insertions) and handed to the undo manager through
// RecordUndoUnit. CAUndoUnit::Do reverses the change by calling the model's
// own operations; since the manager is then undoing or redoing, those
// operations record the opposite unit, which becomes the redo (or undo) step.
//
// Units keep ids, never pointers to model items: the item a unit speaks of is
// looked up again in the current event when the unit runs.

#include <functional>
#include <memory>
#include <string>

#include "model/CAModelChange.h"

class CAIdObject;
class CASheet;

// The kind of item a unit speaks of; none for sheet units.
enum class CAItemClass
{
    None,
    Guest,
    Group,
    Seater,
};

// Opaque handle of a view window; null for none.
using CAViewHandle = void*;

// The views live outside the core. The application installs these so that a
// unit can remember the active view and show the item again after reversing
// it. Every hook may be left empty: there is then no active view, and showing
// an item does nothing (and never decides whether a reversal happens).
struct CAUndoViewHooks
{
    // The active view, null for none.
    std::function<CAViewHandle()> getActiveView;
    // The view kind of a view: 1 guests, 2 groups, 3 seaters, 6 floor plan,
    // 0 any other view.
    std::function<int(CAViewHandle view)> getViewKind;
    // Shows the item (null for none) in a view of the kind, preferring the
    // given window; returns the window that shows it, null when none could.
    std::function<CAViewHandle(int viewKind, CAIdObject* item, int fieldId, CAViewHandle window)> goToItem;
    // Shows (true) or restores (false) the wait cursor around Undo and Redo.
    std::function<void(bool wait)> waitCursor;
};

// The installed hooks (empty ones when none were installed).
const CAUndoViewHooks& GetUndoViewHooks();

void SetUndoViewHooks(CAUndoViewHooks hooks);
void ClearUndoViewHooks();

// Delete the copies units keep; defined where the item and sheet classes are
// complete.
struct CAItemCopyDeleter
{
    void operator()(CAIdObject* item) const;
};
struct CASheetCopyDeleter
{
    void operator()(CASheet* sheet) const;
};

class CAUndoUnit
{
public:
    // Item (or null for none) and the field whose value changes (-1 none).
    explicit CAUndoUnit(CAIdObject* item = nullptr, int fieldId = -1);
    virtual ~CAUndoUnit();

    CAUndoUnit(const CAUndoUnit&) = delete;
    CAUndoUnit& operator=(const CAUndoUnit&) = delete;

    // Reverses the change; true on success. The base reverses nothing.
    virtual bool Do();

    // The item in the current event by class and id; null for sheet units
    // and for an item that no longer exists.
    CAIdObject* FindItem() const;

    CAItemClass GetItemClass() const { return m_itemClass; }
    int GetItemId() const { return m_itemId; }
    int GetFieldId() const { return m_fieldId; }
    int GetViewKind() const { return m_viewKind; }
    CAViewHandle GetViewWindow() const { return m_viewWindow; }

    bool IsStepEnd() const { return m_stepEnd != 0; }
    void SetStepEnd(bool stepEnd) { m_stepEnd = stepEnd ? 1 : 0; }

protected:
    // Shows the unit's item in a view after the reversal (best effort); the
    // window that showed it replaces the remembered one.
    void ShowItem();
    // Shows `item` (which may be gone by now) and returns whether a view did.
    bool ShowItem(CAIdObject* item);
    void SetViewKind(int viewKind) { m_viewKind = viewKind; }

private:
    CAViewHandle m_viewWindow = nullptr;
    int m_viewKind = 1;
    CAItemClass m_itemClass = CAItemClass::None;
    int m_itemId = -1;
    int m_fieldId = -1;
    int m_stepEnd = 1;
};

// A field value of a guest, group or seater; built before the new value is
// stored. The reversal writes the previous text back through the item's
// field interface (so it is recorded and announced like any edit), then puts
// back the item's stored form as it was: whether the field had a stored text
// at all, and the meal or seater type id a meal or type field write sets.
class CAChangeFieldValueUndoUnit : public CAUndoUnit
{
public:
    CAChangeFieldValueUndoUnit(CAIdObject* item, int fieldId);
    bool Do() override;

    const std::string& GetPreviousText() const { return m_previousText; }

private:
    std::string m_previousText;
    // The key the write stores under, and what that key held.
    int m_storedKey = -1;
    bool m_hadStored = false;
    std::string m_storedText;
    // The guest's meal id or the seater's type id before the write.
    int m_previousLinkId = -1;
};

// An inserted guest, group or seater; built after the item is in the model.
class CAInsertUndoUnit : public CAUndoUnit
{
public:
    explicit CAInsertUndoUnit(CAIdObject* item);
    bool Do() override;
};

// A deleted guest, group or seater; built before the item is removed. Keeps a
// copy of the item and every place it held.
class CADeleteUndoUnit : public CAUndoUnit
{
public:
    explicit CADeleteUndoUnit(CAIdObject* item);
    ~CADeleteUndoUnit() override;
    bool Do() override;

    const CAIdObject* GetCopy() const { return m_copy.get(); }
    int GetSheetIndex() const { return m_sheetIndex; }
    int GetSheetPosition() const { return m_sheetPosition; }
    int GetGroupPosition() const { return m_groupPosition; }
    int GetSeatIndex() const { return m_seatIndex; }

private:
    std::unique_ptr<CAIdObject, CAItemCopyDeleter> m_copy;
    int m_sheetIndex = -1;
    int m_sheetPosition = -1;
    int m_groupPosition = -1;
    int m_seatIndex = -1;
    // The group or seater was the unassigned item of its sheet.
    bool m_wasSheetDefault = false;
};

// A guest, group or seater that changes place; built before the move.
class CAMoveUndoUnit : public CAUndoUnit
{
public:
    // Where a guest stands before its move, as the move has worked it out.
    struct GuestPlaces
    {
        int sheetIndex;
        int sheetPosition;
        int groupId;
        int groupPosition;
        int seaterId;
        int seatIndex;
    };

    // Looks the item's places up in the current event.
    explicit CAMoveUndoUnit(CAIdObject* item);
    // A guest's unit with the places given; they must be the ones the first
    // form would look up.
    CAMoveUndoUnit(CAIdObject* guest, const GuestPlaces& places);
    bool Do() override;

    int GetSheetIndex() const { return m_sheetIndex; }
    int GetSheetPosition() const { return m_sheetPosition; }
    int GetGroupId() const { return m_groupId; }
    int GetGroupPosition() const { return m_groupPosition; }
    int GetSeaterId() const { return m_seaterId; }
    int GetSeatIndex() const { return m_seatIndex; }

private:
    int m_sheetIndex = -1;
    int m_sheetPosition = -1;
    int m_groupId = -1;
    int m_groupPosition = -1;
    int m_seaterId = -1;
    int m_seatIndex = -1;
};

// A sheet renamed (0x100), inserted (0x101), deleted (0x102) or moved (0x103)
// in the sheet list of a view kind (1 guests, 2 groups, 3 seaters). Built
// before the sheet changes: a rename keeps the current name, a delete a copy
// of the sheet as it is now, a move the other index.
class CASheetUndoUnit : public CAUndoUnit
{
public:
    static constexpr int kRename = ModelChange::kSheet | ModelChange::kChanged;
    static constexpr int kInsert = ModelChange::kSheet | ModelChange::kInserted;
    static constexpr int kDelete = ModelChange::kSheet | ModelChange::kDeleted;
    static constexpr int kMove = ModelChange::kSheet | ModelChange::kMoved;

    CASheetUndoUnit(int viewKind, int sheetIndex, int operation, int otherIndex = -1);
    ~CASheetUndoUnit() override;
    bool Do() override;

    int GetSheetIndex() const { return m_sheetIndex; }
    int GetOperation() const { return m_operation; }
    int GetOtherIndex() const { return m_otherIndex; }
    const std::string& GetPreviousName() const { return m_previousName; }
    const CASheet* GetSheetCopy() const { return m_sheetCopy.get(); }

private:
    int m_sheetIndex;
    int m_operation;
    std::string m_previousName;
    int m_otherIndex;
    std::unique_ptr<CASheet, CASheetCopyDeleter> m_sheetCopy;
};
