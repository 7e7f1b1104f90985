// The general number layout written out on its own for the fuzz targets: the text of the value
// 0.d1…dk × 10^E as FormatDecimal must lay it out, and the reverse reading of such a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct GeneralNumber {
    bool negative = false;
    std::string digits;  // d1…dk: no leading or trailing zero
    int exponent = 0;    // E, with 10^(E-1) <= value < 10^E
};

std::string LayOut(const GeneralNumber& number, char mark);

// Reads back a text in any of the three layouts; nullopt when it is none of them.
std::optional<GeneralNumber> ReadLayout(std::string_view text, char mark);
