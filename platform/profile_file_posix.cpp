#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/private_profile.h"
#include "platform/profile_file.h"

namespace {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() { Close(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closing can report a failed delayed write, so callers that care check it.
    bool Close() {
        if (fd_ < 0) return true;
        return ::close(std::exchange(fd_, -1)) == 0;
    }

private:
    int fd_ = -1;
};

struct FileContents {
    ProfileFileText text;
    struct stat status {};
};

constexpr mode_t kSharedDirectoryMode = 0777;
constexpr mode_t kSharedFileMode = 0666;
// Another user can hold the directory lock for ever; a save waits this long, then fails.
constexpr std::chrono::milliseconds kLockPatience{1000};
constexpr std::chrono::milliseconds kLockRetryPause{1};

FileDescriptor OpenDirectory(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Every user must be able to replace the shared file, so the directory is open to all and has
// no sticky bit (that would keep one user from renaming over another user's file). The mode is
// set explicitly because mkdir applies the umask.
FileDescriptor OpenOrCreateDirectory(const std::string& path) {
    FileDescriptor directory = OpenDirectory(path);
    if (directory || errno != ENOENT) return directory;
    if (::mkdir(path.c_str(), kSharedDirectoryMode) != 0) {
        return errno == EEXIST ? OpenDirectory(path) : FileDescriptor();
    }
    directory =
        FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (directory && ::fchmod(directory.get(), kSharedDirectoryMode) != 0) return {};
    return directory;
}

// The size is checked again while reading, for a file that grows after fstat.
bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxProfileFileSize) return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Anyone may plant entries in the shared directory, so a symbolic link is never followed, a FIFO
// never blocks the open and an oversized (perhaps sparse) file is not read at all.
FileContents ReadFileAt(int directory, const std::string& name) {
    FileContents file;
    const FileDescriptor fd(
        ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) file.text.outcome = ProfileRead::Missing;
        return file;
    }
    if (::fstat(fd.get(), &file.status) != 0 || !S_ISREG(file.status.st_mode) ||
        file.status.st_size > static_cast<off_t>(kMaxProfileFileSize)) {
        return file;
    }
    if (ReadAll(fd.get(), file.text.bytes)) file.text.outcome = ProfileRead::Read;
    return file;
}

bool InOurGroups(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    return filled > 0 &&
           std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// The file is replaced by rename, which the file's own permissions do not stop, and root would
// pass an access() check anyway; so the mode bits decide whether we may change it.
bool ModeLetsUsWrite(const struct stat& status) {
    if (status.st_uid == ::geteuid()) return status.st_mode & S_IWUSR;
    if (InOurGroups(status.st_gid)) return status.st_mode & S_IWGRP;
    return status.st_mode & S_IWOTH;
}

bool LockExclusively(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kLockRetryPause);
    }
    return true;
}

struct TempFile {
    FileDescriptor fd;
    std::string name;
};

// Removes whatever stands at `name` (unlink takes away a planted link itself, never its target).
void RemoveEntry(int directory, const std::string& name) {
    if (::unlinkat(directory, name.c_str(), 0) != 0) {
        ::unlinkat(directory, name.c_str(), AT_REMOVEDIR);
    }
}

// Made 0600 and given the file's mode only once written, so nobody can open it who could not
// open the file it replaces. Writers hold the
// directory lock, so an entry found at the usual name was left by a writer that died, or planted;
// it is removed. What cannot be removed (another user's non-empty directory) is stepped round
// with a name of our own.
TempFile CreateTempFile(int directory, const std::string& fileName) {
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = ProfileTempName(fileName, attempt);
        FileDescriptor fd(::openat(directory, name.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd) return {std::move(fd), std::move(name)};
        if (errno != EEXIST) return {};
        if (attempt == 0) RemoveEntry(directory, name);
    }
    return {};
}

// The new file's data is on disk before the rename; once the rename is done the write has taken
// effect, so a failed fsync of the directory afterwards only leaves the rename itself less
// certain to survive a power cut (the old or the new file then).
bool ReplaceFile(int directory, const std::string& name, std::string_view bytes, mode_t mode) {
    TempFile temp = CreateTempFile(directory, name);
    if (!temp.fd) return false;
    const bool replaced = WriteAll(temp.fd.get(), bytes) && ::fchmod(temp.fd.get(), mode) == 0 &&
                          ::fsync(temp.fd.get()) == 0 && temp.fd.Close() &&
                          ::renameat(directory, temp.name.c_str(), directory, name.c_str()) == 0;
    if (!replaced) {
        ::unlinkat(directory, temp.name.c_str(), 0);
        return false;
    }
    ::fsync(directory);
    return true;
}

}  // namespace

const std::string_view kProfilePathSeparators = "/";
const std::string_view kProfileNewFileLineEnd = "\n";

std::string DefaultProfileDirectory() { return MOTVELA_SETTINGS_DIR; }

// The file never lay anywhere else here.
std::string DefaultFormerProfileDirectory() { return {}; }

ProfileFileText ReadProfileFile(const ProfileFilePath& path) {
    const FileDescriptor directory = OpenDirectory(path.directory);
    if (!directory) {
        return {errno == ENOENT ? ProfileRead::Missing : ProfileRead::Failed, {}};
    }
    return ReadFileAt(directory.get(), path.name).text;
}

bool ReplaceProfileFile(const ProfileFilePath& path, const ProfileEdit& edit) {
    const FileDescriptor directory = OpenOrCreateDirectory(path.directory);
    // The lock goes with the descriptor, so it also ends when the process dies.
    if (!directory || !LockExclusively(directory.get())) return false;
    const FileContents old = ReadFileAt(directory.get(), path.name);
    if (old.text.outcome == ProfileRead::Failed) return false;
    mode_t mode = kSharedFileMode;
    if (old.text.outcome == ProfileRead::Read) {
        if (!ModeLetsUsWrite(old.status)) return false;
        // Only the read and write bits: set-user-ID, set-group-ID or execute bits of a file
        // someone planted must never reach a file that is then ours.
        mode = old.status.st_mode & kSharedFileMode;
    }
    const std::optional<std::string> bytes = edit(old.text);
    return bytes && ReplaceFile(directory.get(), path.name, *bytes, mode);
}
