/*
 * Turns a RecordedAnswer into one line of eight hexadecimal fields and back. kNames gives each
 * operation the name the replay uses to count and report answers. Reading stops at the first line
 * it cannot parse.
 */
#include "tests/calc/x87_recording.h"

#include <array>

namespace {

// Indexed by the enum's value, so this order must match RecordedOperation. Its size of 11 also
// bounds the operation codes that reading accepts.
const std::array<const char*, 11> kNames = {"add",       "subtract",    "multiply",   "divide",
                                            "toDouble",  "toFloat",     "toInt64",    "fromDouble",
                                            "fromFloat", "nearest10^n", "ceiling10^n"};

}  // namespace

std::string OperationName(RecordedOperation operation) {
    return kNames[static_cast<std::size_t>(operation)];
}

void WriteAnswer(std::ostream& out, const RecordedAnswer& answer) {
    // std::hex stays set on out after the call returns.
    out << std::hex << static_cast<int>(answer.operation) << ' ' << answer.a.signExponent << ' '
        << answer.a.significand << ' ' << answer.b.signExponent << ' ' << answer.b.significand
        << ' ' << answer.result.signExponent << ' ' << answer.result.significand << ' '
        << answer.flags << '\n';
}

std::optional<RecordedAnswer> ReadAnswer(std::istream& in) {
    unsigned operation = 0;
    unsigned aField = 0;
    unsigned bField = 0;
    unsigned resultField = 0;
    RecordedAnswer answer{};
    // The exponent fields are read into unsigned variables and truncated afterwards, so a field
    // above 0xFFFF keeps only its low 16 bits. A failed read (the end of the file or malformed
    // text) gives nothing.
    if (!(in >> std::hex >> operation >> aField >> answer.a.significand >> bField >>
          answer.b.significand >> resultField >> answer.result.significand >> answer.flags)) {
        return std::nullopt;
    }
    // An unknown operation code is treated like an unreadable line.
    if (operation >= kNames.size()) return std::nullopt;
    answer.operation = static_cast<RecordedOperation>(operation);
    answer.a.signExponent = static_cast<std::uint16_t>(aField);
    answer.b.signExponent = static_cast<std::uint16_t>(bField);
    answer.result.signExponent = static_cast<std::uint16_t>(resultField);
    return answer;
}
