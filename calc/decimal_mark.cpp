#include "calc/decimal_mark.h"

#include "calc/number_text.h"
#include "platform/user_locale.h"

char DecimalMark = '.';

char DecimalMarkFor(const std::optional<std::string>& symbol) {
    return symbol && symbol->size() == 1 ? symbol->front() : '.';
}

void RefreshDecimalMark() { DecimalMark = DecimalMarkFor(UserDecimalSymbol()); }

namespace {

// The mark comes with the library's own start-up, ahead of the program's: before Unit1's
// initialisation creates the settings object and long before main(). Initialisers in different
// files have no order of their own, so the priority gives this one its place. Nothing built that
// early reads or writes a number yet; what counts is that the mark is in place when main() starts.
[[gnu::constructor(101)]] void TakeDecimalMarkAtStartUp() { RefreshDecimalMark(); }

}  // namespace
