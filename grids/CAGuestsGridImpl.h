#pragma once

// The binding of one grid to the event model: the guests, groups or seaters
// of a sheet, or the guests of one group or seater in a grid nested in a row
// of a groups or seaters grid. It decides which row shows which item and
// which column which field, supplies each cell's value and style from the
// model when the grid draws it, sends every edited value back through the
// item's field interface, and follows the model's change notices.
//
// The grid keeps no copy of the model: the only value it stores per row is
// the item's id in the ID cell; every other cell is asked for when drawn.
//
// Layout by view kind (item i is the 0-based position in the sheet, or in
// the parent's member or seat list):
//
//   kind 1 (guests): item i in row i + 1; ID column 1; field j in column
//     j + 1; the header is row 0.
//   kinds 2, 3 (groups, seaters): a two-level grid; item i in row 2i + 3
//     with its companion row 2i + 4 below, which holds the nested grid of
//     the item's guests; column 1 is the expander, the ID column 2, field j
//     in column j + 2, then a filler column; the header is row 1; row 3 is
//     the sheet's unassigned group or seater.
//   kinds 4, 5 (guests of a group, of a seater): rows as kinds 2 and 3, with
//     empty companion rows; the expander column is hidden.

#include <functional>
#include <memory>
#include <string>

#include "grids/CAGridNotices.h"
#include "platform/core/grid/GridCore.h"

class CAClipboardOffer;
class CAEvent;
class CAField;
class CAGridProgress;
class CAOleDataObject;
class CAOleDataSource;
class CAGroup;
class CAGuest;
class CAIdObject;
class CASeater;

class CAGuestsGridImpl : public bq::GridHooks, public CAGridNoticeTarget
{
public:
    // Current-cell flags the binding uses: moving to a cell, and setting it
    // again so that an open editor takes a changed column style.
    static constexpr unsigned kMoveFlags = bq::kGridScrollInView;
    static constexpr unsigned kRefreshFlags = bq::kGridScrollInView | bq::kGridRefreshEditor;
    // Colour of the unassigned group's or seater's row.
    static constexpr std::uint32_t kUnassignedTextColour = 0x808080;
    // Width of the expander column of a groups or seaters grid.
    static constexpr int kExpanderWidth = 20;
    // Width of the row headers, in characters.
    static constexpr int kRowHeaderChars = 5;

    CAGuestsGridImpl() = default;
    ~CAGuestsGridImpl() override;
    CAGuestsGridImpl(const CAGuestsGridImpl&) = delete;
    CAGuestsGridImpl& operator=(const CAGuestsGridImpl&) = delete;

    // Binds the grid (not owned) for a view kind 1-5. Redrawing stays
    // locked until InitGrid has loaded the grid.
    void Attach(bq::GridCore* grid, int kind);
    bq::GridCore* GetGrid() const { return m_grid; }
    int GetViewKind() const override { return m_kind; }
    // The binding of a grid; null for a grid bound to nothing.
    static CAGuestsGridImpl* GetImpl(const bq::GridCore* grid);

    // The sheet a list grid shows: the index of the sheet tab of its view.
    // Until a frame hands a source over, the index given here holds.
    void SetSheetIndex(int sheetIndex) { m_sheetIndex = sheetIndex; }
    void SetSheetIndexSource(std::function<int()> source) { m_sheetIndexSource = std::move(source); }
    // The grid's sheet; a nested grid takes its parent's.
    int GetSheetIndex() const;

    // --- Row and column mapping ---

    int GetRowStep() const { return m_kind == 1 ? 1 : 2; }
    int GetHeaderRow() const { return m_kind == 1 ? 0 : 1; }
    int GetFirstDataRow() const { return m_kind == 1 ? 1 : 3; }
    // Rows above it cannot be moved or dropped on: the unassigned item.
    int GetFirstMovableRow() const;
    int GetIdCol() const { return m_kind == 1 ? 1 : 2; }
    // The first column that shows a field other than the id.
    int GetFirstFieldCol() const { return GetIdCol() + 1; }
    // Grid row of 1-based item number n (0: the header row).
    int GetGridRow(int n) const;
    // Grid column of field index j, and back.
    int GetGridCol(int fieldIndex) const;
    int GetFieldIndex(int col) const;
    // 0-based item index of a row (a companion row gives its item's); -1
    // above the first data row.
    int GetItemIndex(int row) const;
    // The rows and columns the model gives the grid.
    int GetRowCount() const;
    int GetColCount() const;
    // Number of items of a groups or seaters grid's sheet; 0 for the other
    // kinds.
    int GetSheetItemCount() const;

