#pragma once

// The list of recently used files, most recent first, in the settings file
// as the old framework kept it: section "Recent File List", values "File1"
// to "File15". Read and written at each use, so every window (and a second
// running copy) sees the same list. Paths are the file system's own bytes.

#include <string>
#include <vector>

class CARecentFileList {
public:
    static constexpr int kMaxEntries = 15;
    static constexpr const char* kSection = "Recent File List";

    // "File1" to "File15".
    static std::string ValueName(int index);

    // The entries in order; empty entries are left out.
    static std::vector<std::string> Read();
    // The path at the top, once (an entry naming the same file moves up);
    // the list keeps its 15 most recent entries. False when the settings
    // could not be written.
    static bool Add(const std::string& path);
    // Takes the path out of the list (a file that could not be opened).
    static bool Remove(const std::string& path);

private:
    static bool Write(const std::vector<std::string>& entries);
};
