#include "platform/profile_text.h"

#include <algorithm>

#include "platform/profile_encoding.h"

namespace {

// One line of the text, as offsets into it.
struct Line {
    std::size_t begin;
    std::size_t end;    // end of the content, before the line end
    std::size_t after;  // after the line's own line end (CRLF, CR or LF); `end` when it has none
    std::size_t next;   // start of the following line, past the whole run of CR and LF
};

// The value of the key looked for, as offsets into the text.
struct ValueSpan {
    std::size_t begin;
    std::size_t end;
};

struct Location {
    std::optional<Line> sectionEnd;  // the section's last key line, or its header line
    std::optional<ValueSpan> value;
};

constexpr std::string_view kBlanks = "\t\v\f\x1a ";
constexpr std::string_view kLineBreaks = "\r\n";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

bool HasBlankEnds(std::string_view s) {
    return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
}

// Neither a line break nor a zero byte, which would end the text where a C string is read.
bool IsOneLine(std::string_view s) {
    return s.find_first_of(kLineBreaks) == std::string_view::npos &&
           s.find('\0') == std::string_view::npos;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

Line LineAt(std::string_view text, std::size_t begin) {
    const std::size_t end = std::min(text.find_first_of(kLineBreaks, begin), text.size());
    std::size_t after = end;
    if (after < text.size()) after += text.substr(after, 2) == "\r\n" ? 2 : 1;
    const std::size_t next = std::min(text.find_first_not_of(kLineBreaks, after), text.size());
    return {begin, end, after, next};
}

std::string_view ContentOf(std::string_view text, const Line& line) {
    return text.substr(line.begin, line.end - line.begin);
}

std::optional<std::string_view> HeaderName(std::string_view content) {
    content = Trimmed(content);
    if (!content.starts_with('[')) return std::nullopt;
    const std::size_t close = content.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trimmed(content.substr(1, close - 1));
}

// The key name of a key line, with its value's span; nullopt for comments and other lines.
std::optional<std::pair<std::string_view, ValueSpan>> KeyLine(std::string_view text,
                                                              const Line& line) {
    const std::string_view content = ContentOf(text, line);
    if (Trimmed(content).starts_with(';')) return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trimmed(content.substr(0, equals));
    ValueSpan value{line.begin + equals + 1, line.end};
    while (value.begin < value.end && IsBlank(text[value.begin])) ++value.begin;
    while (value.end > value.begin && IsBlank(text[value.end - 1])) --value.end;
    return std::pair{name, value};
}

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location found;
    bool inSection = section.empty();
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        if (const auto name = HeaderName(ContentOf(text, line))) {
            if (inSection) break;  // only the first section of that name counts
            inSection = SameName(*name, section);
            if (inSection) found.sectionEnd = line;
            continue;
        }
        if (!inSection) continue;
        const auto entry = KeyLine(text, line);
        if (!entry) continue;
        found.sectionEnd = line;
        if (SameName(entry->first, key)) {
            found.value = entry->second;
            break;
        }
    }
    return found;
}

std::string_view LineEndStyle(std::string_view text, std::string_view none) {
    const Line first = LineAt(text, 0);
    if (first.after == first.end) return none;
    if (first.after - first.end == 2) return "\r\n";
    return text[first.end] == '\r' ? "\r" : "\n";
}

// The file's bytes with the span [begin, end) of the decoded text replaced by `piece`, encoded as
// the file is.
std::optional<std::string> Spliced(std::string_view bytes, const DecodedProfile& file,
                                   std::size_t begin, std::size_t end, std::string_view piece) {
    const auto encoded = EncodeProfileText(piece, file.encoding);
    if (!encoded) return std::nullopt;
    std::string result(bytes);
    const std::size_t from = file.ByteOffset(begin);
    result.replace(from, file.ByteOffset(end) - from, *encoded);
    return result;
}

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view bytes, std::string_view section,
                                            std::string_view key) {
    const DecodedProfile file = DecodeProfile(bytes);
    const Location found = Locate(file.text, section, key);
    if (!found.value) return std::nullopt;
    const std::string_view value = std::string_view(file.text).substr(
        found.value->begin, found.value->end - found.value->begin);
    return std::string(value.substr(0, value.find('\0')));
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key,
                            std::string_view value) {
    const bool sectionOk = !section.empty() && !HasBlankEnds(section) && IsOneLine(section) &&
                           section.find(']') == std::string_view::npos;
    const bool keyOk = !key.empty() && !HasBlankEnds(key) && IsOneLine(key) &&
                       key.find('=') == std::string_view::npos && !key.starts_with(';') &&
                       !key.starts_with('[');
    return sectionOk && keyOk && !HasBlankEnds(value) && IsOneLine(value);
}

std::optional<std::string> WithProfileValue(std::string_view bytes, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            std::string_view lineEnd) {
    const DecodedProfile file = DecodeProfile(bytes);
    const std::string_view text = file.text;
    const Location found = Locate(text, section, key);
    if (found.value) return Spliced(bytes, file, found.value->begin, found.value->end, value);
    const std::string eol(LineEndStyle(text, lineEnd));
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (found.sectionEnd) {
        const Line& last = *found.sectionEnd;
        const bool lastLineOfText = last.end == last.after;
        const std::string piece = lastLineOfText ? eol + keyLine : keyLine + eol;
        return Spliced(bytes, file, last.after, last.after, piece);
    }
    // Appended piece by piece: "[" + std::string(section) trips a false -Wrestrict in GCC 12.
    std::string header = "[";
    header.append(section).append("]");
    const bool unterminated =
        !text.empty() && kLineBreaks.find(text.back()) == std::string_view::npos;
    const std::string piece =
        unterminated ? eol + header + eol + keyLine : header + eol + keyLine + eol;
    return Spliced(bytes, file, text.size(), text.size(), piece);
}
