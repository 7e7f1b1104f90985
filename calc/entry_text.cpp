/*
 * Finds the first full stop only when DecimalMark differs from '.', then copies the text with that
 * one character replaced by the mark.
 */
#include "calc/entry_text.h"

#include "calc/number_text.h"

std::optional<std::size_t> FullStopToMend(std::string_view text) {
    const std::size_t stop = text.find('.');
    if (DecimalMark == '.' || stop == std::string_view::npos) return std::nullopt;
    return stop;
}

std::string FirstFullStopAsDecimalMark(std::string_view text) {
    std::string result(text);
    if (const auto stop = FullStopToMend(text)) result[*stop] = DecimalMark;
    return result;
}
