/*
 * Reads and writes 32-bit integers as text, ignoring the locale. ReadInteger skips leading spaces,
 * then passes text with a hexadecimal prefix to ReadHexadecimal and anything else to ReadDecimal.
 * Each helper signals failure with an empty optional, which ParseIntegerOrDefault replaces with
 * the fallback.
 */
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text after a hexadecimal prefix, or nothing when it has none. "0x" is tried before the
// one-character prefixes so that "0x1F" is not read as the decimal "0" followed by "x1F".
std::optional<std::string_view> AfterHexPrefix(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) return text.substr(2);
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return text.substr(1);
    }
    return std::nullopt;
}

// Up to 8 significant digits, taken as a 32-bit pattern: "FFFFFFFF" is -1.
std::optional<std::int32_t> ReadHexadecimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const int value = HexDigitValue(c);
        if (value < 0) return std::nullopt;
        // Leading zeros are not counted, so "000000001F" is accepted.
        if (significant > 0 || value != 0) ++significant;
        // Stopping at a ninth significant digit, before the multiply, keeps the pattern within 32
        // bits.
        if (significant > 8) return std::nullopt;
        pattern = pattern * 16 + static_cast<std::uint32_t>(value);
    }
    // The unsigned-to-signed conversion wraps modulo 2^32, so "80000000" gives -2147483648.
    return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> ReadDecimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t kLargestMagnitude = 2147483648;  // of a negative value
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the int64 far from overflow: at most 2147483648 * 10 + 9
        // is ever formed.
        if (magnitude > kLargestMagnitude) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only -2147483648 may use the full 2^31 magnitude; +2147483648 fails here.
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    // Only spaces are skipped. Trailing spaces reach the digit loops and fail there.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    // A sign is not a hex prefix, so "-$10" goes to ReadDecimal and fails on "$".
    if (const auto hexDigits = AfterHexPrefix(text)) return ReadHexadecimal(*hexDigits);
    return ReadDecimal(text);
}

}  // namespace

std::string FormatInteger(std::int32_t value) {
    char text[11];  // "-2147483648"
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::int32_t ParseIntegerOrDefault(const std::string& text, std::int32_t fallback) {
    return ReadInteger(text).value_or(fallback);
}
