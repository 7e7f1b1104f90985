#include "components/application_title.h"

namespace {

// The bytes of the first UTF-8 character of `text`: its lead byte and the continuation bytes
// (10xxxxxx) after it.
std::size_t FirstCharacterLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

std::string ApplicationTitle(std::string_view executableFileName, const LowerCase& lower) {
    const std::string_view stem = executableFileName.substr(0, executableFileName.find('.'));
    if (stem.empty()) return {};
    const std::size_t first = FirstCharacterLength(stem);
    return std::string(stem.substr(0, first)) + lower(stem.substr(first));
}
