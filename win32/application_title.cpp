/*
 * Derives the application title from the executable's file name: the shared title rule does the
 * work, given UTF-8 text and a lower-casing step that goes through CharLowerBuffW on wide text.
 */
#include "win32/application_title.h"

#include <windows.h>

#include "components/application_title.h"
#include "win32/wide_text.h"

std::string ApplicationTitle(std::wstring_view executableFileName) {
    return ApplicationTitle(Utf8FromWide(executableFileName), [](std::string_view utf8) {
        std::wstring text = Widened(utf8);
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
        return Utf8FromWide(text);
    });
}

std::string RunningApplicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return ApplicationTitle(slash == std::wstring::npos ? path : path.substr(slash + 1));
}
