#include "tests/support/profile_directory.h"

#include "platform/private_profile.h"

ScopedProfileDirectory::ScopedProfileDirectory() : previous_(ProfileDirectory()) {
    SetProfileDirectory(directory().string());
}

ScopedProfileDirectory::~ScopedProfileDirectory() { SetProfileDirectory(previous_); }

void ScopedProfileDirectory::PutFile(const std::string& bytes) const {
    std::filesystem::create_directory(directory());
    PutFileBytes(file(), bytes);
}
