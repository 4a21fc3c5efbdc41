#pragma once
#include <string>

// Path helpers over stored paths (Windows-1252 bytes). Both '/' and '\' end a
// folder, since paths written on Windows arrive in event files and settings;
// a drive ("C:") is recognised at the start. New paths use '/'.
// common/PathUtil.h gives these names to the rest of the program.

namespace bq {

// The file name without its extension, case unchanged: "C:\a\My Party.Event"
// gives "My Party".
std::string PathTitle(const std::string& path);
// The extension without its dot, lower-cased; empty when there is none.
std::string PathExtension(const std::string& path);
// The file name with its extension, the extension lower-cased.
std::string PathFileName(const std::string& path);
// Drive and folder, ending with the separator; empty for a bare file name.
std::string PathDirectory(const std::string& path);
// Appends a folder separator ('/') unless the text is empty or already ends
// with '/' or '\'. Returns the text.
std::string& AddBackslash(std::string& path);

}  // namespace bq
