#include "calc/decimal_mark.h"

#include "calc/number_text.h"
#include "platform/user_locale.h"

char DecimalMark = '.';

char DecimalMarkFor(const std::optional<std::string>& symbol) {
    return symbol && symbol->size() == 1 ? symbol->front() : '.';
}

void RefreshDecimalMark() { DecimalMark = DecimalMarkFor(UserDecimalSymbol()); }

namespace {

// Runs before every ordinary static object of the program, so that objects built during static
// initialisation (the settings object among them) already read and write with the user's mark.
[[gnu::constructor(101)]] void TakeDecimalMarkAtStartUp() { RefreshDecimalMark(); }

}  // namespace
