#include "platform/private_profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/profile_text.h"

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

struct FilePath {
    std::string directory;
    std::string name;
};

enum class ReadOutcome { Read, Missing, Failed };

struct FileContents {
    ReadOutcome outcome = ReadOutcome::Failed;
    std::string bytes;
    struct stat status {};
};

constexpr mode_t kSharedDirectoryMode = 0777;
constexpr mode_t kSharedFileMode = 0666;

std::string& ConfiguredDirectory() {
    static std::string directory = MOTVELA_SETTINGS_DIR;
    return directory;
}

FilePath Resolve(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string_view::npos) return {ConfiguredDirectory(), std::string(fileName)};
    return {std::string(fileName.substr(0, std::max<std::size_t>(slash, 1))),
            std::string(fileName.substr(slash + 1))};
}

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

bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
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

// Anyone may plant entries in the shared directory, so a symbolic link is never followed and a
// FIFO never blocks the open.
FileContents ReadFileAt(int directory, const std::string& name) {
    FileContents file;
    const FileDescriptor fd(
        ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) file.outcome = ReadOutcome::Missing;
        return file;
    }
    if (::fstat(fd.get(), &file.status) != 0 || !S_ISREG(file.status.st_mode)) return file;
    if (ReadAll(fd.get(), file.bytes)) file.outcome = ReadOutcome::Read;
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
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Writers hold the directory lock, so a temp file found here was left by a writer that died; it
// is removed (unlink takes away a planted link itself, never its target) and the create retried.
FileDescriptor CreateTempFile(int directory, const std::string& name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        FileDescriptor temp(::openat(directory, name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (temp || errno != EEXIST) return temp;
        ::unlinkat(directory, name.c_str(), 0);
    }
    return {};
}

bool ReplaceFile(int directory, const std::string& name, std::string_view bytes, mode_t mode) {
    const std::string tempName = "." + name + ".new";
    FileDescriptor temp = CreateTempFile(directory, tempName);
    if (!temp) return false;
    const bool replaced = WriteAll(temp.get(), bytes) && ::fchmod(temp.get(), mode) == 0 &&
                          ::fsync(temp.get()) == 0 && temp.Close() &&
                          ::renameat(directory, tempName.c_str(), directory, name.c_str()) == 0;
    if (!replaced) {
        ::unlinkat(directory, tempName.c_str(), 0);
        return false;
    }
    return ::fsync(directory) == 0;
}

}  // namespace

void SetProfileDirectory(std::string directory) { ConfiguredDirectory() = std::move(directory); }

const std::string& ProfileDirectory() { return ConfiguredDirectory(); }

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fileName) {
    const FilePath path = Resolve(fileName);
    const FileDescriptor directory = OpenDirectory(path.directory);
    if (!directory) return {};
    const FileContents file = ReadFileAt(directory.get(), path.name);
    if (file.outcome != ReadOutcome::Read) return {};
    const std::string_view value = FindProfileValue(file.bytes, section, key).value_or("");
    return std::string(value.substr(0, kMaxProfileValueLength));
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
    if (!IsWritableProfileEntry(section, key, value)) return false;
    const FilePath path = Resolve(fileName);
    if (path.name.empty()) return false;
    const FileDescriptor directory = OpenOrCreateDirectory(path.directory);
    // The lock goes with the descriptor, so it also ends when the process dies.
    if (!directory || !LockExclusively(directory.get())) return false;
    const FileContents old = ReadFileAt(directory.get(), path.name);
    if (old.outcome == ReadOutcome::Failed) return false;
    mode_t mode = kSharedFileMode;
    if (old.outcome == ReadOutcome::Read) {
        if (!ModeLetsUsWrite(old.status)) return false;
        mode = old.status.st_mode & 07777;
    }
    return ReplaceFile(directory.get(), path.name, WithProfileValue(old.bytes, section, key, value),
                       mode);
}
