// The INI syntax of the private-profile service, applied to a file's bytes held in memory.
//
// Lines end in LF or CRLF; the last line may lack its line end. A blank is a space or a tab.
// - "[name]" (blanks allowed around and inside the brackets) starts section "name"; text after
//   "]" is ignored, a "[" without "]" takes the rest of the line as the name.
// - "key=value" inside a section is a key line: key and value are taken without surrounding
//   blanks, so "  Dmax = 12,5  " is key "Dmax" with value "12,5". Lines before the first section,
//   lines starting with ";" (comments) and lines without "=" are no key lines.
// - Section and key names match without regard to ASCII letter case.
// - Where a section or a key occurs twice, the first occurrence is the one read and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section`, or nullopt when the section or the key is missing.
//   FindProfileValue("[win]\nwin_left = 5\n", "WIN", "Win_Left") -> "5"
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// Whether the entry can be written so that it reads back as written: names neither empty nor
// with blanks at their ends, no line break anywhere, no "]" in the section name, no "=" in the
// key and no ";" or "[" at its start, no blanks at the ends of the value.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// `text` with the entry set, every other byte kept. An existing value is replaced in place; a
// new key goes after the last key line of its section, a new section at the end of the text. New
// lines end like the first line of the text (LF when it has none); a text that lacked a final
// line end still lacks one.
//   WithProfileValue("[a]\r\nx=1\r\n", "a", "y", "2") -> "[a]\r\nx=1\r\ny=2\r\n"
//   WithProfileValue("[a]\nx=1", "b", "y", "2") -> "[a]\nx=1\n[b]\ny=2"
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
