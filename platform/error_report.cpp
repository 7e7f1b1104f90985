/*
 * Appends a full stop to an error message whose last character, decoded from UTF-8 by Qt, has a
 * Windows-1251 code above 0x2E; an empty message is left as it is.
 */
#include "platform/error_report.h"

#include <QList>
#include <QString>

#include "platform/cp1251.h"

namespace {

constexpr unsigned char kFullStop = 0x2E;

char32_t LastCharacter(std::string_view utf8) {
    const QList<uint> characters = QString::fromUtf8(utf8).toUcs4();
    return characters.isEmpty() ? U'\0' : characters.back();
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && Cp1251Code(LastCharacter(text)) > kFullStop) text += '.';
    return text;
}
