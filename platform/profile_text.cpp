#include "platform/profile_text.h"

#include <algorithm>

namespace {

// One line of the text, as offsets into it.
struct Line {
    std::size_t begin;
    std::size_t end;   // end of the content, before the line end
    std::size_t next;  // start of the following line; equals `end` for a last line without end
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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasBlankEnds(std::string_view s) {
    return !s.empty() && (IsBlank(s.front()) || IsBlank(s.back()));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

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
    const std::size_t lf = text.find('\n', begin);
    if (lf == std::string_view::npos) return {begin, text.size(), text.size()};
    const std::size_t end = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
    return {begin, end, lf + 1};
}

std::string_view ContentOf(std::string_view text, const Line& line) {
    return text.substr(line.begin, line.end - line.begin);
}

std::optional<std::string_view> HeaderName(std::string_view content) {
    content = Trimmed(content);
    if (!content.starts_with('[')) return std::nullopt;
    content.remove_prefix(1);
    return Trimmed(content.substr(0, content.find(']')));
}

// The key name of a key line, with its value's span; nullopt for comments and other lines.
std::optional<std::pair<std::string_view, ValueSpan>> KeyLine(std::string_view text,
                                                              const Line& line) {
    const std::string_view content = ContentOf(text, line);
    if (Trimmed(content).starts_with(';')) return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trimmed(content.substr(0, equals));
    if (name.empty()) return std::nullopt;
    ValueSpan value{line.begin + equals + 1, line.end};
    while (value.begin < value.end && IsBlank(text[value.begin])) ++value.begin;
    while (value.end > value.begin && IsBlank(text[value.end - 1])) --value.end;
    return std::pair{name, value};
}

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location found;
    bool inSection = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        if (const auto name = HeaderName(ContentOf(text, line))) {
            if (found.sectionEnd) break;  // only the first section of that name counts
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

std::string_view LineEndStyle(std::string_view text) {
    const std::size_t lf = text.find('\n');
    return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
    const Location found = Locate(text, section, key);
    if (!found.value) return std::nullopt;
    return text.substr(found.value->begin, found.value->end - found.value->begin);
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key,
                            std::string_view value) {
    const bool sectionOk = !section.empty() && !HasBlankEnds(section) && !HasLineBreak(section) &&
                           section.find(']') == std::string_view::npos;
    const bool keyOk = !key.empty() && !HasBlankEnds(key) && !HasLineBreak(key) &&
                       key.find('=') == std::string_view::npos && !key.starts_with(';') &&
                       !key.starts_with('[');
    return sectionOk && keyOk && !HasBlankEnds(value) && !HasLineBreak(value);
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    const Location found = Locate(text, section, key);
    std::string result(text);
    if (found.value) {
        result.replace(found.value->begin, found.value->end - found.value->begin, value);
        return result;
    }
    const std::string eol(LineEndStyle(text));
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (found.sectionEnd) {
        const Line& last = *found.sectionEnd;
        const bool lastLineOfText = last.end == last.next;
        result.insert(last.next, lastLineOfText ? eol + keyLine : keyLine + eol);
        return result;
    }
    // Appended piece by piece: "[" + std::string(section) trips a false -Wrestrict in GCC 12.
    std::string header = "[";
    header.append(section).append("]");
    const bool unterminated = !text.empty() && text.back() != '\n';
    result += unterminated ? eol + header + eol + keyLine : header + eol + keyLine + eol;
    return result;
}