    // The id in the ID cell of the row's item; -1 above the first data row.
    int GetRowItemId(int row) const;
    // Field id of a column's list entry; -1 for a column without one.
    int GetColFieldId(int col) const;
    CAGuest* GetRowGuest(int row) const;
    CAGroup* GetRowGroup(int row) const;
    CASeater* GetRowSeater(int row) const;
    // The item a row shows, by the grid's kind.
    CAIdObject* GetRowItem(int row) const;
    CAField* GetColField(int col) const;
    // Column of the first listed field shown in this kind (skipping
    // read-only fields for the editable one); -1 when none.
    int GetFirstVisibleCol() const;
    int GetFirstEditableCol() const;

    // --- Nested grids ---

    // Kinds 4 and 5: the group or seater whose guests the grid lists.
    int GetParentId() const;
    CAGroup* GetParentGroup() const;
    CASeater* GetParentSeater() const;
    // The item row in the parent grid that holds this nested grid; -1 for a
    // grid that is not nested.
    int GetParentRow() const;
    // The binding of the grid that owns this one (itself for a list grid).
    CAGuestsGridImpl* GetOwnerImpl();
    // The nested grid of an item row of a groups or seaters grid, made and
    // loaded when it does not exist yet; null for other kinds and rows.
    bq::GridCore* GetChildGrid(int row);
    CAGuestsGridImpl* GetChildImpl(int row);
    // The same without making it: null when it does not exist.
    CAGuestsGridImpl* FindChildImpl(int row) const;

    // --- Cells and loading ---

    // Fills a model cell's style; false when the cell is not a model cell.
    bool GetCellStyle(int row, int col, bq::GridStyle& style) const;
    // What happens to a style stored into a cell: Default lets the grid
    // store it (headers, row headers, expander and ID cells), Handled means
    // it was sent to the model or dropped, Refused that the model's field
    // cannot take the value (the pending error says why).
    bq::GridStoreResult StoreCell(int row, int col, const bq::GridStyle& style, int type);
    void SetColumnHeader(int row, int col, const CAField& field, int kind);
    // The row's header cell cannot be edited.
    void ProtectRowHeader(int row);
    // Builds the column style of a field from its type and flags and keeps
    // it with the field (for every grid).
    static void ApplyFieldStyle(const CAField& field);
    // The column style of a field (built when it has none yet).
    static const bq::GridStyle& GetFieldStyle(const CAField& field);
    // Whether a field can hold the text as its value: integer fields take a
    // decimal whole number, currency fields a number, both may be empty.
    // False with the pending error set.
    static bool CheckFieldValue(const CAField& field, const std::string& text);

    // The initial load: rows, columns, ID cells and the current cell, with
    // redrawing locked, then the whole grid drawn once.
    void InitGrid();
    void Reload();
    // Stores the pending edit of the current cell (and of the nested grid in
    // the current row); false when it was refused and its editor stays open.
    bool CommitEdit();
    // After rows were removed: a current cell past the last row moves up by
    // one item, or goes when no item is left.
    void KeepCurrentCellInRange();

    // --- What the user does with the whole grid ---

    // The kind the grid's current cell stands in: a groups or seaters grid
    // whose current cell is in a companion row stands in the guest grid
    // nested there (4, 5); otherwise the grid's own kind.
    int GetActiveKind() const;
    // Selects the whole table with the current cell on the header column of
    // the first header row.
    void SelectAllCells();
    // The top-left header cell of a groups, seaters or nested grid (row 1,
    // column 0): a click there selects the whole table, or clears the
    // selection when the table was selected.
    bool IsHeaderCorner(int row, int col) const;
    void ClickHeaderCorner();
    // Expands or collapses the item of a row of a groups or seaters grid,
    // or every item of the sheet; each first stores the pending edit and
    // does nothing when that is refused (false).
    bool ExpandRow(int row, bool expand);
    bool ExpandAll(bool expand);

    // --- Editing rows and cells (CAGuestsGridEdit.cpp) ---
    //
    // Each asks the model to make the change, as one undo step, and the
    // grid follows through the change notices. The commands store the
    // pending edit first and do nothing (false) when it is refused; the
    // moves by dragging do not.

