#include "fuzz/profile_reading.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <variant>

#include "platform/cp1251.h"

namespace {

constexpr char kNoCharacter = '?';
constexpr std::string_view kBlanks = "\t\v\f\x1a ";

std::string_view WithoutBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Unicode's table of well-formed UTF-8: the ranges allowed for the first two bytes of each
// form; every later byte is a continuation byte 80..BF.
struct Utf8Form {
    std::uint8_t firstLow, firstHigh, secondLow, secondHigh;
    std::size_t length;
};
constexpr Utf8Form kUtf8Forms[] = {
    {0x00, 0x7F, 0x00, 0xFF, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

std::uint8_t At(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

// Bytes of the well-formed sequence that `bytes` starts with; 0 when it starts none.
std::size_t WellFormedLength(std::string_view bytes) {
    const std::uint8_t first = At(bytes, 0);
    for (const Utf8Form& form : kUtf8Forms) {
        if (first < form.firstLow || first > form.firstHigh) continue;
        if (form.length == 1) return 1;
        if (bytes.size() < form.length) return 0;
        const std::uint8_t second = At(bytes, 1);
        if (second < form.secondLow || second > form.secondHigh) return 0;
        for (std::size_t i = 2; i < form.length; ++i) {
            if ((At(bytes, i) & 0xC0) != 0x80) return 0;
        }
        return form.length;
    }
    return 0;
}

// A byte that starts no well-formed sequence stands for one character the code page lacks.
std::string FromUtf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const std::size_t length = WellFormedLength(bytes);
        if (length == 0) {
            text += kNoCharacter;
            bytes.remove_prefix(1);
            continue;
        }
        char32_t character = length == 1 ? At(bytes, 0) : At(bytes, 0) & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i) character = character << 6 | (At(bytes, i) & 0x3F);
        text += static_cast<char>(Cp1251Code(character));
        bytes.remove_prefix(length);
    }
    return text;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// An odd last byte is half a unit and no character; a surrogate without its partner stands for
// one character the code page lacks.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::vector<char32_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t high = At(bytes, bigEndian ? i : i + 1);
        const char32_t low = At(bytes, bigEndian ? i + 1 : i);
        units.push_back(high << 8 | low);
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t pair = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            text += static_cast<char>(Cp1251Code(pair));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            text += kNoCharacter;
        } else {
            text += static_cast<char>(Cp1251Code(unit));
        }
    }
    return text;
}

std::string DecodedText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    return std::string(bytes);
}

// A run of CR and LF ends one line; cutting at each of them only adds empty lines, which read
// as nothing.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

struct Header {
    std::string_view name;
};
struct KeyLine {
    std::string_view name;
    std::string_view value;
};
using LineKind = std::variant<std::monostate, Header, KeyLine>;

LineKind Classify(std::string_view line) {
    line = WithoutBlanks(line);
    if (line.starts_with('[')) {
        const std::size_t close = line.find_last_of(']');
        if (close != std::string_view::npos)
            return Header{WithoutBlanks(line.substr(1, close - 1))};
    }
    if (line.starts_with(';')) return {};
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    // The value reaches the caller as a C string, so the line's blanks go first and a zero byte
    // then ends what is left.
    std::string_view value = WithoutBlanks(line.substr(equals + 1));
    value = value.substr(0, value.find('\0'));
    return KeyLine{WithoutBlanks(line.substr(0, equals)), value};
}

}  // namespace

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return folded;
}

std::vector<ProfileEntry> ReadableProfileEntries(std::string_view bytes) {
    const std::string text = DecodedText(bytes);
    std::vector<ProfileEntry> entries;
    // The nameless section comes first even when no line precedes the first header, so a later
    // "[]" is its twin.
    std::set<std::string> sectionsSeen{""};
    std::set<std::pair<std::string, std::string>> keysSeen;
    std::optional<std::string_view> section = "";  // nullopt inside a twin section
    for (const std::string_view line : Lines(text)) {
        const LineKind kind = Classify(line);
        if (const auto* header = std::get_if<Header>(&kind)) {
            const bool first = sectionsSeen.insert(FoldedName(header->name)).second;
            section = first ? std::optional(header->name) : std::nullopt;
        } else if (const auto* key = std::get_if<KeyLine>(&kind); key && section) {
            if (keysSeen.emplace(FoldedName(*section), FoldedName(key->name)).second) {
                entries.push_back(
                    {std::string(*section), std::string(key->name), std::string(key->value)});
            }
        }
    }
    return entries;
}

std::optional<std::string> ValueAmong(const std::vector<ProfileEntry>& entries,
                                      std::string_view section, std::string_view key) {
    const std::string wantedSection = FoldedName(section);
    const std::string wantedKey = FoldedName(key);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ProfileEntry& e) {
        return FoldedName(e.section) == wantedSection && FoldedName(e.key) == wantedKey;
    });
    if (found == entries.end()) return std::nullopt;
    return found->value;
}
