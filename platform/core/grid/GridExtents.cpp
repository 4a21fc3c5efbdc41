/*
 * Turns row or column sizes into start offsets, and offsets back into indexes. Edits change the
 * sizes and the total at once; Insert and Erase only mark the tree stale, and Start and IndexAt
 * call Rebuild before they read it. Those const queries write the mutable tree, so concurrent
 * readers need outside locking.
 */
#include "platform/core/grid/GridExtents.h"

#include <algorithm>

namespace bq {

void GridExtents::Resize(int count, int size) {
    count = std::max(count, 0);
    if (count < Count())
        Erase(count, Count() - count);
    else if (count > Count())
        Insert(Count(), count - Count(), size);
}

void GridExtents::Insert(int at, int count, int size) {
    if (count <= 0) return;
    size = std::max(size, 0);
    at = std::clamp(at, 0, Count());
    m_sizes.insert(m_sizes.begin() + at, static_cast<std::size_t>(count), size);
    m_total += static_cast<std::int64_t>(size) * count;
    m_stale = true;
}

void GridExtents::Erase(int from, int count) {
    from = std::clamp(from, 0, Count());
    count = std::min(count, Count() - from);
    if (count <= 0) return;
    const auto first = m_sizes.begin() + from;
    for (auto it = first; it != first + count; ++it) m_total -= *it;
    m_sizes.erase(first, first + count);
    m_stale = true;
}

void GridExtents::Set(int index, int size) {
    size = std::max(size, 0);
    int& slot = m_sizes[static_cast<std::size_t>(index)];
    const int delta = size - slot;
    if (delta == 0) return;
    slot = size;
    m_total += delta;
    // A stale tree may have the wrong length and will be rebuilt from m_sizes anyway, so only a
    // current one is patched.
    if (m_stale) return;
    // i & (~i + 1) is the lowest set bit. With 8 entries, index 2 updates nodes 3, 4 and 8, whose
    // sums cover it.
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

void GridExtents::Rebuild() const {
    const std::size_t n = m_sizes.size();
    m_tree.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_sizes[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        // Node i is complete by now, since its children have lower numbers; one pass is enough.
        if (parent <= n) m_tree[parent] += m_tree[i];
    }
    m_stale = false;
}

std::int64_t GridExtents::Start(int index) const {
    index = std::clamp(index, 0, Count());
    // The end needs only the total, so a stale tree stays unbuilt.
    if (index == Count()) return m_total;
    if (m_stale) Rebuild();
    std::int64_t sum = 0;
    for (std::size_t i = static_cast<std::size_t>(index); i > 0; i -= i & (~i + 1)) sum += m_tree[i];
    return sum;
}

int GridExtents::IndexAt(std::int64_t pos) const {
    if (pos < 0) return 0;
    if (pos >= m_total) return Count();
    if (m_stale) Rebuild();
    // Descend the tree: the largest prefix whose sum is <= pos; the entry
    // after it holds pos.
    std::size_t index = 0;
    std::size_t step = 1;
    while (step * 2 <= m_sizes.size()) step *= 2;
    std::int64_t remaining = pos;
    for (; step > 0; step /= 2) {
        const std::size_t next = index + step;
        // With sizes 10, 0, 20 and pos 10, step 2 is taken (sum 10) and step 1 refused (20 > 0),
        // giving index 2; the <= is what skips the empty entry.
        if (next <= m_sizes.size() && m_tree[next] <= remaining) {
            index = next;
            remaining -= m_tree[next];
        }
    }
    return static_cast<int>(index);
}

}  // namespace bq
