#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "platform/private_profile.h"
#include "platform/profile_file.h"
#include "platform/wide_text.h"

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Handle() { Close(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

    bool Close() {
        if (handle_ == INVALID_HANDLE_VALUE) return true;
        return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

struct FileContents {
    ProfileFileText text;
    DWORD attributes = 0;
};

// Another user can hold the lock for ever; a save waits this long, then fails.
constexpr std::chrono::milliseconds kLockPatience{1000};
constexpr std::chrono::milliseconds kLockRetryPause{1};
// One lock for every file of the folder, as the folder itself is on other systems (a folder
// cannot be locked here).
constexpr std::wstring_view kLockName = L".profile.lock";
// Users (S-1-5-32-545) may change and replace every file of a folder we make, as the installer
// sets it up: modify rights, inherited by files and folders.
constexpr const wchar_t* kSharedFolderSecurity = L"D:(A;OICI;0x1301bf;;;BU)";

std::optional<std::wstring> WideDirectory(const std::string& directory) {
    // An empty one would put the file in the working directory.
    if (directory.empty()) return std::nullopt;
    return WideFromUtf8(directory);
}

std::wstring Join(const std::wstring& directory, std::wstring_view name) {
    const wchar_t last = directory.back();
    return last == L'\\' || last == L'/' ? directory + std::wstring(name)
                                         : directory + L'\\' + std::wstring(name);
}

std::optional<std::wstring> WidePath(const ProfileFilePath& path) {
    const auto directory = WideDirectory(path.directory);
    const auto name = WideFromUtf8(path.name);
    if (!directory || !name) return std::nullopt;
    return Join(*directory, *name);
}

// The machine's ProgramData folder as the system records it. Read from the registry, not through
// the shell's known-folder call: loading the shell and COM libraries for it took longer than the
// rest of the start-up (about 80 ms under Wine).
std::string MachineDataFolder() {
    wchar_t path[MAX_PATH];
    DWORD size = sizeof path;
    // Without RRF_NOEXPAND the stored "%SystemDrive%\ProgramData" comes back expanded.
    const LSTATUS status = ::RegGetValueW(
        HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
        L"ProgramData", RRF_RT_REG_SZ, nullptr, path, &size);
    return status == ERROR_SUCCESS ? Utf8FromWide(path) : std::string();
}

// The size is checked again while reading, for a file that grows after the size was taken.
bool ReadAll(HANDLE file, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return false;
        if (got == 0) return true;
        if (bytes.size() + got > kMaxProfileFileSize) return false;
        bytes.append(buffer, got);
    }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &put, nullptr) || put == 0) return false;
        bytes.remove_prefix(put);
    }
    return true;
}

// Anyone may plant entries in the shared folder, so a reparse point (a symbolic link, a
// junction) is opened as itself and refused, never followed; a device or a folder is no file; an
// oversized (perhaps sparse) file is not read at all.
FileContents ReadFileAt(const std::wstring& path) {
    FileContents file;
    const Handle handle(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            file.text.outcome = ProfileRead::Missing;
        }
        return file;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(handle.get(), &info)) {
        return file;
    }
    constexpr DWORD kNoPlainFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if ((info.dwFileAttributes & kNoPlainFile) != 0 || size > kMaxProfileFileSize) return file;
    file.attributes = info.dwFileAttributes;
    if (ReadAll(handle.get(), file.text.bytes)) file.text.outcome = ProfileRead::Read;
    return file;
}

bool MakeSharedFolder(const std::wstring& directory) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            kSharedFolderSecurity, SDDL_REVISION_1, &descriptor, nullptr)) {
        return false;
    }
    const std::unique_ptr<void, decltype(&::LocalFree)> owned(descriptor, &::LocalFree);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    return ::CreateDirectoryW(directory.c_str(), &attributes) ||
           ::GetLastError() == ERROR_ALREADY_EXISTS;
}

