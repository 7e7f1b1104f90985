/*
 * Builds the general error report's text by decoding the message's last character by hand from its
 * UTF-8 bytes and appending a full stop when that character's Windows-1251 code lies above 0x2E.
 * ErrorMessageOf takes the message out of whatever was thrown.
 */
#include "platform/error_report_text.h"

#include <cstddef>

#include "platform/cp1251.h"
#include "platform/exceptions.h"

namespace {

constexpr unsigned char kFullStop = 0x2E;
constexpr char32_t kReplacement = U'\uFFFD';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The last character of UTF-8 text; a broken sequence reads as U+FFFD, as a decoder shows it.
char32_t LastCharacter(std::string_view utf8) {
    if (utf8.empty()) return U'\0';
    std::size_t start = utf8.size() - 1;
    while (start > 0 && utf8.size() - start < 4 && IsContinuation(utf8[start])) --start;
    const auto lead = static_cast<unsigned char>(utf8[start]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A stray continuation byte, the overlong leads 0xC0 and 0xC1, a lead above 0xF4 or a wrong
    // byte count gives U+FFFD, which encodes as "?" (0x3F) and so gets a full stop.
    if (utf8.size() - start != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) {
        return kReplacement;
    }
    if (length == 1) return lead;
    // For Ж, D0 96: the mask 0x7F >> 2 keeps 0x10, and 0x10 << 6 | 0x16 gives 0x416.
    char32_t character = lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (!IsContinuation(byte)) return kReplacement;
        character = (character << 6) | (byte & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < kShortest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return kReplacement;
    }
    return character;
}

}  // namespace

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && Cp1251Code(LastCharacter(text)) > kFullStop) text += '.';
    return text;
}

std::string ErrorMessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (...) {
        return {};
    }
}
