// Reading and writing single keys of an INI file, the way the Windows
// private-profile functions do, in portable C++.
//
// - Section and key names match without regard to ASCII case; blanks
//   around names and values are ignored; a value enclosed in matching
//   single or double quotes is read without them; a value reads as at most
//   1023 characters.
// - A write changes only its key's line, or adds the key after the last key
//   of its section, or adds the section at the end of the file. Every other
//   line stays as it was, byte for byte, and so do the file's line ends
//   (a new file gets the platform's own).
// - Each write replaces the file atomically through a temporary file beside
//   it, under a name that no existing file has. A symbolic link is written
//   through to the file it points to and stays a link. A file without its
//   owner-write permission is read-only: the write fails, as it does on
//   Windows even for an administrator.
// - Anything but a regular file (a folder, a named pipe) reads as missing
//   and cannot be written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zelvik {

// The longest value a read returns; longer values are cut.
inline constexpr std::size_t MaxProfileValueLength = 1023;

// The key's value, or nullopt when the file, the section or the key is
// missing or the file cannot be read.
std::optional<std::string> ReadProfileString(const std::filesystem::path& file, std::string_view section,
                                             std::string_view key);

// Sets the key to the value, creating the file, section or key as needed.
// False, with the file left as it was, when the file is read-only, cannot be
// read or replaced, or when a name or the value cannot be stored on one line
// (an empty name, a line break, "=" in a key, "]" in a section).
bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Where the number in a temporary file's name ("Game.ini.NNNNNN.tmp", its
// last six decimal digits) comes from: random unless a test sets a source,
// so that a name can be made to meet a file that already has it. An empty
// source restores the random one.
using TemporaryNumberSource = std::function<unsigned()>;
void SetTemporaryNumberSource(TemporaryNumberSource source);

}  // namespace zelvik
