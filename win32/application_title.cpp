#include "win32/application_title.h"

#include <windows.h>

#include "win32/wide_text.h"

std::string ApplicationTitle(std::wstring_view executableFileName) {
    std::wstring stem(executableFileName.substr(0, executableFileName.find(L'.')));
    if (stem.size() > 1) CharLowerBuffW(stem.data() + 1, static_cast<DWORD>(stem.size() - 1));
    return Utf8FromWide(stem);
}

std::string RunningApplicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return ApplicationTitle(slash == std::wstring::npos ? path : path.substr(slash + 1));
}
