// The user's locale settings: on Windows the user's own (GetLocaleInfoW), elsewhere as the
// environment names them, read without touching the C library's global locale (which Qt sets and
// the number conversions must not depend on).
#pragma once

#include <optional>
#include <string>

// The decimal symbol of the user's numeric locale in UTF-8, or nothing when it cannot be had.
// Windows: LOCALE_SDECIMAL of the user default locale, as the user set it.
// Elsewhere: the locale LC_ALL, then LC_NUMERIC, then LANG names.
//   LC_ALL=ru_RU.UTF-8 -> ","    LC_ALL=C -> "."    LC_ALL=xx_XX (not installed) -> nothing
std::optional<std::string> UserDecimalSymbol();
