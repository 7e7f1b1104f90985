// The file-system steps of the private-profile service, one implementation per operating system
// (profile_file_posix.cpp, profile_file_win32.cpp); reading and editing the text is shared
// (private_profile.cpp). Every step treats the folder as shared with hostile users.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ProfileFilePath {
    std::string directory;
    std::string name;
};

enum class ProfileRead { Read, Missing, Failed };

struct ProfileFileText {
    ProfileRead outcome = ProfileRead::Failed;
    std::string bytes;
};

// The characters that make a file name a path.
extern const std::string_view kProfilePathSeparators;
// How the lines of a file end that has no line end yet: as the system's own tools end them.
extern const std::string_view kProfileNewFileLineEnd;

// Where bare names lie, and where they lay before (empty: nowhere), until set otherwise.
std::string DefaultProfileDirectory();
std::string DefaultFormerProfileDirectory();

// Missing only when nothing stands at the name. Failed for a link or reparse point (never
// followed), anything but a plain file, a file above kMaxProfileFileSize, or a failed read.
ProfileFileText ReadProfileFile(const ProfileFilePath& path);

// The new text for the old one (which is Read or Missing), or nothing to leave the file alone.
using ProfileEdit = std::function<std::optional<std::string>(const ProfileFileText& old)>;

// Makes the directory when missing, takes the writers' lock (for about a second at most), reads
// the old file, refuses one we may not change, and puts the edited text in its place by an
// atomic rename. True once the new file is in place.
bool ReplaceProfileFile(const ProfileFilePath& path, const ProfileEdit& edit);

// The name of the temporary file for `fileName`: the usual one for the first attempts, then
// names of our own, for when someone keeps an entry at the usual one.
std::string ProfileTempName(std::string_view fileName, int attempt);
