// The entry-field rule: a full stop typed as the decimal separator reads as the user's mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where the first "." stands when it is to become DecimalMark; none when the text has no "."
// or the mark is "." itself.
//   DecimalMark ',':  "12.5" -> 2    "1.2.3" -> 1    "125" -> none
//   DecimalMark '.':  none for every text
std::optional<std::size_t> FullStopToMend(std::string_view text);

// The text with its first "." replaced by DecimalMark; any later "." stays.
//   DecimalMark ',':  "12.5" -> "12,5"    "1.2.3" -> "1,2.3"    "." -> ","    "125" -> "125"
//   DecimalMark '.':  every text unchanged
std::string FirstFullStopAsDecimalMark(std::string_view text);
