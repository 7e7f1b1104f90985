#include "platform/user_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <memory>
#include <type_traits>

std::optional<std::string> UserDecimalSymbol() {
    using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;
    // "" takes the locale name from the environment, as setlocale would, but into a private
    // object.
    const LocaleHandle numeric(newlocale(LC_NUMERIC_MASK, "", locale_t{}), &freelocale);
    if (!numeric) return std::nullopt;
    const char* const symbol = nl_langinfo_l(RADIXCHAR, numeric.get());
    if (symbol == nullptr) return std::nullopt;
    return std::string(symbol);
}
