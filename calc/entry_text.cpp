#include "calc/entry_text.h"

#include "calc/number_text.h"

std::string FirstFullStopAsDecimalMark(std::string_view text) {
    std::string result(text);
    if (const auto stop = result.find('.'); stop != std::string::npos) result[stop] = DecimalMark;
    return result;
}