Handle OpenLockFile(const std::wstring& path) {
    return Handle(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Read access is all LockFileEx needs, so a user who may not change the lock file still takes
// turns. The lock goes with the handle, so it also ends when the process dies. A folder planted
// at the lock's name would fail every write; while it stands there nobody holds the lock, so
// an empty one is removed.
Handle LockFolder(const std::wstring& directory) {
    const std::wstring path = Join(directory, kLockName);
    Handle lock = OpenLockFile(path);
    if (!lock && ::RemoveDirectoryW(path.c_str())) lock = OpenLockFile(path);
    if (!lock) return lock;
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    for (;;) {
        OVERLAPPED start{};
        if (::LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &start)) {
            return lock;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION ||
            std::chrono::steady_clock::now() >= deadline) {
            return Handle(INVALID_HANDLE_VALUE);
        }
        std::this_thread::sleep_for(kLockRetryPause);
    }
}

struct TempFile {
    Handle handle{INVALID_HANDLE_VALUE};
    std::wstring path;
};

// Removes whatever stands at `path` (a link itself, never its target).
void RemoveEntry(const std::wstring& path) {
    if (!::DeleteFileW(path.c_str())) ::RemoveDirectoryW(path.c_str());
}

// Opened by nobody else while we write it (no sharing); it takes the folder's inherited
// security, never the replaced file's. Writers hold the lock, so an entry found at the usual
// name was left by a writer that died, or planted; it is removed. What cannot be removed
// (a folder with files, a read-only file) is stepped round with a name of our own.
TempFile CreateTempFile(const std::wstring& directory, const std::string& fileName) {
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto name = WideFromUtf8(ProfileTempName(fileName, attempt));
        if (!name) return {};
        std::wstring path = Join(directory, *name);
        Handle handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (handle) return {std::move(handle), std::move(path)};
        if (attempt == 0) RemoveEntry(path);
    }
    return {};
}

// MoveFileExW, not ReplaceFileW: ReplaceFileW gives the new file the replaced one's attributes
// and security descriptor, which a planter chose. The data is on disk before the move.
bool ReplaceFile(const std::wstring& directory, const ProfileFilePath& path,
                 std::string_view bytes) {
    const auto target = WidePath(path);
    if (!target) return false;
    TempFile temp = CreateTempFile(directory, path.name);
    if (!temp.handle) return false;
    const bool replaced = WriteAll(temp.handle.get(), bytes) &&
                          ::FlushFileBuffers(temp.handle.get()) && temp.handle.Close() &&
                          ::MoveFileExW(temp.path.c_str(), target->c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        temp.handle.Close();
        ::DeleteFileW(temp.path.c_str());
    }
    return replaced;
}

}  // namespace

const std::string_view kProfilePathSeparators = "/\\";
// The system's own profile service writes CRLF, and Notepad before Windows 10 1809 shows a file
// of LF lines as one line.
const std::string_view kProfileNewFileLineEnd = "\r\n";

// An ASCII name, so the folder reads the same in every code page and every tool.
std::string DefaultProfileDirectory() {
    const std::string programData = MachineDataFolder();
    return programData.empty() ? std::string() : programData + "\\Motvela";
}

// Where the system's own service keeps bare names; standard users cannot write there any more.
std::string DefaultFormerProfileDirectory() {
    wchar_t directory[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return Utf8FromWide(std::wstring_view(directory, length));
}

ProfileFileText ReadProfileFile(const ProfileFilePath& path) {
    const auto wide = WidePath(path);
    if (!wide) return {};
    return ReadFileAt(*wide).text;
}

bool ReplaceProfileFile(const ProfileFilePath& path, const ProfileEdit& edit) {
    const auto directory = WideDirectory(path.directory);
    const auto wide = WidePath(path);
    if (!directory || !wide || !MakeSharedFolder(*directory)) return false;
    const Handle lock = LockFolder(*directory);
    if (!lock) return false;
    const FileContents old = ReadFileAt(*wide);
    if (old.text.outcome == ProfileRead::Failed) return false;
    if ((old.attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    const std::optional<std::string> bytes = edit(old.text);
    return bytes && ReplaceFile(*directory, path, *bytes);
}
