/*
 * Keeps the recent files in the settings alone, with no copy in memory. Add and Remove each read
 * the stored values into a vector, edit it and hand the whole list to Write, which compares it
 * with the settings slot by slot. The position in the vector is the rank, so index 0 goes to
 * "File1".
 */
#include "app/CARecentFileList.h"

#include <algorithm>

#include "platform/core/Settings.h"

std::string CARecentFileList::ValueName(int index) { return "File" + std::to_string(index + 1); }

std::vector<std::string> CARecentFileList::Read() {
    std::vector<std::string> entries;
    for (int i = 0; i < kMaxEntries; ++i) {
        std::string path = bq::Settings::ReadString(kSection, ValueName(i));
        if (!path.empty()) entries.push_back(std::move(path));
    }
    return entries;
}

bool CARecentFileList::Write(const std::vector<std::string>& entries) {
    // Each write replaces the whole settings file: only the values that
    // change are written.
    bool written = true;
    // Slots past the end of the list are deleted: with three values stored and two entries passed,
    // File1 and File2 are compared and File3 goes.
    for (int i = 0; i < kMaxEntries; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const std::string name = ValueName(i);
        const bool had = bq::Settings::HasValue(kSection, name);
        if (at < entries.size()) {
            if (!had || bq::Settings::ReadString(kSection, name) != entries[at])
                written = bq::Settings::WriteString(kSection, name, entries[at]) && written;
        } else if (had) {
            // The call stands before `written`, so an earlier failure does not skip the remaining
            // slots.
            written = bq::Settings::DeleteValue(kSection, name) && written;
        }
    }
    return written;
}

bool CARecentFileList::Add(const std::string& path) {
    if (path.empty()) return true;
    std::vector<std::string> entries = Read();
    // Paths match byte for byte. The old copy goes before the insert, so a full list keeps its 15
    // when a known path moves up; a new path makes 16 and the last is cut.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    if (entries.size() > static_cast<std::size_t>(kMaxEntries)) entries.resize(kMaxEntries);
    return Write(entries);
}

bool CARecentFileList::Remove(const std::string& path) {
    std::vector<std::string> entries = Read();
    const auto end = std::remove(entries.begin(), entries.end(), path);
    // An unknown path counts as success, and the settings are left untouched.
    if (end == entries.end()) return true;
    entries.erase(end, entries.end());
    return Write(entries);
}
