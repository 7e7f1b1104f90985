#include <windows.h>

#include "platform/user_locale.h"
#include "platform/wide_text.h"

std::optional<std::string> UserDecimalSymbol() {
    // The longest symbol the system lets a user set is three characters.
    wchar_t symbol[8];
    const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    if (length <= 0) return std::nullopt;
    return Utf8FromWide(std::wstring_view(symbol, static_cast<std::size_t>(length - 1)));
}
