/*
 * FirstFullStopAsDecimalMark turns only the first full stop of typed text into the current decimal
 * mark and leaves the rest of the text as typed. Each row sets its own mark; with a full-stop
 * mark, every text comes back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/entry_text.h"
#include "tests/support/row_name.h"
#include "tests/support/scoped_decimal_mark.h"

namespace {

struct EntryRow {
    const char* name;
    char mark;
    const char* typed;
    const char* read;
};

class FirstFullStop : public testing::TestWithParam<EntryRow> {};

TEST_P(FirstFullStop, BecomesTheDecimalMark) {
    // The mark is set for this row only.
    const ScopedDecimalMark mark(GetParam().mark);
    EXPECT_EQ(FirstFullStopAsDecimalMark(GetParam().typed), GetParam().read);
}

// For example, in "1,2.3" the full stop is still replaced even though a comma comes before it,
// which gives "1,2,3".
INSTANTIATE_TEST_SUITE_P(Texts, FirstFullStop,
                         testing::ValuesIn(std::vector<EntryRow>{
                             {"Fraction", ',', "12.5", "12,5"},
                             {"OnlyTheFirst", ',', "1.2.3", "1,2.3"},
                             {"FullStopAlone", ',', ".", ","},
                             {"CommaAlreadyThere", ',', "12,5", "12,5"},
                             {"CommaThenFullStop", ',', "1,2.3", "1,2,3"},
                             {"NoFullStop", ',', "125", "125"},
                             {"Empty", ',', "", ""},
                             {"FullStopMarkLeavesFraction", '.', "12.5", "12.5"},
                             {"FullStopMarkLeavesSecondStop", '.', "1.2.3", "1.2.3"},
                             {"FullStopMarkLeavesComma", '.', "12,5", "12,5"},
                         }),
                         RowName);

}  // namespace
