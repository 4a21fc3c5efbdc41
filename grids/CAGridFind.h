#pragma once

// Finding and replacing text in the list grids, without the dialogs.
//
// A search runs over the cells a list shows, in reading order, and reaches
// the guests of every group or seater of a groups or seaters list, collapsed
// or not: each item's row is followed by the rows of its nested guest grid
// (made when it does not exist yet). Only cells that show their value as
// text are searched: an enabled cell of a column that is not narrowed to
// nothing, and not a header, an expander or a check box. Item rows only;
// the column headers are names, not values.
//
// A search starts next to a cell (the current one) and stops at the end of
// the list (its start, going backward): it does not wrap, nor go on into
// another sheet, which has a grid of its own.
//
// Texts are Windows-1252 bytes, as the model keeps them; letter case is
// folded as the code page has it.

#include <string>
#include <vector>

namespace bq {
class GridCore;
}
class CAGuestsGridImpl;

// What to look for, and with what. The last search is kept for the whole
// program, so that Find Next repeats it in any list.
struct CAFindOptions {
    std::string text;
    std::string replaceWith;
    bool matchCase = false;
    // The text must stand as a word of its own: no letter, digit or
    // underscore right before or after it.
    bool wholeWord = false;
    // The direction the Find dialog searches in.
    bool forward = true;
};

// The program's last search.
CAFindOptions& GetLastFind();

// The first place at or after `from` where the text of the options stands
// in `value`; -1 when it does not (or the text is empty).
int FindInText(const std::string& value, const CAFindOptions& options, std::size_t from = 0);
// `value` with every place the text stands replaced; `count` receives how
// many there were.
std::string ReplaceInText(const std::string& value, const CAFindOptions& options, int& count);

// A cell of a list's grid or of a guest grid nested in it.
struct CAFindCell {
    bq::GridCore* grid = nullptr;
    int row = -1;
    int col = -1;

    bool IsValid() const { return grid != nullptr; }
    bool operator==(const CAFindCell&) const = default;
};

// What became of a replacement in one cell.
enum class CAReplaceResult {
    Replaced,
    NoMatch,      // the cell does not show the text (any more)
    NotEditable,  // read-only, disabled, or a control nothing can be typed in
    Unchanged,    // the field took the text but keeps its value (an id)
    Refused,      // the field cannot hold the new text; the pending error says why
};

struct CAReplaceAllResult {
    int matches = 0;   // cells that show the text
    int replaced = 0;  // of them, cells whose value changed
    int refused = 0;   // cells whose field refused the new value
    // The reason of the first refusal (a string id and text, as the pending
    // error held them).
    int errorId = 0;
    std::string errorText;
};

// The search over one list grid (a guests, groups or seaters view) and the
// grids nested in it.
class CAGridFinder {
public:
    explicit CAGridFinder(CAGuestsGridImpl& list) : m_list(list) {}

    // Where a search from the current cell starts: the current cell of the
    // list, or of the nested grid it stands in. Invalid when there is none
    // (or it is on a header), which starts at the beginning (the end).
    CAFindCell GetStartCell() const;
    // The next (forward) or previous matching cell after `from`; from an
    // invalid cell the first (last) one. Invalid when there is none.
    CAFindCell Find(const CAFindOptions& options, const CAFindCell& from, bool forward);
    // Whether the cell is one a search looks at and shows the text.
    static bool Matches(const CAFindCell& cell, const CAFindOptions& options);

    // Replaces the text everywhere it stands in the cell's value.
    static CAReplaceResult ReplaceInCell(const CAFindCell& cell, const CAFindOptions& options);
    // Replaces it in every cell of the list that shows it, as one undo step.
    // A cell whose field refuses its new value keeps it; the others change.
    CAReplaceAllResult ReplaceAll(const CAFindOptions& options);

private:
    struct RowPos {
        bq::GridCore* grid;
        int row;
    };
    bool FirstRow(RowPos& pos);
    bool LastRow(RowPos& pos);
    bool NextRow(RowPos& pos);
    bool PrevRow(RowPos& pos);
    // The first (last) guest's row of the grid nested in a logical row,
    // made when it does not exist yet; false when it lists nobody.
    bool NestedRow(int logicalRow, bool last, RowPos& pos);
    bool IsTwoLevel() const;

    CAGuestsGridImpl& m_list;
};
