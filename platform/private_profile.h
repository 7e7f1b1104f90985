// Our stand-in for the operating system's private-profile functions: each call reads or writes one
// key of one section straight from or to the INI file (syntax in profile_text.h), keeping no copy.
// A bare file name lies in the profile directory, one for the whole machine, shared by every user
// and every running copy; a name with a "/" (on Windows also "\") is taken as a path. Names and
// paths are UTF-8.
#pragma once

#ifdef _WIN32
// There the system's functions of these names are macros (for their ...A and ...W forms). Taken
// in here and undone, they cannot rename ours in a file that includes windows.h before or after.
#include <windows.h>
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#endif

#include <cstddef>
#include <string>
#include <string_view>

// Longest value a read gives; a longer one is cut there.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// A larger file is taken as unreadable: a sparse file of any size costs a planter no disk, and
// reading it whole would cost us the time and memory. Far above any real settings file.
inline constexpr std::size_t kMaxProfileFileSize = std::size_t{16} * 1024 * 1024;

// Where bare file names lie until set otherwise: the directory built in (MOTVELA_SETTINGS_DIR), on
// Windows "%ProgramData%\Motvela".
void SetProfileDirectory(std::string directory);
const std::string& ProfileDirectory();

// Where bare file names lay before the profile directory had them: on Windows the Windows
// directory, where the system's own service keeps them; elsewhere nowhere (empty). While the
// profile directory has no file of the name (nothing at all stands there), reads take that file
// instead, and the first write starts from its text (an unreadable one counts as empty), so
// earlier entries come along. Never written.
void SetFormerProfileDirectory(std::string directory);
const std::string& FormerProfileDirectory();

// The value, or the empty text when the file, the section or the key is missing, or the file is
// unreadable, a symbolic link or other reparse point, no regular file or above
// kMaxProfileFileSize. Never creates anything.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fileName);

// Sets the value, creating the key, the section, the file and the profile directory as needed.
// The file is replaced whole by rename, never written in place, so it holds the old or the new
// bytes at any moment, also after a crash; the new file keeps only the read and write bits of the
// old one (on Windows nothing: neither attributes nor security descriptor). Writers of the same
// directory take turns under a lock, so none loses another's key; a lock held by someone else for
// longer than about a second fails the write. Returns true once the new file is in place. Returns
// false, and leaves the file as it was, when the entry cannot be written so that it reads back
// (IsWritableProfileEntry) or a Unicode file cannot hold it, the directory cannot be made, the lock
// cannot be had, the file is a symbolic link or other reparse point, no regular file, or above
// kMaxProfileFileSize before or after the change, its mode bits deny us writing (also when we are
// root) or on Windows it is read-only, or any step before the rename fails.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);
