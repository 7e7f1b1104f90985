// The software extended type against a recording of the x87 unit's answers, made on x86-64 by
// x87_record (the file named by MOTVELA_X87_RECORDING): on targets without the unit this is the
// reference, bit for bit, flags included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/decimal_exponent.h"
#include "calc/extended.h"
#include "calc/power_of_ten.h"
#include "calc/power_of_ten_comparison.h"
#include "tests/calc/x87_recording.h"

namespace {

// This is 1.0: the explicit integer bit set, with the biased exponent 0x3FFF.
constexpr Extended kOne{0x8000000000000000, 0x3FFF};

bool SameBits(Extended a, Extended b) {
    return a.significand == b.significand && a.signExponent == b.signExponent;
}

// The largest extended value below a positive normal one.
Extended Below(Extended x) {
    // A significand of 2^63 is the smallest value at its exponent, so the step goes down to all
    // ones at the exponent below. For example, 1.0 becomes (0xFFFFFFFFFFFFFFFF, 0x3FFE). Any other
    // significand is simply decremented.
    if (x.significand == std::uint64_t{1} << 63) {
        return {~std::uint64_t{0}, static_cast<std::uint16_t>(x.signExponent - 1)};
    }
    return {x.significand - 1, x.signExponent};
}

// Ours for a recorded operation, with the flags it raised.
RecordedAnswer Ours(const RecordedAnswer& recorded) {
    // Copying keeps the operation and the operands, so a difference can be printed side by side
    // with the recording. Clearing the result gives narrowing cases the same zero fields that the
    // recorder's Low wrote.
    RecordedAnswer ours = recorded;
    ours.flags = 0;
    ours.result = {};
    // Every call below reports its flags through this reference into ours.flags.
    unsigned& flags = ours.flags;
    const Extended a = recorded.a;
    const Extended b = recorded.b;
    switch (recorded.operation) {
        case RecordedOperation::kAdd:
            ours.result = Add(a, b, flags);
            break;
        case RecordedOperation::kSubtract:
            ours.result = Subtract(a, b, flags);
            break;
        case RecordedOperation::kMultiply:
            ours.result = Multiply(a, b, flags);
            break;
        case RecordedOperation::kDivide:
            ours.result = Divide(a, b, flags);
            break;
        case RecordedOperation::kToDouble:
            ours.result.significand = std::bit_cast<std::uint64_t>(ToDouble(a, flags));
            break;
        case RecordedOperation::kToFloat:
            ours.result.significand = std::bit_cast<std::uint32_t>(ToFloat(a, flags));
            break;
        case RecordedOperation::kToInt64:
            // Stored as unsigned bits, in the same way the recorder stored them.
            ours.result.significand = static_cast<std::uint64_t>(ToInt64(a, flags));
            break;
        case RecordedOperation::kFromDouble:
            // For the widening cases, a's significand carries the double's or the float's raw
            // bits.
            ours.result = ExtendedFromDouble(std::bit_cast<double>(a.significand), flags);
            break;
        case RecordedOperation::kFromFloat:
            ours.result = ExtendedFromFloat(
                std::bit_cast<float>(static_cast<std::uint32_t>(a.significand)), flags);
            break;
        // Powers of ten are not a single operation; their result stays empty and both tests handle
        // these rows separately.
        case RecordedOperation::kNearestPowerOfTen:
        case RecordedOperation::kCeilingPowerOfTen:
            break;
    }
    return ours;
}

class X87Replay : public testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("MOTVELA_X87_RECORDING");
        if (path == nullptr) GTEST_SKIP() << "MOTVELA_X87_RECORDING names no recording";
        std::ifstream in(path);
        ASSERT_TRUE(in) << "cannot open " << path;
        while (const auto answer = ReadAnswer(in)) answers_.push_back(*answer);
        ASSERT_TRUE(in.eof()) << "unreadable line after " << answers_.size() << " answers";
    }

    std::vector<RecordedAnswer> answers_;
};

TEST_F(X87Replay, EveryOperationGivesTheRecordedBitsAndFlags) {
    std::map<std::string, int> replayed;
    std::map<std::string, int> differing;
    std::string examples;
    for (const RecordedAnswer& recorded : answers_) {
        if (recorded.operation == RecordedOperation::kNearestPowerOfTen ||
            recorded.operation == RecordedOperation::kCeilingPowerOfTen) {
            continue;
        }
        const std::string name = OperationName(recorded.operation);
        ++replayed[name];
        const RecordedAnswer ours = Ours(recorded);
        if (!SameBits(ours.result, recorded.result) || ours.flags != recorded.flags) {
            // Every difference is counted, but only the first three per operation are printed,
            // each shown as the recorded line followed by ours.
            if (differing[name]++ < 3) {
                std::ostringstream line;
                WriteAnswer(line << "recorded ", recorded);
                WriteAnswer(line << "ours     ", ours);
                examples += line.str();
            }
        }
    }
    for (const auto& [name, count] : replayed) RecordProperty(name, count);
    // Nine is the number of operations other than the powers of ten, so each of them must appear
    // at least once.
    EXPECT_GE(replayed.size(), 9u) << "operations missing from the recording";
    // Comparing with an empty map makes a failure print the count of differences per operation as
    // well as the examples.
    EXPECT_EQ(differing, (std::map<std::string, int>{})) << examples;
}

// Against glibc's reading of "1en" on x86-64: the table entries are the nearest values, and the
// decimal exponent and the 192-bit comparison are right on both sides of every power of ten.
TEST_F(X87Replay, PowersOfTenAsTheRecordedOnes) {
    std::vector<int> wrongTable;
    std::vector<int> wrongExponent;
    int powers = 0;
    for (const RecordedAnswer& recorded : answers_) {
        // Undoes the recorder's sign extension of n.
        const auto n = static_cast<int>(static_cast<std::int64_t>(recorded.a.significand));
        if (recorded.operation == RecordedOperation::kNearestPowerOfTen) {
            // These are the exponents whose scaling uses a single table entry: 0 to 31, multiples
            // of 32 below 512, and positive multiples of 512. Other exponents take several rounded
            // steps and need not equal the nearest value.
            const bool oneEntry =
                (0 <= n && n < 32) || (n > 0 && n < 512 && n % 32 == 0) || (n > 0 && n % 512 == 0);
            unsigned flags = 0;
            if (oneEntry && !SameBits(ScaleByPowerOfTen(kOne, n, flags), recorded.result)) {
                wrongTable.push_back(n);
            }
        }
        if (recorded.operation == RecordedOperation::kCeilingPowerOfTen) {
            ++powers;
            const Extended atOrAbove = recorded.result;
            const Extended below = Below(atOrAbove);
            // c is the smallest value at or above 10^n, so DecimalExponent(c) must be n + 1 and
            // the value just below must give n. For n = 0, c is 1.0 and gives 1, while the value
            // below gives 0. The 192-bit comparison must hold for c and fail for the value below.
            if (DecimalExponent(atOrAbove) != n + 1 || DecimalExponent(below) != n ||
                !AtLeastPowerOfTenFrom192Bits(SplitExtended(atOrAbove), n) ||
                AtLeastPowerOfTenFrom192Bits(SplitExtended(below), n)) {
                wrongExponent.push_back(n);
            }
        }
    }
    // The recording must hold one ceiling entry for each n from -4931 to 4932.
    EXPECT_EQ(powers, 4932 + 4931 + 1);
    EXPECT_EQ(wrongTable, std::vector<int>{});
    EXPECT_EQ(wrongExponent, std::vector<int>{});
}

}  // namespace
