/*
 * Implements the private-profile read and write on top of the file and text helpers. A file name
 * is split into directory and name, and a missing bare file falls back to the former directory's
 * text. A write hands ReplaceProfileFile a function that turns the old text into the new one.
 */
#include "platform/private_profile.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "platform/profile_file.h"
#include "platform/profile_text.h"

namespace {

std::string& ConfiguredDirectory() {
    // Set from the default on first use; a SetProfileDirectory call after that replaces it.
    static std::string directory = DefaultProfileDirectory();
    return directory;
}

std::string& ConfiguredFormerDirectory() {
    static std::string directory = DefaultFormerProfileDirectory();
    return directory;
}

struct ResolvedName {
    ProfileFilePath path;
    bool bare = false;
};

ResolvedName Resolve(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of(kProfilePathSeparators);
    if (slash == std::string_view::npos) {
        return {{ConfiguredDirectory(), std::string(fileName)}, true};
    }
    // The directory keeps at least one character, so "/x.ini" lies in "/" rather than in an empty
    // directory; "a/b.ini" splits into "a" and "b.ini".
    return {{std::string(fileName.substr(0, std::max<std::size_t>(slash, 1))),
             std::string(fileName.substr(slash + 1))},
            false};
}

// Until the profile directory has the file, a bare name's entries come from where it lay before.
std::string FormerText(const ResolvedName& name) {
    if (!name.bare || ConfiguredFormerDirectory().empty()) return {};
    ProfileFileText former = ReadProfileFile({ConfiguredFormerDirectory(), name.path.name});
    return former.outcome == ProfileRead::Read ? std::move(former.bytes) : std::string();
}

std::string TextOf(const ResolvedName& name, ProfileFileText file) {
    // Only a missing file falls back to the former text; any other failed read counts as empty.
    if (file.outcome == ProfileRead::Missing) return FormerText(name);
    return file.outcome == ProfileRead::Read ? std::move(file.bytes) : std::string();
}

std::string UniqueSuffix() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix(16, '0');
    // Sixteen hex digits from one 64-bit draw, lowest four bits first.
    for (std::uint64_t bits = random(); char& digit : suffix) {
        digit = kDigits[bits & 15];
        bits >>= 4;
    }
    return suffix;
}

}  // namespace

void SetProfileDirectory(std::string directory) { ConfiguredDirectory() = std::move(directory); }

const std::string& ProfileDirectory() { return ConfiguredDirectory(); }

void SetFormerProfileDirectory(std::string directory) {
    ConfiguredFormerDirectory() = std::move(directory);
}

const std::string& FormerProfileDirectory() { return ConfiguredFormerDirectory(); }

std::string ProfileTempName(std::string_view fileName, int attempt) {
    std::string name = "." + std::string(fileName) + ".new";
    // Attempts 0 and 1 give ".settings.ini.new" for "settings.ini". From attempt 2 on, a dot and
    // 16 random hex digits are added.
    return attempt < 2 ? name : name + "." + UniqueSuffix();
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fileName) {
    const ResolvedName name = Resolve(fileName);
    const std::string bytes = TextOf(name, ReadProfileFile(name.path));
    std::string value = FindProfileValue(bytes, section, key).value_or("");
    value.resize(std::min(value.size(), kMaxProfileValueLength));
    return value;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
    if (!IsWritableProfileEntry(section, key, value)) return false;
    const ResolvedName name = Resolve(fileName);
    // A name ending in a separator, such as "dir/", leaves an empty file name, which cannot be
    // written.
    if (name.path.name.empty()) return false;
    return ReplaceProfileFile(name.path, [&](const ProfileFileText& old) {
        auto bytes =
            WithProfileValue(TextOf(name, old), section, key, value, kProfileNewFileLineEnd);
        // It would not read back.
        if (bytes && bytes->size() > kMaxProfileFileSize) bytes.reset();
        return bytes;
    });
}
