#pragma once

// How a list is laid out on printed pages, without drawing it.
//
// A printed list is its grid's rows from the column headers down: every
// item row, and in a groups or seaters list the guests of each expanded
// item under its row, with their own column headers, set in a little. Rows
// and columns keep the sizes they have on screen (in the grid's pixels); the
// row numbers, expanders and filler of the two-level lists are left out, as
// is every column narrowed to nothing. The column headers head every page;
// when a page starts among an item's guests, their headers come again too.
//
// Each page has a header line above the rows and a footer line below them,
// texts of the page setup in which fields stand for the page number, the
// number of pages, the date, the event, the list and the sheet.

#include <string>
#include <utility>
#include <vector>

namespace bq {
class GridCore;
}
class CAGuestsGridImpl;

// The page setup of a printed list, kept by its view for as long as the view
// is open.
struct CAGridPrintProperties {
    static constexpr const char* kDefaultHeader = "&[File] - &[List]: &[Sheet]";
    static constexpr const char* kDefaultFooter = "&[Page] / &[Pages]";
    static constexpr double kDefaultMargin = 15.0;
    static constexpr double kMaxMargin = 100.0;

    std::string header = kDefaultHeader;  // Windows-1252
    std::string footer = kDefaultFooter;
    // Millimetres from the paper's edges.
    double marginLeft = kDefaultMargin;
    double marginTop = kDefaultMargin;
    double marginRight = kDefaultMargin;
    double marginBottom = kDefaultMargin;

    bool operator==(const CAGridPrintProperties&) const = default;
};

// What the fields of a header or footer stand for on one page.
struct CAPageFields {
    int page = 1;
    int pages = 1;
    std::string date;
    std::string file;   // the event's title
    std::string list;   // "Guests", "Groups" or "Seaters"
    std::string sheet;  // the sheet's name
};

// The text with "&[Page]", "&[Pages]", "&[Date]", "&[File]", "&[List]" and
// "&[Sheet]" replaced by their values; anything else stays as it is.
std::string ExpandPageText(const std::string& text, const CAPageFields& fields);

// One printed row.
struct CAGridPrintLine {
    const bq::GridCore* grid = nullptr;  // the list's grid or a nested one
    int row = 0;
    int height = 0;
    int indent = 0;         // from the left edge of the rows
    bool isHeader = false;  // a row of column headers
    // The line of column headers above this one (for a header line: itself).
    int headerLine = 0;
};

class CAGridPrintLayout {
public:
    // The lines of a list grid (kinds 1-3) as it stands.
    explicit CAGridPrintLayout(const CAGuestsGridImpl& list);

    const std::vector<CAGridPrintLine>& GetLines() const { return m_lines; }
    // The columns printed of a line's grid, in order.
    const std::vector<int>& GetColumns(const bq::GridCore* grid) const;
    // The widest line, from the left edge to the right of its last column.
    int GetWidth() const { return m_width; }

    // The lines of each page, for pages that hold `pageHeight` of rows. A
    // page starts with the column headers; a line of headers never ends a
    // page; a line taller than a page gets one of its own.
    std::vector<std::vector<int>> Paginate(int pageHeight) const;

private:
    void AddGrid(const bq::GridCore& grid, int firstRow, int step, int indent, bool twoLevel);

    std::vector<CAGridPrintLine> m_lines;
    std::vector<std::pair<const bq::GridCore*, std::vector<int>>> m_columns;
    int m_width = 0;
};
