/*
 * Turns a list grid into a flat sequence of printable lines, then splits that sequence into pages.
 * The constructor records each grid's shown columns and then its lines in print order, and
 * Paginate only reads that result, returning line numbers rather than copies. Lines and columns
 * hold plain pointers to the grids and their row numbers, so a layout must be used while those
 * grids exist and keep their rows. Header and footer texts are expanded separately, from values
 * the caller supplies.
 */
#include "grids/CAGridPrintLayout.h"

#include <algorithm>
#include <cstring>

#include "grids/CAGuestsGridImpl.h"
#include "model/CAKind.h"
#include "platform/core/grid/GridCore.h"

using bq::GridCore;

// Works in one pass and never rescans an inserted value, so an event title containing "&[Page]"
// prints as it is. The closing bracket is part of each name, so "&[Page]" cannot match the start
// of "&[Pages]".
std::string ExpandPageText(const std::string& text, const CAPageFields& fields) {
    const std::pair<const char*, std::string> values[] = {
        {"&[Page]", std::to_string(fields.page)}, {"&[Pages]", std::to_string(fields.pages)},
        {"&[Date]", fields.date},                 {"&[File]", fields.file},
        {"&[List]", fields.list},                 {"&[Sheet]", fields.sheet},
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&')
            for (const auto& [name, value] : values)
                if (text.compare(i, std::strlen(name), name) == 0) {
                    out += value;
                    i += std::strlen(name);
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[i++];
    }
    return out;
}

CAGridPrintLayout::CAGridPrintLayout(const CAGuestsGridImpl& list) {
    const GridCore* grid = list.GetGrid();
    if (!grid) return;
    const int kind = list.GetViewKind();
    const bool twoLevel = kind == CAKind::kGroup || kind == CAKind::kSeater;
    AddGrid(*grid, list.GetHeaderRow(), list.GetFirstDataRow(), 0, twoLevel);
    if (!twoLevel) return;
    // Each item's row, then the guests of an expanded one.
    for (int logicalRow = 1; logicalRow <= grid->GetLogicalRowCount(); ++logicalRow) {
        const int row = GridCore::ParentRowOf(logicalRow);
        if (grid->GetRowHeight(row) > 0) m_lines.push_back({grid, row, grid->GetRowHeight(row), 0, false, 0});
        const GridCore* nested =
            grid->IsExpanded(logicalRow) ? const_cast<GridCore*>(grid)->GetChildGrid(logicalRow, false) : nullptr;
        if (const CAGuestsGridImpl* impl = CAGuestsGridImpl::GetImpl(nested))
            AddGrid(*nested, impl->GetHeaderRow(), impl->GetFirstDataRow(), CAGuestsGridImpl::kExpanderWidth, true);
    }
}

// The column headers of a grid and, unless it is a two-level list (whose
// item rows come one by one), its rows.
void CAGridPrintLayout::AddGrid(const GridCore& grid, int headerRow, int firstRow, int indent, bool twoLevel) {
    std::vector<int> columns;
    int width = indent;
    // The two-level grids' row numbers, expanders and filler column are
    // for working on screen.
    const int firstCol = twoLevel ? 2 : 0;
    const int lastCol = twoLevel ? grid.GetColCount() - 1 : grid.GetColCount();
    for (int col = firstCol; col <= lastCol; ++col)
        if (grid.GetColWidth(col) > 0) {
            columns.push_back(col);
            width += grid.GetColWidth(col);
        }
    // The indent counts towards the width: a nested grid set in by 20 with columns of 80 and 60
    // needs 160.
    m_width = std::max(m_width, width);
    m_columns.emplace_back(&grid, std::move(columns));

    const int header = static_cast<int>(m_lines.size());
    if (grid.GetRowHeight(headerRow) > 0)
        m_lines.push_back({&grid, headerRow, grid.GetRowHeight(headerRow), indent, true, header});
    // A nested grid's guests are on every other row, before their empty
    // companions; the top-level two-level list adds its rows itself.
    const bool nested = grid.GetParentGrid() != nullptr;
    if (twoLevel && !nested) return;
    const int step = nested ? 2 : 1;
    for (int row = firstRow; row <= grid.GetRowCount(); row += step)
        if (grid.GetRowHeight(row) > 0) m_lines.push_back({&grid, row, grid.GetRowHeight(row), indent, false, header});
}

const std::vector<int>& CAGridPrintLayout::GetColumns(const GridCore* grid) const {
    static const std::vector<int> none;
    for (const auto& [g, columns] : m_columns)
        if (g == grid) return columns;
    return none;
}

std::vector<std::vector<int>> CAGridPrintLayout::Paginate(int pageHeight) const {
    std::vector<std::vector<int>> pages;
    const int count = static_cast<int>(m_lines.size());
    if (count == 0) return pages;
    const bool mainHeader = m_lines[0].isHeader;
    int i = mainHeader ? 1 : 0;
    // Runs at least once, so a list with nothing but column headers still gives one page.
    do {
        std::vector<int> page;
        int used = 0;
        auto place = [&](int line) {
            page.push_back(line);
            used += m_lines[static_cast<std::size_t>(line)].height;
        };
        auto at = [this](int line) -> const CAGridPrintLine& { return m_lines[static_cast<std::size_t>(line)]; };
        if (mainHeader) place(0);
        // A page that starts among an item's guests heads them again.
        if (i < count && !at(i).isHeader && at(i).headerLine > 0) place(at(i).headerLine);
        const int start = i;
        for (; i < count; ++i) {
            // Headers go with the row after them.
            const int need = at(i).height + (at(i).isHeader && i + 1 < count ? at(i + 1).height : 0);
            // The first line of a page is taken whatever its height, or the loop would never
            // advance. With a page of 100, headers of 20 and rows of 30, two rows fit (80) and the
            // third (110) starts the next page.
            if (i > start && used + need > pageHeight) break;
            place(i);
        }
        pages.push_back(std::move(page));
    } while (i < count);
    return pages;
}
