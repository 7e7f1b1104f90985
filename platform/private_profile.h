// Our stand-in for the operating system's private-profile functions: each call reads or writes one
// key of one section straight from or to the INI file (syntax in profile_text.h), keeping no copy.
// A bare file name lies in the profile directory, one for the whole machine, shared by every user
// and every running copy; a name with a "/" is taken as a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest value a read gives; a longer one is cut there.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// A larger file is taken as unreadable: a sparse file of any size costs a planter no disk, and
// reading it whole would cost us the time and memory. Far above any real settings file.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{16} * 1024 * 1024;

// Where bare file names lie: the directory built in (MOTVELA_SETTINGS_DIR) until set otherwise.
void SetProfileDirectory(std::string directory);
const std::string& ProfileDirectory();

// The value, or the empty text when the file, the section or the key is missing, or the file is
// unreadable, a symbolic link, no regular file or above kMaxProfileFileSize. Never creates
// anything.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fileName);

// Sets the value, creating the key, the section, the file and the profile directory as needed.
// The file is replaced whole by rename, never written in place, so it holds the old or the new
// bytes at any moment, also after a crash; the new file keeps only the read and write bits of the
// old one. Writers of the same directory take turns under a lock, so none loses another's key;
// a lock held by someone else for longer than about a second fails the write. Returns true once
// the new file is in place. Returns false, and leaves the file as it was, when the entry cannot
// be written so that it reads back (IsWritableProfileEntry) or a Unicode file cannot hold it,
// the directory cannot be made, the lock cannot be had, the file is a symbolic link, no regular
// file, or above kMaxProfileFileSize before or after the change, its mode bits deny us writing
// (also when we are root), or any step before the rename fails.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);
