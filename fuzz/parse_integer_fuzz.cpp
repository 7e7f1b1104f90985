// Fuzzes ParseIntegerOrDefault against std::from_chars on the same grammar, with a random
// fallback, and FormatInteger by reading its text back.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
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

// The same grammar read by the standard library's own digit reader, with the range rules
// stated on whole values: a decimal must fit 32 bits with its sign, a hexadecimal pattern must
// not exceed 0xFFFFFFFF however many leading zeros it has.
template <typename Number>
std::optional<Number> WholeText(std::string_view digits, int base) {
    Number value{};
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> MatchInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix)) continue;
        const auto pattern = WholeText<std::uint64_t>(text.substr(prefix.size()), 16);
        if (!pattern || *pattern > 0xFFFFFFFFu) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*pattern));
    }
    // from_chars takes a minus sign but no plus sign, and a plus before a minus is no number.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return WholeText<std::int32_t>(text, 10);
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
