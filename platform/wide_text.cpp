/*
 * Each conversion calls the Windows API twice: first with no buffer to learn the length, then into
 * a string of exactly that length. Lengths are passed explicitly, so no terminating null is
 * counted or written.
 */
#include "platform/wide_text.h"

#include <windows.h>

#include <climits>

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    // An empty input is answered here, because the API treats a zero length as an error.
    if (text.empty()) return std::wstring();
    // The API takes the length as int.
    if (text.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(text.size());
    const int needed =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, malformed UTF-8 makes the sizing call return 0, which is how
    // invalid text becomes nothing.
    if (needed <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    // Utf8FromWide has no failure value, so both an empty input and an unusable length give an
    // empty string.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}
