/*
 * Decodes a settings file that starts with a UTF-8 or UTF-16 mark into Windows-1251 text, keeping
 * each character's byte offset in the file, and encodes such text back into the file's encoding.
 * Every decoding step takes at least one byte (UTF-8) or one unit (UTF-16). A broken input
 * therefore always advances and turns into U+FFFD, which maps to "?". A file without a mark passes
 * through unchanged in both directions.
 */
#include "platform/profile_encoding.h"

#include "platform/cp1251.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kBroken = 0xFFFD;

struct Decoded {
    char32_t character;
    std::size_t length;  // bytes taken from the input
};

unsigned char Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// What the first byte of a multi-byte UTF-8 sequence says: its length, its bits of the character
// and the smallest character that needs that length (a shorter form of it is ill-formed).
struct Utf8Lead {
    std::size_t length;
    char32_t bits;
    char32_t smallest;
};

// Leads 0xC0, 0xC1 and 0xF5 upwards start no sequence. For 0xE0 the bits are 0 and the smallest
// character is 0x800, so E0 80 80, which decodes to 0, is overlong.
std::optional<Utf8Lead> Utf8LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return Utf8Lead{2, lead & 0x1Fu, 0x80};
    if (lead >= 0xE0 && lead <= 0xEF) return Utf8Lead{3, lead & 0x0Fu, 0x800};
    if (lead >= 0xF0 && lead <= 0xF4) return Utf8Lead{4, lead & 0x07u, 0x10000};
    return std::nullopt;
}

// One character of UTF-8; a byte that starts no well-formed sequence is one broken character.
Decoded NextUtf8(std::string_view bytes, std::size_t at) {
    const unsigned char first = Byte(bytes, at);
    if (first < 0x80) return {first, 1};
    const auto lead = Utf8LeadOf(first);
    if (!lead) return {kBroken, 1};
    const std::size_t length = lead->length;
    char32_t character = lead->bits;
    // A sequence cut off by the end, or one holding a byte that is no continuation, is broken.
    // Only its first byte is taken, so decoding resumes at the next byte.
    if (at + length > bytes.size()) return {kBroken, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = Byte(bytes, at + i);
        if ((next & 0xC0) != 0x80) return {kBroken, 1};
        character = character << 6 | (next & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < lead->smallest || character > 0x10FFFF || surrogate) return {kBroken, 1};
    return {character, length};
}

char32_t Utf16Unit(std::string_view bytes, std::size_t at, bool bigEndian) {
    const unsigned first = Byte(bytes, at);
    const unsigned second = Byte(bytes, at + 1);
    return bigEndian ? first << 8 | second : second << 8 | first;
}

// One character of UTF-16; a surrogate without its partner is one broken character.
Decoded NextUtf16(std::string_view bytes, std::size_t at, bool bigEndian) {
    const char32_t unit = Utf16Unit(bytes, at, bigEndian);
    if (unit < 0xD800 || unit > 0xDFFF) return {unit, 2};
    // A low surrogate first, or a high one in the last unit, is broken and takes two bytes.
    if (unit >= 0xDC00 || at + 4 > bytes.size()) return {kBroken, 2};
    const char32_t low = Utf16Unit(bytes, at + 2, bigEndian);
    if (low < 0xDC00 || low > 0xDFFF) return {kBroken, 2};
    // Example: D83D then DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
    return {0x10000 + ((unit - 0xD800) << 10 | (low - 0xDC00)), 4};
}

DecodedProfile DecodeUnicode(std::string_view bytes, ProfileEncoding encoding,
                             std::size_t markLength) {
    DecodedProfile decoded{encoding, {}, {}};
    const bool utf8 = encoding == ProfileEncoding::Utf8;
    // A UTF-16 file's odd last byte is half a unit: it is not read.
    const std::size_t end = utf8 ? bytes.size() : bytes.size() - (bytes.size() - markLength) % 2;
    std::size_t at = markLength;
    while (at < end) {
        const Decoded next =
            utf8 ? NextUtf8(bytes, at) : NextUtf16(bytes, at, encoding == ProfileEncoding::Utf16Be);
        decoded.text += static_cast<char>(Cp1251Code(next.character));
        // Offsets count from the file's first byte, mark included, so the first one is the mark's
        // length.
        decoded.byteOffsets.push_back(at);
        at += next.length;
    }
    decoded.byteOffsets.push_back(end);
    return decoded;
}

// Three bytes at most: every character Cp1251Character gives lies below U+10000.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One unit, without surrogates, for the same reason.
void AppendUtf16(std::string& out, char32_t c, bool bigEndian) {
    const char high = static_cast<char>(c >> 8);
    const char low = static_cast<char>(c & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

}  // namespace

DecodedProfile DecodeProfile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark))
        return DecodeUnicode(bytes, ProfileEncoding::Utf8, kUtf8Mark.size());
    if (bytes.starts_with(kUtf16LeMark))
        return DecodeUnicode(bytes, ProfileEncoding::Utf16Le, kUtf16LeMark.size());
    if (bytes.starts_with(kUtf16BeMark))
        return DecodeUnicode(bytes, ProfileEncoding::Utf16Be, kUtf16BeMark.size());
    return {ProfileEncoding::Ansi, std::string(bytes), {}};
}

std::optional<std::string> EncodeProfileText(std::string_view text, ProfileEncoding encoding) {
    // No mark is written here; only the text is encoded. Example: code 0xC6 is U+0416, written as
    // 16 04 in little-endian UTF-16.
    if (encoding == ProfileEncoding::Ansi) return std::string(text);
    std::string out;
    for (const char code : text) {
        const auto character = Cp1251Character(static_cast<unsigned char>(code));
        if (!character) return std::nullopt;
        if (encoding == ProfileEncoding::Utf8) {
            AppendUtf8(out, *character);
        } else {
            AppendUtf16(out, *character, encoding == ProfileEncoding::Utf16Be);
        }
    }
    return out;
}
