#pragma once
#include <cstdint>
#include <string>

namespace bq {

// The user's settings, in place of the old registry profile: an INI-like file
// at $XDG_CONFIG_HOME/Banquora/Banquora.conf (~/.config when the variable is
// unset or empty). Sections are named by the old registry subkey path
// ("Options", "Workspace\Toolbars\ToolBarsState"); the empty section holds
// values outside any section. Value names and texts are Windows-1252 bytes
// and may hold any byte, line ends included; the file escapes them.
//
// The file is read and written at each use, so two windows (or two running
// copies) never work from stale copies. Writes go to a temporary file in the
// same folder that is flushed and renamed over the old one: a crash or a full
// disk leaves the previous file whole, and the write reports false.
namespace Settings {

// The path of the settings file.
std::string FilePath();

// The value, or `fallback` when the file, the section or the value is missing.
std::string ReadString(const std::string& section, const std::string& name,
                       const std::string& fallback = std::string());
// The value as a decimal 32-bit integer, or `fallback` when missing or not a
// whole number in range.
std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t fallback = 0);
bool HasValue(const std::string& section, const std::string& name);

// Create or replace a value (and its section). False when the file could not
// be written; the old file is then unchanged.
bool WriteString(const std::string& section, const std::string& name, const std::string& value);
bool WriteInt(const std::string& section, const std::string& name, std::int32_t value);

// Remove a value; removing a missing value succeeds.
bool DeleteValue(const std::string& section, const std::string& name);
// Remove a section with its values and every section below it
// ("Workspace" takes "Workspace\Toolbars" with it). An empty name is refused
// (false): it would wipe the whole profile. A missing section succeeds.
bool DeleteSection(const std::string& section);

}  // namespace Settings
}  // namespace bq
