// UTF-8, the program's text, to and from the UTF-16 of the Windows wide-character calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when `text` is no valid UTF-8 (a name we could not pass on unchanged).
//   WideFromUtf8("\xD0\x9C") -> L"\u041C"    WideFromUtf8("\xD0") -> nothing
std::optional<std::wstring> WideFromUtf8(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
