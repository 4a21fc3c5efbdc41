/*
 * Keeps named text values in sections of one text file. Each public read or write loads the whole
 * file into a list of lines, finds its place by walking that list, and, for a change, saves the
 * whole list again; no state survives between calls. ParseLine and Serialize are the two ends of
 * that path and have to agree on the escaping, so that a value comes back byte for byte. A change
 * starts from a successful Load, since saving a partly read document would drop the rest of the
 * user's settings.
 */
#include "platform/core/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bq {
namespace Settings {
namespace {

// One line of the file. Lines we do not write ourselves (comments, blank
// lines, anything unparsable) are kept as they stand.
struct Line {
    enum Kind { Other, Section, Value } kind = Other;
    std::string raw;      // Other
    std::string name;     // Section: its name; Value: the value name
    std::string value;    // Value
};

// The file as lines, with the section each line belongs to.
struct Document {
    // Membership is not stored: a line belongs to the nearest header above it, so the order of the
    // lines carries meaning and each walk tracks the current header itself.
    std::vector<Line> lines;
};

// Registry names ignore case; so do ours (ASCII letters).
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only ASCII letters fold; bytes from 0x80 up have to match exactly, whatever the locale.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// `section` equal to `top` or below it ("top\...").
bool InTree(const std::string& section, const std::string& top) {
    if (SameName(section, top)) return true;
    // The test for the backslash keeps "WorkspaceOld" out of the tree of "Workspace".
    return section.size() > top.size() && section[top.size()] == '\\' &&
           SameName(section.substr(0, top.size()), top);
}

const char kHex[] = "0123456789ABCDEF";

// Writes text so that it fits on one line and ParseLine reads it back unchanged. Names escape more
// than values do: '=' would end the name early, and a leading '[', ';' or '#' would turn the line
// into a header or a comment. A value needs none of this, because parsing splits at the first '='
// only. The name "a=b" is written as "a\x3Db".
void AppendEscaped(std::string& out, const std::string& text, bool isName) {
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up do not test as less than 0x20, and the shift below
        // gives a table index from 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        const bool special = c < 0x20 || c == 0x7F || (isName && (ch == '=' || ch == '[' || ch == ';' || ch == '#'));
        if (special) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses AppendEscaped. A backslash that starts no known escape, or that ends the text, is kept
// as a plain character, so no input is rejected.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\') out += '\\', ++i;
        else if (next == 'n') out += '\n', ++i;
        else if (next == 'r') out += '\r', ++i;
        else if (next == 't') out += '\t', ++i;
        else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            // For "\x3D" this is 3 * 16 + 13 = 61, the character '='. Adding 3 here and 1 in the
            // loop header steps over all four characters.
            out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            out += '\\';
        }
    }
    return out;
}

Line ParseLine(std::string raw) {
    Line line;
    // Lines are split at '\n' alone, so a file with Windows line ends leaves a '\r' here; kept, it
    // would hide the closing ']' and end up in values.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The header test comes before the search for '=', so "[a=b]" is a section. Its name is taken
    // as it stands, without unescaping, and Serialize writes it back the same way.
    if (!raw.empty() && raw.front() == '[' && raw.back() == ']') {
        line.kind = Line::Section;
        line.name = raw.substr(1, raw.size() - 2);
        return line;
    }
    const std::size_t eq = raw.find('=');
    if (raw.empty() || raw.front() == ';' || raw.front() == '#' || eq == std::string::npos) {
        line.raw = std::move(raw);
        return line;
    }
    line.kind = Line::Value;
    line.name = Unescape(raw.substr(0, eq));
    line.value = Unescape(raw.substr(eq + 1));
    return line;
}

std::string Serialize(const Document& doc) {
    std::string out;
    for (const Line& line : doc.lines) {
        switch (line.kind) {
            case Line::Other: out += line.raw; break;
            case Line::Section: out += '[' + line.name + ']'; break;
            case Line::Value:
                AppendEscaped(out, line.name, true);
                out += '=';
                AppendEscaped(out, line.value, false);
                break;
        }
        // Every line gets its '\n', so a last line that had none gains one at the next save.
        out += '\n';
    }
    return out;
}

// Reads the file. A missing file is an empty document; false only when the
// file exists and cannot be read (a write must then not replace it).
bool Load(Document& doc) {
    doc.lines.clear();
    const std::string path = FilePath();
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        // When the check for existence itself fails, the file counts as unreadable, not as
        // missing; otherwise the next write could replace settings that are still there.
        return !std::filesystem::exists(path, ec) && !ec;
    }
    std::string raw;
    while (std::getline(in, raw)) doc.lines.push_back(ParseLine(std::move(raw)));
    // The loop ends with the stream in a failed state even at a normal end of file; only the bad
    // bit tells of a real read error.
    return !in.bad();
}

