// The entry-field rule: a full stop typed as the decimal separator reads as the user's mark.
#pragma once

#include <string>
#include <string_view>

// The text with its first "." replaced by DecimalMark; any later "." stays.
//   DecimalMark ',':  "12.5" -> "12,5"    "1.2.3" -> "1,2.3"    "." -> ","    "125" -> "125"
//   DecimalMark '.':  every text unchanged
std::string FirstFullStopAsDecimalMark(std::string_view text);
