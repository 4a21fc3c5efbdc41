#pragma once

// What the File New dialog lists, apart from its widgets: the built-in event
// kinds and the event template files (New), the event files of the
// recent-file list (Recent) and the example events (Examples), and where
// they are looked for.
//
// Paths are the file system's bytes (UTF-8); kind names are Windows-1252
// texts of the string table.

#include <cstdint>
#include <string>
#include <vector>

// One entry of a File New list.
struct CAFileNewEntry {
    // A file's full path, or on the New page a kind's name.
    std::string path;
    // "%dKB" and the modification time on the Recent page; empty elsewhere
    // and for a file that cannot be read.
    std::string size;
    std::string date;
    // A file rather than a built-in kind.
    bool isFile = true;
};

namespace CAFileNewLists {

// String ids.
constexpr int kExamplesFolderId = 600;   // "Examples"
constexpr int kTemplatesFolderId = 601;  // "Templates"
constexpr int kEventExtensionId = 610;   // ".event"
constexpr int kTemplateExtensionId = 611;  // ".eventtemp"
// The first recent-file command; entry i is this + i.
constexpr int kFirstMruCommand = 57616;

// The folders event templates come from, in this order: the user's own
// ($XDG_DATA_HOME/Banquora/Templates, ~/.local/share by default), the one
// beside the program (a build folder) and the one installed with it
// (<prefix>/share/banquora/Templates beside <prefix>/bin). `programFolder`
// ends with a folder separator.
std::vector<std::string> TemplateFolders(const std::string& programFolder);
// The folders example events come from: beside the program, then installed.
std::vector<std::string> ExampleFolders(const std::string& programFolder);

// The files of the folders whose extension (without its dot, compared
// without regard to case) is `extension`, each folder's sorted by name; a
// file found twice (through a link) is listed once. Missing folders give
// nothing.
std::vector<std::string> FindFiles(const std::vector<std::string>& folders, const std::string& extension);

// The command of the first entry of the recent-file list (as
// CARecentFileList::Read gives it) that names an event file, by its
// extension, whether or not the file is there: kFirstMruCommand + its
// index, which is what the recent-file command opens; 0 for none.
int FindLastEventMru(const std::vector<std::string>& recent);

// The New page: every built-in kind by name, then the template files.
std::vector<CAFileNewEntry> NewPageEntries(const std::string& programFolder);
// The Recent page: every entry that names an event file, with its size and
// time when it can be read. `chosen` becomes the first one that can (the
// most recent event file that is there) when it is empty.
std::vector<CAFileNewEntry> RecentPageEntries(const std::vector<std::string>& recent, std::string& chosen);
// The Examples page.
std::vector<CAFileNewEntry> ExamplePageEntries(const std::string& programFolder);

// A size as the Recent page shows it: kilobytes rounded up, "%dKB".
std::string SizeText(std::uintmax_t bytes);

// 0 when the path names a regular file that can be opened for reading;
// otherwise the reason, errno-style.
int CheckReadable(const std::string& path);

}  // namespace CAFileNewLists
