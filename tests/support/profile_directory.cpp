/*
 * Points the profile directory at a temporary one for the object's life and clears the former
 * directory. The destructor restores both saved values.
 */
#include "tests/support/profile_directory.h"

#include "platform/private_profile.h"

ScopedProfileDirectory::ScopedProfileDirectory()
    : previous_(ProfileDirectory()), previousFormer_(FormerProfileDirectory()) {
    SetProfileDirectory(directory().string());
    SetFormerProfileDirectory({});
}

ScopedProfileDirectory::~ScopedProfileDirectory() {
    SetProfileDirectory(previous_);
    SetFormerProfileDirectory(previousFormer_);
}

void ScopedProfileDirectory::PutFile(const std::string& bytes) const {
    // create_directory leaves an existing directory alone, so PutFile can be called again.
    std::filesystem::create_directory(directory());
    PutFileBytes(file(), bytes);
}
