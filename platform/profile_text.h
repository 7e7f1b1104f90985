// The INI syntax of the private-profile service, applied to a file's bytes held in memory. Where
// our rules leave a point open, a file reads as the Windows service reads it.
//
// A file that starts with a UTF-8 or UTF-16 byte-order mark is read in Windows-1251
// (profile_encoding.h). A line ends at any run of CR and LF. A blank is TAB, VT, FF, ^Z (the old
// end-of-file mark) or SPACE; blanks at the ends of lines and names are not part of them.
// - "[name]" starts section "name": the name runs to the line's last "]", text after it is
//   ignored. A line whose "[" has no "]" after it is no header.
// - "key=value" is a key line: key and value are taken without surrounding blanks, so
//   "  Dmax = 12,5  " is key "Dmax" with value "12,5"; a value ends at a zero byte. Lines before
//   the first header belong to the section without name. Lines starting with ";" (comments) and
//   lines without "=" are no key lines; quotes around a value are part of it.
// - Section and key names match without regard to ASCII letter case.
// - Where a section or a key occurs twice, the first occurrence is the one read and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section`, or nullopt when the section or the key is missing.
//   FindProfileValue("[win]\nwin_left = 5\n", "WIN", "Win_Left") -> "5"
std::optional<std::string> FindProfileValue(std::string_view bytes, std::string_view section,
                                            std::string_view key);

// Whether the entry can be written so that it reads back as written: names neither empty nor
// with blanks at their ends, no line break or zero byte anywhere, no "]" in the section name, no
// "=" in the key and no ";" or "[" at its start, no blanks at the ends of the value.
bool IsWritableProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The file's bytes with the entry set, every other byte kept, in the file's own encoding (a
// byte-order mark stays); nullopt when a Unicode file cannot hold the entry. An existing value is
// replaced in place; a new key goes right after the line end of the last key line of its section,
// a new section at the end of the text. New lines end like the first line of the text
// (`lineEnd` when it has none); a text that lacked a final line end still lacks one.
//   WithProfileValue("[a]\r\nx=1\r\n", "a", "y", "2") -> "[a]\r\nx=1\r\ny=2\r\n"
//   WithProfileValue("[a]\nx=1", "b", "y", "2") -> "[a]\nx=1\n[b]\ny=2"
//   WithProfileValue("", "a", "x", "1", "\r\n") -> "[a]\r\nx=1\r\n"
std::optional<std::string> WithProfileValue(std::string_view bytes, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            std::string_view lineEnd = "\n");