// One write may take only part of the data, so the loop goes on from the bytes already accepted; a
// call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces the file with `doc`: a temporary file in the same folder, flushed
// to disk and renamed over the old one.
bool Save(const Document& doc) {
    const std::string path = FilePath();
    if (path.empty()) return false;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;

    // The temporary file has to share the folder because rename replaces a file in one step only
    // within a single file system. mkstemp overwrites the X's in this string, which then holds the
    // real name for rename and unlink.
    std::string temp = (folder / "Banquora.conf.XXXXXX").string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The data is forced to disk before the rename; in the other order a crash could leave the
    // final name on a file whose contents never arrived.
    const bool written = WriteAll(fd, Serialize(doc)) && ::fsync(fd) == 0;
    // Closes even after a failed write, so the descriptor does not leak, and counts an error
    // reported by close as a failed save.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The value line of `name` in `section`; null when none.
Line* FindValue(Document& doc, const std::string& section, const std::string& name) {
    // Starts empty, so values above the first header belong to the empty section. With duplicates
    // the first match wins. The returned pointer refers into doc.lines and is good only until that
    // list changes.
    std::string current;
    for (Line& line : doc.lines) {
        if (line.kind == Line::Section) current = line.name;
        else if (line.kind == Line::Value && SameName(current, section) && SameName(line.name, name)) return &line;
    }
    return nullptr;
}

// "Workspace\\" and "\\Workspace" name the section "Workspace", as registry
// paths do.
std::string Normalized(const std::string& section) {
    const std::size_t first = section.find_first_not_of('\\');
    // A name made only of backslashes becomes the empty section.
    if (first == std::string::npos) return std::string();
    const std::size_t last = section.find_last_not_of('\\');
    return section.substr(first, last + 1 - first);
}

bool ValidSection(const std::string& section) {
    // The length of 3 is needed to include the null byte, at which a plain literal would end.
    // Section names are written unescaped, so a line break in one would split its header into two
    // lines.
    return section.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Leaves `value` untouched when it returns false; an unreadable file and a missing value look the
// same to the caller.
bool ReadValue(const std::string& sectionName, const std::string& name, std::string& value) {
    Document doc;
    if (!Load(doc)) return false;
    const Line* line = FindValue(doc, Normalized(sectionName), name);
    if (!line) return false;
    value = line->value;
    return true;
}

}  // namespace

std::string FilePath() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted; a relative one is ignored and the home folder is used
    // instead.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home && *home) {
            base = home;
        } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
            base = pw->pw_dir;
        } else {
            // With no home folder to be found the path is empty, which Load and Save both treat as
            // failure.
            return std::string();
        }
        base += "/.config";
    }
    return base + "/Banquora/Banquora.conf";
}

std::string ReadString(const std::string& section, const std::string& name, const std::string& fallback) {
    std::string value;
    return ReadValue(section, name, value) ? value : fallback;
}

std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t fallback) {
    std::string text;
    if (!ReadValue(section, name, text)) return fallback;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading '-' but no '+', so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    std::int32_t value = 0;
    auto result = std::from_chars(first, last, value);
    // The whole text has to be used up: "12abc" gives the fallback, not 12, and so does a number
    // beyond 32 bits.
    if (result.ec != std::errc() || result.ptr != last) return fallback;
    return value;
}

bool HasValue(const std::string& section, const std::string& name) {
    std::string value;
    return ReadValue(section, name, value);
}

bool WriteString(const std::string& sectionName, const std::string& name, const std::string& value) {
    const std::string section = Normalized(sectionName);
    if (!ValidSection(section)) return false;
    Document doc;
    if (!Load(doc)) return false;
    if (Line* line = FindValue(doc, section, name)) {
        // An unchanged value counts as success without rewriting the file.
        if (line->value == value) return true;
        line->value = value;
        return Save(doc);
    }
    Line added;
    added.kind = Line::Value;
    added.name = name;
    added.value = value;
    // After the last value of the section's last block; the empty section's
    // values sit before the first header.
    std::string current;
    // Stays npos when no header matches, which later means that the section has to be created at
    // the end. For the lines "[A]", "x=1", a blank and "[B]", a new value in A gets position 1 at
    // the header, then 2 after "x=1", and so lands before the blank line.
    std::size_t insertAt = std::string::npos;
    bool inSection = section.empty();
    if (section.empty()) insertAt = 0;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == Line::Section) {
            current = line.name;
            inSection = SameName(current, section);
            if (inSection) insertAt = i + 1;
        } else if (inSection && line.kind == Line::Value) {
            insertAt = i + 1;
        }
    }
    if (insertAt == std::string::npos) {
        Line header;
        header.kind = Line::Section;
        header.name = section;
        doc.lines.push_back(header);
        doc.lines.push_back(added);
    } else {
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added);
    }
    return Save(doc);
}

bool WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
    return WriteString(section, name, std::to_string(value));
}

bool DeleteValue(const std::string& sectionName, const std::string& name) {
    const std::string section = Normalized(sectionName);
    Document doc;
    if (!Load(doc)) return false;
    std::string current;
    bool removed = false;
    // Drops every matching line, duplicates included; removing just the first would bring a later
    // one into force.
    std::vector<Line> kept;
    kept.reserve(doc.lines.size());
    for (Line& line : doc.lines) {
        if (line.kind == Line::Section) current = line.name;
        if (line.kind == Line::Value && SameName(current, section) && SameName(line.name, name)) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(line));
    }
    if (!removed) return true;
    doc.lines = std::move(kept);
    return Save(doc);
}

bool DeleteSection(const std::string& sectionName) {
    const std::string section = Normalized(sectionName);
    // Tested after normalizing, so a name such as "\\" is refused as well.
    if (section.empty()) return false;
    Document doc;
    if (!Load(doc)) return false;
    bool inTree = false;
    bool removed = false;
    std::vector<Line> kept;
    kept.reserve(doc.lines.size());
    for (Line& line : doc.lines) {
        // Changes only at a header, so the header and all that follows it up to the next one,
        // comments too, share one fate. Lines above the first header are kept.
        if (line.kind == Line::Section) inTree = InTree(line.name, section);
        if (inTree) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(line));
    }
    // A section that does not exist leaves the file alone.
    if (!removed) return true;
    doc.lines = std::move(kept);
    return Save(doc);
}

}  // namespace Settings
}  // namespace bq
