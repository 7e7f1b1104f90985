// Keeping DecimalMark (number_text.h) in step with the user's locale.
#pragma once

#include <optional>
#include <string>

// Fetches the user's decimal symbol again; the application object calls it when the locale
// changes.
void RefreshDecimalMark();

// The mark a fetched symbol gives: the symbol when it is exactly one byte, otherwise '.'.
//   "," -> ','    "." -> '.'    "٫" (two bytes) -> '.'    "" -> '.'    nothing fetched -> '.'
char DecimalMarkFor(const std::optional<std::string>& symbol);
