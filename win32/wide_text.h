// The texts our windows show: UTF-8 in the program, UTF-16 at the Win32 calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/wide_text.h"

// Every text we show is valid UTF-8; one that is not shows as nothing, not as a garbled one.
inline std::wstring Widened(std::string_view utf8) {
    return WideFromUtf8(utf8).value_or(std::wstring());
}

// The text of a window (a caption, a field's contents) as UTF-8.
std::string WindowText(HWND window);
