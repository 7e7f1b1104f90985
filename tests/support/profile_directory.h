// A profile directory of a test's own, so no test reads or replaces the machine's settings file:
// bare file names resolve to `directory()` (not made until written) while it lives, and to the
// previous directory again afterwards. Nor is a file read where bare names lay before (the
// Windows directory) unless the test sets such a place itself.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_directory.h"

class ScopedProfileDirectory {
public:
    ScopedProfileDirectory();
    ~ScopedProfileDirectory();
    ScopedProfileDirectory(const ScopedProfileDirectory&) = delete;
    ScopedProfileDirectory& operator=(const ScopedProfileDirectory&) = delete;

    // A scratch place beside the profile directory, for files outside it.
    const std::filesystem::path& scratch() const { return temp_.path(); }
    std::filesystem::path directory() const { return temp_.path() / "profile"; }
    std::filesystem::path file() const { return directory() / "options.ini"; }

    // Makes the directory and puts `bytes` into options.ini.
    void PutFile(const std::string& bytes) const;

private:
    TempDirectory temp_;
    std::string previous_;
    std::string previousFormer_;
};