    // A new guest right after the current one: in the list of a guests
    // grid, or as a member (seated guest) of the current row's group
    // (seater), right after the current guest of its nested grid. The
    // current cell goes to the new guest.
    bool InsertGuest();
    // Groups and seaters grids: a new group (seater) right after the
    // current one (after the last without a current cell), never before the
    // unassigned one.
    bool InsertGroup();
    bool InsertSeater();
    // A new sheet of the grid's kind after the grid's own; its index, or -1
    // when nothing was inserted.
    int InsertSheet();
    // Deletes the items of the whole rows selected (never a sheet's
    // unassigned group or seater; from a nested grid the guests leave the
    // event), or else clears the writable field cells of the selection or
    // of the current cell. With the current cell in a nested grid, that
    // grid does it.
    bool DeleteSelection();
    // Whether DeleteSelection would change anything: a deletable item among
    // the whole rows selected, or a cell it would clear.
    bool CanDeleteSelection() const;
    // Moves the items of rows from..to (in steps of items) before row
    // `dest`, in their order; never above the first movable row, and never
    // the unassigned item.
    void MoveRows(int from, int to, int dest);
    // Columns right of the ID column can be dragged, and dropped before a
    // column right of it outside their own.
    bool CanStartColumnDrag(int col) const;
    bool CanDropColumns(int from, int to, int dest) const;
    // Moves the fields of columns from..to before column `dest`, in their
    // order, in the kind's column list. Column moves are not undoable.
    void MoveColumns(int from, int to, int dest);
    // Undoes (redoes) the last step through `reverse` (the program's own
    // Undo or Redo, which answers whether this grid is still there) after
    // storing the pending edit; a current cell left in a nested grid whose
    // group or seater changed goes to its item's row.
    bool Undo(const std::function<bool()>& reverse);
    bool Redo(const std::function<bool()>& reverse);

    bool CanStartRowDrag(const bq::GridCore& grid, int row) override;
    bool CanDropRows(const bq::GridCore& grid, int from, int to, int dest) override;
    // Rows dropped above the first movable row land just below the
    // unassigned item.
    int AdjustDropRow(const bq::GridCore& grid, int dest) override;
    void MoveRows(bq::GridCore& grid, int from, int to, int dest) override;
    bool CanStartColumnDrag(const bq::GridCore& grid, int col) override;
    bool CanDropColumns(const bq::GridCore& grid, int from, int to, int dest) override;
    void MoveColumns(bq::GridCore& grid, int from, int to, int dest) override;

    // --- Clipboard and drag and drop (CAGuestsGridClipboard.cpp) ---

    // What a paste of item copies came to.
    enum class PasteOutcome {
        Text,     // the data holds no items: its text is to be pasted
        Refused,  // items of a class this grid does not take: nothing done
        Failed,   // the data is damaged or too large (pending error set)
        Pasted,
    };

    // The grid Copy, Cut and Paste act in: in a groups or seaters grid whose
    // current cell lies in a companion row, the guest grid nested there.
    CAGuestsGridImpl* GetClipboardImpl();
    // Clones of the items of the selected whole rows, then the text of the
    // selection. False when whole rows are selected but none shows an item,
    // or when the progress was cancelled.
    bool Copy(CAOleDataSource& source, CAGridProgress* progress = nullptr);
    bool CopyText(CAOleDataSource& source, CAGridProgress* progress = nullptr);
    // The cells of the ranges as text: tab between the cells of a row,
    // CR LF between rows, item rows only, columns that show a field only.
    // False when cancelled or when nothing was written.
    bool WriteCellsAsText(std::string& out, const bq::GridRangeList& ranges,
                          CAGridProgress* progress = nullptr) const;
    // Whether the grid takes what is offered; for item copies `row` is
    // raised to the first row they may land on. Text is taken everywhere.
    bool CanAcceptObjects(const CAClipboardOffer& offer, int& row) const;
    // Whether Paste can run with what the clipboard offers.
    bool CanPaste(const CAClipboardOffer& offer) const;
    // Inserts the items of the data at a row (within the caller's undo
    // step).
    PasteOutcome PasteObjects(CAOleDataObject& data, int row, int col);
    // Text of another program (Windows-1252), one line per item row and
    // tab-separated cells, from a cell on, through the fields' own checks;
    // rows past the last item get new items. False when a value was refused
    // (pending error set) or the progress cancelled. The caller rolls the
    // step back then.
    bool PasteText(const std::string& text, int row, int col, CAGridProgress* progress = nullptr);

