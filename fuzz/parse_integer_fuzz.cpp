// Fuzzes ParseIntegerOrDefault against the integer grammar written out here, with a random
// fallback, and FormatInteger by reading its text back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "property broken: %s for \"%s\"\n", what, text.c_str());
    std::abort();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits to the end, at most 8 of them after leading zeros, as a 32-bit pattern.
std::optional<std::int32_t> MatchHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        if (significant > 0 || d != 0) ++significant;
        if (significant > 8) return std::nullopt;
        pattern = pattern << 4 | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(pattern);
}

// Decimal digits to the end, within the 32-bit range once the sign is applied.
std::optional<std::int32_t> MatchDecimal(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> MatchInteger(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) return MatchHex(text.substr(prefix.size()));
    }
    if (text.starts_with('-')) return MatchDecimal(text.substr(1), true);
    if (text.starts_with('+')) return MatchDecimal(text.substr(1), false);
    return MatchDecimal(text, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::int32_t fallback = input.ConsumeIntegral<std::int32_t>();
    const std::int32_t number = input.ConsumeIntegral<std::int32_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    if (ParseIntegerOrDefault(text, fallback) != MatchInteger(text).value_or(fallback))
        Fail("disagrees with the grammar", text);

    const std::string written = FormatInteger(number);
    if (written != std::to_string(number)) Fail("FormatInteger", written);
    if (ParseIntegerOrDefault(written, fallback == number ? ~number : fallback) != number)
        Fail("FormatInteger's text does not read back", written);
    return 0;
}
