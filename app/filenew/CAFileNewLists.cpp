/*
 * Works out which folders to search, collects the matching files and turns them into the entries
 * of the three File New pages. The New and Examples pages go from a folder list through FindFiles,
 * while the Recent page filters the stored paths by extension and probes each file. No state is
 * kept between calls, so each one sees the disk as it is at that moment.
 */
#include "app/filenew/CAFileNewLists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/CARecentFileList.h"
#include "common/CATime.h"
#include "common/PathUtil.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"

namespace fs = std::filesystem;

namespace CAFileNewLists {

namespace {

// Turns ".event" into "event", the form that the plain comparisons with PathExtension below
// expect.
std::string WithoutDot(int extensionId) {
    std::string ext = LoadResString(extensionId);
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return LowerCase(ext);
}

std::string Join(std::string folder, const std::string& name) {
    AddBackslash(folder);
    return folder + name;
}

// The user's data folder by the XDG rules.
std::string UserDataFolder() {
    // A variable that is set but empty counts as unset. If HOME gives nothing either, the result
    // is empty and TemplateFolders leaves the user's folder out.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
    return {};
}

// Where an installed program keeps its shared files: <prefix>/share/banquora
// for a program in <prefix>/bin.
std::string InstalledDataFolder(const std::string& programFolder) {
    // For "/opt/x/bin/" this gives "/opt/x/bin/../share/banquora". The ".." stays in the listed
    // paths; FindFiles resolves it only for its comparison.
    if (programFolder.empty()) return {};
    return Join(programFolder, "../share/banquora");
}

bool IsEventPath(const std::string& path, const std::string& extension) {
    return !path.empty() && PathExtension(path) == extension;
}

// A stored path written on Windows starts with its drive letter, which the
// list shows in capitals; a path of this system is left exactly as it is.
std::string ShownPath(std::string path) {
    if (path.size() >= 2 && path[1] == ':') path[0] = UpperCaseChar(path[0]);
    return path;
}

}  // namespace

// The order matters: when two folders lead to the same file, FindFiles keeps the path from the
// earlier one.
std::vector<std::string> TemplateFolders(const std::string& programFolder) {
    const std::string name = LoadResString(kTemplatesFolderId);
    std::vector<std::string> folders;
    if (const std::string user = UserDataFolder(); !user.empty()) folders.push_back(Join(Join(user, "Banquora"), name));
    if (!programFolder.empty()) {
        folders.push_back(Join(programFolder, name));
        folders.push_back(Join(InstalledDataFolder(programFolder), name));
    }
    return folders;
}

std::vector<std::string> ExampleFolders(const std::string& programFolder) {
    const std::string name = LoadResString(kExamplesFolderId);
    if (programFolder.empty()) return {};
    return {Join(programFolder, name), Join(InstalledDataFolder(programFolder), name)};
}

std::vector<std::string> FindFiles(const std::vector<std::string>& folders, const std::string& extension) {
    std::vector<std::string> found;
    std::set<fs::path> seen;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<std::string> names;
        // The error_code overloads keep a missing or unreadable folder from throwing; the loop
        // just ends and the next folder is tried.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            // A separate error code, so that one entry whose type cannot be read is skipped
            // without ending the walk through the folder.
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            const std::string name = it->path().filename().string();
            if (PathExtension(name) != extension) continue;
            names.push_back(name);
        }
        // Directory order is unspecified, so names are sorted here. The comparison is by bytes,
        // which puts "Zoo" before "abc".
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = Join(folder, name);
            std::error_code canonicalError;
            // The resolved path serves only as the key for spotting duplicates; the path as found
            // is what gets listed. If resolving fails, the plain path is the key.
            const fs::path real = fs::weakly_canonical(path, canonicalError);
            if (!seen.insert(canonicalError ? fs::path(path) : real).second) continue;
            found.push_back(path);
        }
    }
    return found;
}

int FindLastEventMru(const std::vector<std::string>& recent) {
    const std::string extension = WithoutDot(kEventExtensionId);
    // The index counts all entries, not just event files: if the first event file is recent[2],
    // the result is 57618. ReloadLastEvent subtracts kFirstMruCommand to get back to the entry.
    for (std::size_t i = 0; i < recent.size() && i < CARecentFileList::kMaxEntries; ++i)
        if (IsEventPath(recent[i], extension)) return kFirstMruCommand + static_cast<int>(i);
    return 0;
}

std::vector<CAFileNewEntry> NewPageEntries(const std::string& programFolder) {
    std::vector<CAFileNewEntry> entries;
    // Kinds must come first and in this order, because CAFileNewCommand takes an index below their
    // number as a built-in kind and anything else as a template file.
    for (std::size_t i = 0; i < GetEventTemplates().size(); ++i)
        entries.push_back({GetEventTemplates()[i].GetTypeName(), {}, {}, false});
    for (const std::string& path : FindFiles(TemplateFolders(programFolder), WithoutDot(kTemplateExtensionId)))
        entries.push_back({path, {}, {}, true});
    return entries;
}

std::vector<CAFileNewEntry> RecentPageEntries(const std::vector<std::string>& recent, std::string& chosen) {
    const std::string extension = WithoutDot(kEventExtensionId);
    std::vector<CAFileNewEntry> entries;
    for (const std::string& stored : recent) {
        if (!IsEventPath(stored, extension)) continue;
        CAFileNewEntry entry{ShownPath(stored), {}, {}, true};
        struct stat info {};
        // The second stat fetches size and time, and is checked too because the file can disappear
        // after the first test. An entry that fails is still listed, with both columns blank.
        if (CheckReadable(entry.path) == 0 && ::stat(entry.path.c_str(), &info) == 0) {
            entry.size = SizeText(static_cast<std::uintmax_t>(info.st_size));
            entry.date = CATime(static_cast<std::int64_t>(info.st_mtime)).Format();
            if (chosen.empty()) chosen = entry.path;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<CAFileNewEntry> ExamplePageEntries(const std::string& programFolder) {
    std::vector<CAFileNewEntry> entries;
    for (const std::string& path : FindFiles(ExampleFolders(programFolder), WithoutDot(kEventExtensionId)))
        entries.push_back({path, {}, {}, true});
    return entries;
}

std::string SizeText(std::uintmax_t bytes) {
    char text[32];
    // Adding 1023 rounds up: 0 bytes give 0KB, 1 and 1024 give 1KB, 1025 gives 2KB. The cap keeps
    // the value within the int that %d prints.
    std::snprintf(text, sizeof text, "%dKB", static_cast<int>(std::min<std::uintmax_t>((bytes + 1023) / 1024, INT32_MAX)));
    return text;
}

int CheckReadable(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes and a dangling one gives ENOENT.
    if (::stat(path.c_str(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    // Opening is what tests the permission. O_NONBLOCK keeps the call from waiting should the path
    // have become a pipe since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

}  // namespace CAFileNewLists
