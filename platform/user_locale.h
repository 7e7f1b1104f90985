// The user's locale settings as the environment names them, read without touching the C
// library's global locale (which Qt sets and the number conversions must not depend on).
#pragma once

#include <optional>
#include <string>

// The decimal symbol of the user's numeric locale (LC_ALL, then LC_NUMERIC, then LANG), or
// nothing when that locale cannot be loaded.
//   LC_ALL=ru_RU.UTF-8 -> ","    LC_ALL=C -> "."    LC_ALL=xx_XX (not installed) -> nothing
std::optional<std::string> UserDecimalSymbol();
