/*
 * Converts between Unicode characters and Windows-1251 codes. Codes below 0x80 are the same in
 * both, and 0xC0 to 0xFF follow А to я in order, so both of those ranges are computed. Only the
 * 0x80 to 0xBF range goes through the table, which is searched when encoding and indexed when
 * decoding.
 */
#include "platform/cp1251.h"

#include <array>
#include <cstddef>

namespace {

constexpr unsigned char kUnmapped = '?';

// Codes 0x80 to 0xBF; 0x98 is unassigned. Codes 0xC0 to 0xFF are А to я in order.
constexpr std::array<char32_t, 64> kUpperRange = {
    U'Ђ', U'Ѓ', U'‚', U'ѓ', U'„', U'…', U'†',      U'‡', U'€', U'‰', U'Љ', U'‹', U'Њ',
    U'Ќ', U'Ћ', U'Џ', U'ђ', U'‘', U'’', U'“',      U'”', U'•', U'–', U'—', 0,    U'™',
    U'љ', U'›', U'њ', U'ќ', U'ћ', U'џ', U'\u00A0', U'Ў', U'ў', U'Ј', U'¤', U'Ґ', U'¦',
    U'§', U'Ё', U'©', U'Є', U'«', U'¬', U'\u00AD', U'®', U'Ї', U'°', U'±', U'І', U'і',
    U'ґ', U'µ', U'¶', U'·', U'ё', U'№', U'є',      U'»', U'ј', U'Ѕ', U'ѕ', U'ї',
};

}  // namespace

unsigned char Cp1251Code(char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    if (character >= U'А' && character <= U'я')
        return static_cast<unsigned char>(0xC0 + (character - U'А'));
    // A linear search over 64 entries. The unassigned slot holds 0, which never matches here,
    // because a character 0 has already returned at the first test.
    for (std::size_t i = 0; i < kUpperRange.size(); ++i) {
        if (kUpperRange[i] == character) return static_cast<unsigned char>(0x80 + i);
    }
    return kUnmapped;
}

std::optional<char32_t> Cp1251Character(unsigned char code) {
    if (code < 0x80) return code;
    if (code >= 0xC0) return U'А' + (code - 0xC0);
    const char32_t character = kUpperRange[code - 0x80];
    if (character == 0) return std::nullopt;
    return character;
}
