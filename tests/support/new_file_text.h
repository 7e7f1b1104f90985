// The bytes of a settings file the program makes from nothing, written in a test with "\n": the
// lines end as the system's own tools end them, CRLF on Windows and LF elsewhere.
//   NewFileText("[a]\nx=1\n") -> "[a]\r\nx=1\r\n" on Windows, "[a]\nx=1\n" elsewhere
#pragma once

#include <string>
#include <string_view>

inline std::string NewFileText(std::string_view lines) {
    std::string text;
    for (const char c : lines) {
#ifdef _WIN32
        if (c == '\n') text += '\r';
#endif
        text += c;
    }
    return text;
}
