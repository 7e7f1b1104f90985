// When a control shows its Hint: its parent's ShowHint or its own, as ParentShowHint says, and
// only with a text to show.
#include <gtest/gtest.h>

#include "components/hints.h"
#include "tests/support/row_name.h"

namespace {

// parentShowHint picks whose setting counts. When it is true, parentShowsHint decides and
// ownShowHint is ignored; when it is false, ownShowHint decides.
struct HintRow {
    const char* name;
    bool parentShowHint;
    bool ownShowHint;
    bool parentShowsHint;
    bool shown;
};

class HintShownTest : public ::testing::TestWithParam<HintRow> {};

TEST_P(HintShownTest, FollowsTheParentUnlessTheControlHasItsOwn) {
    const HintRow& row = GetParam();
    EXPECT_EQ(HintShown(row.parentShowHint, row.ownShowHint, row.parentShowsHint), row.shown);
}

// In the first two rows ownShowHint is the opposite of the result, which shows the control's own
// setting is not consulted while ParentShowHint is set.
INSTANTIATE_TEST_SUITE_P(
    Settings, HintShownTest,
    ::testing::Values(HintRow{"follows_a_parent_without_hints", true, true, false, false},
                      HintRow{"follows_a_parent_with_hints", true, false, true, true},
                      HintRow{"own_setting_on", false, true, false, true},
                      HintRow{"own_setting_off", false, false, true, false}),
    RowName);

// hint is a C string, and the empty literal stands for a control without a text.
struct TooltipRow {
    const char* name;
    bool showsHint;
    const char* hint;
    bool shown;
};

class TooltipShownTest : public ::testing::TestWithParam<TooltipRow> {};

TEST_P(TooltipShownTest, NeedsShowHintAndAText) {
    EXPECT_EQ(TooltipShown(GetParam().showsHint, GetParam().hint), GetParam().shown);
}

// Only an empty text stops the tooltip: a single space counts as a text, so no trimming is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Hints, TooltipShownTest,
    ::testing::Values(TooltipRow{"shows_hint_with_text", true, "Выход", true},
                      TooltipRow{"shows_hint_without_text", true, "", false},
                      TooltipRow{"no_show_hint_with_text", false, "Выход", false},
                      TooltipRow{"no_show_hint_without_text", false, "", false},
                      TooltipRow{"a_space_is_a_text", true, " ", true}),
    RowName);

}  // namespace
