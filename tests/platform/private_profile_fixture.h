// What the private-profile suites share: one-call reads and writes of options.ini in a profile
// directory of the test's own, and the folder's entries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/private_profile.h"
#include "tests/support/profile_directory.h"

inline constexpr const char* kFileName = "options.ini";

inline bool Write(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileString(section, key, value, kFileName);
}

inline std::string Read(const std::string& section, const std::string& key) {
    return GetPrivateProfileString(section, key, kFileName);
}

// The folder's entries but the writers' lock, which on Windows is a file that stays.
inline std::vector<std::string> Entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
#ifdef _WIN32
        if (name == ".profile.lock") continue;
#endif
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PrivateProfile : public testing::Test {
protected:
    std::filesystem::path directory() const { return profile_.directory(); }
    std::filesystem::path file() const { return profile_.file(); }
    void PutFile(const std::string& bytes) const { profile_.PutFile(bytes); }

    ScopedProfileDirectory profile_;
};
