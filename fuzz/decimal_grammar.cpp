/*
 * Reads a decimal number by hand: optional spaces, a sign, integer digits, the mark with fraction
 * digits, an exponent, and trailing spaces. Anything left over rejects the text. DecimalParts
 * keeps the digits unscaled, so CText and Power put them back together for strtold.
 */
#include "fuzz/decimal_grammar.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the longest run of `accepted` characters from `pos` on.
template <typename Predicate>
std::string_view Run(std::string_view text, std::size_t& pos, Predicate accepted) {
    const std::size_t start = pos;
    while (pos < text.size() && accepted(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

bool Take(std::string_view text, std::size_t& pos, std::string_view oneOf, char* taken = nullptr) {
    // Fails at the end of the text, so callers need no bounds check; an empty oneOf never matches.
    if (pos >= text.size() || oneOf.find(text[pos]) == std::string_view::npos) return false;
    if (taken) *taken = text[pos];
    ++pos;
    return true;
}

}  // namespace

std::string DecimalParts::CText() const {
    std::string text = negative ? "-" : "";
    // No digits at all, as from a lone mark, print as 0: "." gives "0e0".
    text += digits.empty() ? "0" : digits;
    text += "e" + std::to_string(Power());
    return text;
}

std::size_t DecimalParts::SignificantDigits() const {
    const std::size_t first = digits.find_first_not_of('0');
    // All zeros or no digits give 0; "00120" gives 3.
    return first == std::string::npos ? 0 : digits.size() - first;
}

std::optional<DecimalParts> MatchDecimal(std::string_view text, char mark) {
    const auto blank = [](char c) { return c == ' '; };
    DecimalParts parts;
    std::size_t pos = 0;
    Run(text, pos, blank);

    char sign = 0;
    if (Take(text, pos, "+-", &sign)) parts.negative = sign == '-';

    const std::string_view integer = Run(text, pos, IsDigit);
    const bool hasMark = Take(text, pos, std::string_view(&mark, 1));
    const std::string_view fraction = hasMark ? Run(text, pos, IsDigit) : std::string_view();
    // A number needs integer digits or the mark, so "5." and ".5" pass and a bare sign does not.
    if (integer.empty() && !hasMark) return std::nullopt;
    parts.digits = std::string(integer) + std::string(fraction);
    parts.fractionDigits = static_cast<std::int64_t>(fraction.size());

    if (Take(text, pos, "Ee")) {
        char exponentSign = 0;
        // The exponent sign is optional, and an exponent with no digits reads as 0, so "1e" is
        // accepted.
        Take(text, pos, "+-", &exponentSign);
        std::int64_t value = 0;
        // Digits count while the value so far is below 500; the text must end up valid after
        // the last one counted, so a further digit is caught by the end test below.
        while (value < 500 && pos < text.size() && IsDigit(text[pos])) {
            // For "1e5000" the value goes 5, 50, 500; the loop then stops, the last 0 is left
            // over, and the end test rejects the text.
            value = value * 10 + (text[pos] - '0');
            ++pos;
        }
        parts.exponent = exponentSign == '-' ? -value : value;
    }

    Run(text, pos, blank);
    if (pos != text.size()) return std::nullopt;
    return parts;
}
