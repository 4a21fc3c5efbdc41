/*
 * Cuts a stored path string into drive, folder, name and extension, purely as text and without
 * touching the file system. Split does the one parse and the title, extension, file name and
 * directory functions rejoin its pieces, so they agree on where each piece starts. AddBackslash
 * edits the caller's string in place and does not use Split.
 */
#include "platform/core/Path.h"

#include "platform/core/Cp1252.h"

namespace bq {

namespace {

struct PathParts {
    std::string drive, directory, name, extension;
};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

PathParts Split(const std::string& path) {
    PathParts parts;
    std::size_t pos = 0;
    const auto first = static_cast<unsigned char>(path.empty() ? 0 : path[0]);
    if (path.size() >= 2 && path[1] == ':' &&
        ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    std::size_t lastSeparator = std::string::npos;
    for (std::size_t i = pos; i < path.size(); ++i)
        if (IsSeparator(path[i])) lastSeparator = i;
    if (lastSeparator != std::string::npos) {
        parts.directory = path.substr(pos, lastSeparator + 1 - pos);
        pos = lastSeparator + 1;
    }
    // The last dot counts only from the start of the name on: "a.b/c" has no extension, while
    // ".conf" gives an empty name and the extension ".conf".
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot >= pos) {
        parts.name = path.substr(pos, dot - pos);
        parts.extension = path.substr(dot);
    } else {
        parts.name = path.substr(pos);
    }
    return parts;
}

}  // namespace

std::string PathTitle(const std::string& path) { return Split(path).name; }

std::string PathExtension(const std::string& path) {
    std::string extension = Split(path).extension;
    if (!extension.empty()) extension.erase(0, 1);
    return ToLowerCase(extension);
}

std::string PathFileName(const std::string& path) {
    PathParts parts = Split(path);
    return parts.name + ToLowerCase(parts.extension);
}

std::string PathDirectory(const std::string& path) {
    PathParts parts = Split(path);
    return parts.drive + parts.directory;
}

std::string& AddBackslash(std::string& path) {
    if (!path.empty() && !IsSeparator(path.back())) path += '/';
    return path;
}

}  // namespace bq
