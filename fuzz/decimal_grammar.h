// The decimal number grammar written out on its own for the fuzz targets, so that ParseDecimal's
// decisions can be checked against a second reading of the same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DecimalParts {
    bool negative = false;
    std::string digits;  // the mantissa digits, integer part then fraction part
    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;
    // The digits with a full stop and the exponent, for strtold in the C locale.
    std::string CText() const;
    // exponent - fractionDigits: the power of ten the digits are scaled by.
    std::int64_t Power() const { return exponent - fractionDigits; }
    // Digits after the leading zeros: how many the accumulator really holds.
    std::size_t SignificantDigits() const;
};

// The parts of `text` when it is a valid decimal number with decimal mark `mark`.
std::optional<DecimalParts> MatchDecimal(std::string_view text, char mark);
