// JSON text for the probe's answers: every string as ASCII, anything beyond it as \u escapes of
// its UTF-16 units, so no code page or console conversion under Wine can change a letter.
#pragma once

#include <string>
#include <string_view>

// L"Ок\"" -> "\"\\u041e\\u043a\\\"\"", quotes included.
std::string JsonString(std::wstring_view text);
