/*
 * Turns a GeneralNumber, the value 0.d1…dk × 10^E, into text in one of three layouts and reads
 * such text back. LayOut uses scientific form for E above 15 or below -3, a whole-and-fraction
 * form for E of 1 or more, and "0" with zeros after the mark otherwise. ReadLayout strips the
 * sign, then any E power, then splits at the mark.
 */
#include "fuzz/general_format.h"

#include <algorithm>
#include <charconv>

namespace {

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string LayOut(const GeneralNumber& number, char mark) {
    const std::string& d = number.digits;
    const int k = static_cast<int>(d.size());
    const int e = number.exponent;
    std::string text = number.negative ? "-" : "";
    // One digit goes before the mark, so the printed power is E-1: "125" with E 17 gives
    // "1.25E16".
    if (e > 15 || e < -3) {
        text += d.substr(0, 1);
        if (k > 1) text += mark + d.substr(1);
        text += "E" + std::to_string(e - 1);
    } else if (e >= 1) {
        // Zeros pad the whole part when there are fewer digits than E: "125" with E 5 gives
        // "12500", and with E 2 gives "12.5".
        text += k >= e ? d.substr(0, e) : d + std::string(e - k, '0');
        if (k > e) text += mark + d.substr(e);
    } else {
        // "125" with E -2 gives "0.00125".
        text += std::string("0") + mark + std::string(-e, '0') + d;
    }
    return text;
}

std::optional<GeneralNumber> ReadLayout(std::string_view text, char mark) {
    GeneralNumber number;
    if (text.starts_with('-')) {
        number.negative = true;
        text.remove_prefix(1);
    }
    int exponentAfter = 0;
    bool scientific = false;
    if (const std::size_t e = text.find('E'); e != std::string_view::npos) {
        const std::string_view power = text.substr(e + 1);
        const auto [end, error] =
            std::from_chars(power.data(), power.data() + power.size(), exponentAfter);
        // The power must fill the rest of the text, so "1E5x" reads as none.
        if (error != std::errc() || end != power.data() + power.size()) return std::nullopt;
        text = text.substr(0, e);
        scientific = true;
    }
    const std::size_t markAt = text.find(mark);
    const std::string_view whole = text.substr(0, markAt);
    const std::string_view fraction =
        markAt == std::string_view::npos ? std::string_view() : text.substr(markAt + 1);
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

    if (scientific) {
        number.digits = std::string(whole) + std::string(fraction);
        number.exponent = exponentAfter + 1;
    } else if (whole == "0") {
        const std::size_t first = fraction.find_first_not_of('0');
        if (first == std::string_view::npos) return std::nullopt;
        number.digits = std::string(fraction.substr(first));
        // "0.00125" has its first nonzero at 2, so E is -2.
        number.exponent = -static_cast<int>(first);
    } else {
        number.digits = std::string(whole) + std::string(fraction);
        number.exponent = static_cast<int>(whole.size());
    }
    // Trailing zeros, such as LayOut's padding, are dropped, and a text of zeros alone reads as
    // none.
    const std::size_t last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) return std::nullopt;
    number.digits.resize(last + 1);
    return number;
}
