#pragma once

// The sizes of a run of rows (or columns) and where each one starts, for a
// grid that may hold tens of thousands of rows: finding the first row a
// scroll offset shows is a search through prefix sums, never a walk.
//
// The prefix sums are a binary indexed tree. Changing one size while the
// tree is current updates it in O(log n); inserting or removing entries
// shifts the sizes and leaves the tree to be rebuilt, in one O(n) sweep, by
// the next query that needs it. The total is kept current at all times, so a
// nested grid can tell its height to its parent without a rebuild.

#include <cstdint>
#include <vector>

namespace bq {

class GridExtents {
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    // Sizes are clamped to 0 and up.
    void Resize(int count, int size);
    void Insert(int at, int count, int size);
    void Erase(int from, int count);
    void Set(int index, int size);
    int Get(int index) const { return m_sizes[static_cast<std::size_t>(index)]; }
    std::int64_t Total() const { return m_total; }

    // The sum of the sizes before `index` (0 to Count()).
    std::int64_t Start(int index) const;
    // The entry whose span holds `pos`: the first entry with Start + size >
    // pos; entries of size 0 are never answered. Count() when pos lies at or
    // past the end, 0 for a negative pos.
    int IndexAt(std::int64_t pos) const;

    // For tests: whether the next query rebuilds the sums.
    bool IsStale() const { return m_stale; }

private:
    void Rebuild() const;

    std::vector<int> m_sizes;
    std::int64_t m_total = 0;
    // 1-based tree over m_sizes.
    mutable std::vector<std::int64_t> m_tree;
    mutable bool m_stale = true;
};

}  // namespace bq