    // The binding a drag started from, for as long as the drag runs.
    static CAGuestsGridImpl* GetDragSource();
    static void SetDragSource(CAGuestsGridImpl* source);
    // A drag can start at a row: an item row at or below the first movable
    // row, within the selected whole rows.
    bool CanStartDrag(int row) const;
    // The drag came from this grid, or from one that lists the same items
    // (the same kind, sheet and parent).
    bool IsSameDragSource(const CAGuestsGridImpl* source) const;
    // Drops item copies at a row: a move within the same list moves the
    // rows; any other move first deletes the source's selection; then the
    // copies are pasted. The drag source is cleared.
    PasteOutcome DropObjects(CAOleDataObject& data, int row, int col, bool move);
    // Moves the items of the selected whole rows of a grid that lists the
    // same items as this one before row `dest` of this grid, in their order.
    void MoveSelectedRows(const CAGuestsGridImpl& source, int dest);

    // --- Change notices (what each does is the grid's part of the model's
    // change dispatch) ---

    void OnGuestChanged(int code, CAGuest* guest, int fieldId) override;
    void OnGroupChanged(int code, CAGroup* group, int fieldId) override;
    void OnSeaterChanged(int code, CASeater* seater, int fieldId) override;
    void OnFieldChanged(int code, CAField* field, int oldIndex) override;

    // --- Grid hooks ---

    void QueryCellStyle(const bq::GridCore& grid, int row, int col, bq::GridStyle& style) override;
    bq::GridStoreResult StoreCellStyle(bq::GridCore& grid, int row, int col, const bq::GridStyle& style,
                                       int type) override;
    std::unique_ptr<bq::GridCore> CreateChildGrid(bq::GridCore& grid, int logicalRow) override;
    void OnChildGridCreated(bq::GridCore& grid, int logicalRow, bq::GridCore& child) override;
    // A selection in a groups or seaters grid clears those of its nested
    // grids, and one in a nested grid those of its parent and of the other
    // nested grids: one level holds a selection at a time. Whole rows of a
    // two-level grid are selected in pairs, an item with its companion.
    void OnSelectRange(bq::GridCore& grid, bq::GridRange& range) override;
    // A column narrowed to nothing by the user opens again by dragging the
    // border where it lies; one hidden in the Columns dialog does not.
    int AdjustColumnHit(const bq::GridCore& grid, int col) override;

private:
    // Editing rows and cells.
    bool InsertGroupOrSeater();
    bool InsertNestedGuest(int row);
    bool Reverse(bool undo, const std::function<bool()>& reverse);
    void ClearCells(const bq::GridRange& range);
    // Calls `visit` (row, column) for each cell of `range` that Delete
    // clears, until it returns false; false when it did.
    bool ForEachClearableCell(const bq::GridRange& range, const std::function<bool(int, int)>& visit) const;
    // The ids of the items of the whole rows selected.
    std::vector<int> SelectedRowItemIds() const;
    // The sheet's unassigned group or seater (groups and seaters grids).
    bool IsUnassignedItem(int id) const;
    // One past the last field column.
    int GetFieldColEnd() const;

    void SetUpLayout();
    void SetIdCell(int row, int id);
    // A field's width in a view kind, in pixels (0 when hidden there).
    int ColumnWidth(const CAField& field, int kind) const;
    // The position of a group or seater in this grid's sheet; -1 when it is
    // not there.
    int PosInSheet(const CAIdObject& item) const;
    void ApplyItemNotice(int op, int row, int id, int fieldId, int listKind);
    void ApplyNestedGuestNotice(int op, int parentPos, int guestPos, const CAGuest& guest, int fieldId);

    bq::GridCore* m_grid = nullptr;
    int m_kind = 0;
    int m_parentId = 0;
    int m_sheetIndex = 0;
    std::function<int()> m_sheetIndexSource;
};

// A grid nested in a companion row of a groups or seaters grid, with its
// binding (kind 4 under a groups grid, 5 under a seaters grid).
class CANestedGuestGrid : public bq::GridCore
{
public:
    explicit CANestedGuestGrid(int kind) { m_impl.Attach(this, kind); }
    CAGuestsGridImpl& GetImpl() { return m_impl; }

private:
    CAGuestsGridImpl m_impl;
};
