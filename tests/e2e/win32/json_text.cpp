#include "tests/e2e/win32/json_text.h"

#include <cstdio>

std::string JsonString(std::wstring_view text) {
    std::string json = "\"";
    for (const wchar_t unit : text) {
        if (unit == L'"' || unit == L'\\') {
            json += '\\';
            json += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            json += static_cast<char>(unit);
        } else {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
            json += escape;
        }
    }
    return json + '"';
}
