// The text of a settings file that another tool saved in Unicode: a file that starts with a UTF-8
// or UTF-16 byte-order mark is read as the private-profile service reads it, converted into the
// ANSI code page (Windows-1251); any other file is taken byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct DecodedProfile {
    ProfileEncoding encoding = ProfileEncoding::Ansi;
    // The file's characters in Windows-1251; one the code page lacks, or a broken sequence, is "?".
    std::string text;
    // Where each character of `text` starts in the file's bytes, and one more entry for its end;
    // empty for an ANSI file, whose offsets are the character positions themselves.
    std::vector<std::size_t> byteOffsets;

    std::size_t ByteOffset(std::size_t position) const {
        return byteOffsets.empty() ? position : byteOffsets[position];
    }
};

//   DecodeProfile("\xEF\xBB\xBF[a]\nx=\xD0\x96") -> {Utf8, "[a]\nx=\xC6", {3, 4, ..., 10, 12}}
DecodedProfile DecodeProfile(std::string_view bytes);

// Windows-1251 text in the file's encoding, or nullopt when a Unicode file cannot hold one of
// its codes (0x98, which the code page leaves unassigned).
//   EncodeProfileText("x=1", ProfileEncoding::Utf16Le) -> "x\0=\01\0"
std::optional<std::string> EncodeProfileText(std::string_view text, ProfileEncoding encoding);
