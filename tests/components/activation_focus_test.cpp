// The focus on activation: the first control Tab stops at on the first activation, the last
// focused one on every later one, none while minimised.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "components/activation_focus.h"
#include "tests/support/row_name.h"

namespace {

// Each entry of minimised goes to one Activated call, in order, and focus lists the answer
// expected from each call; the vectors are compared whole, so their lengths must match.
struct ActivationRow {
    const char* name;
    std::vector<bool> minimised;  // one activation each
    std::vector<ActivationFocus> focus;
};

class WindowActivationTest : public ::testing::TestWithParam<ActivationRow> {};

// One WindowActivation lives through the whole row, so each answer depends on the calls before it.
// For minimised_later {false, true, false}: FirstControl on the first activation, None while
// minimised, then LastFocused because a first activation has already happened.
TEST_P(WindowActivationTest, FirstControlOnceThenTheLastFocused) {
    WindowActivation activation;
    std::vector<ActivationFocus> focus;
    for (const bool minimised : GetParam().minimised)
        focus.push_back(activation.Activated(minimised));
    EXPECT_EQ(focus, GetParam().focus);
}

using enum ActivationFocus;

INSTANTIATE_TEST_SUITE_P(
    Activations, WindowActivationTest,
    ::testing::Values(
        ActivationRow{"first", {false}, {FirstControl}},
        ActivationRow{
            "first_then_later", {false, false, false}, {FirstControl, LastFocused, LastFocused}},
        // A minimised start: the focus comes with the first restore.
        ActivationRow{"minimised_first", {true, false, false}, {None, FirstControl, LastFocused}},
        ActivationRow{"minimised_later", {false, true, false}, {FirstControl, None, LastFocused}}),
    RowName);

// focused is the index in inTabOrder of the control expected to take the focus, or nullopt when no
// control qualifies.
struct TabStopRow {
    const char* name;
    std::vector<TabStop> inTabOrder;
    std::optional<std::size_t> focused;
};

class FirstFocusedTest : public ::testing::TestWithParam<TabStopRow> {};

TEST_P(FirstFocusedTest, IsTheFirstTabStopThatIsEnabledAndVisible) {
    EXPECT_EQ(FirstFocused(GetParam().inTabOrder), GetParam().focused);
}

// kField sets all three flags and each other constant clears exactly one of them; the rows expect
// any cleared flag to keep a control from the focus.
constexpr TabStop kField{true, true, true};
constexpr TabStop kLabel{false, true, true};
constexpr TabStop kDisabled{true, false, true};
constexpr TabStop kHidden{true, true, false};

// For {kDisabled, kHidden, kField} the answer is 2, the first index whose flags are all set. An
// empty list and a list with no such control both give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Controls, FirstFocusedTest,
    ::testing::Values(TabStopRow{"first_is_a_field", {kField, kField}, 0},
                      TabStopRow{"label_first", {kLabel, kField}, 1},
                      TabStopRow{"disabled_and_hidden_skipped", {kDisabled, kHidden, kField}, 2},
                      TabStopRow{
                          "none_takes_the_focus", {kLabel, kDisabled, kHidden}, std::nullopt},
                      TabStopRow{"no_controls", {}, std::nullopt}),
    RowName);

}  // namespace
