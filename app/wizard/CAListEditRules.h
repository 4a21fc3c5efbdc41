#pragma once

// Rules shared by the pages that edit a list of named, numbered entries
// (meals, seater types): names are unique without regard to case, an id that
// is too small or taken is replaced by the smallest free one, and the rows of
// the page's list stand for the entries from a first index on.

#include <string>
#include <vector>

#include "model/CAContainers.h"

namespace CAListEditRules {

// Largest id handed out for a list entry.
constexpr int kMaxEntryId = 9999;
// "Bad or Duplicate Name".
constexpr int kBadNameMessage = 900;

// Whether `name` equals one of `names` without regard to case
// (Windows-1252 letters).
bool IsNameTaken(const std::string& name, const std::vector<std::string>& names);

// `id` when it is at least `minId` and not among `taken`; otherwise the
// smallest id from `minId` to kMaxEntryId that is not taken, or -1 when
// every one is.
int ResolveId(int id, const std::vector<int>& taken, int minId);

// Shows "Bad or Duplicate Name" with the error icon.
void ReportBadName();

// The list of a page: row r is entry r + firstIndex of `entries` (entries
// before it are never listed or edited). T has m_name, GetId and SetId.
template <class T>
class EntryList {
public:
    EntryList(CAObjectIdArray<T, T&>& entries, int firstIndex) : m_entries(entries), m_first(firstIndex) {}

    int GetRowCount() const { return m_entries.GetSize() - m_first; }
    const T& GetRow(int row) const { return m_entries[row + m_first]; }

    // Checks `entry` against every entry but the one of row `skipRow` (-1
    // none): an empty or taken name is refused with its message and nothing
    // changes; otherwise the id is settled by ResolveId with `minId`.
    bool Validate(T& entry, int skipRow, int minId) const {
        std::vector<std::string> names;
        std::vector<int> ids;
        for (int i = 0; i < m_entries.GetSize(); ++i) {
            if (skipRow >= 0 && i == skipRow + m_first) continue;
            names.push_back(m_entries[i].m_name);
            ids.push_back(m_entries[i].GetId());
        }
        if (entry.m_name.empty() || IsNameTaken(entry.m_name, names)) {
            ReportBadName();
            return false;
        }
        entry.SetId(ResolveId(entry.GetId(), ids, minId));
        return true;
    }

    // The list edits of the pages, each given the row selected before and
    // returning the row selected after. Insert and Update check `entry`
    // first (Validate, which may settle its id) and change nothing when it
    // is refused. Insert puts it before the selected row, or after the last.
    int Insert(T& entry, int selected, int minId) {
        if (!Validate(entry, -1, minId)) return selected;
        const int row = selected >= 0 ? selected : GetRowCount();
        m_entries.InsertAt(row + m_first, entry);
        return row;
    }
    int Update(T& entry, int selected, int minId) {
        if (selected < 0 || !Validate(entry, selected, minId)) return selected;
        m_entries.SetAt(selected + m_first, entry);
        return selected;
    }
    int Delete(int selected) {
        if (selected >= 0) m_entries.RemoveAt(selected + m_first);
        return -1;
    }
    // The selected entry, as the edit fields hold it, one place higher
    // (delta -1) or lower (+1). The fields travel with the move, so they pass
    // the checks of an Update: a move never brings a duplicate name or id
    // into the list.
    int Move(T& entry, int selected, int delta, int minId) {
        const int to = selected + delta;
        if (selected < 0 || to < 0 || to >= GetRowCount() || !Validate(entry, selected, minId)) return selected;
        m_entries.RemoveAt(selected + m_first);
        m_entries.InsertAt(to + m_first, entry);
        return to;
    }

private:
    CAObjectIdArray<T, T&>& m_entries;
    int m_first;
};

}  // namespace CAListEditRules
