// Where a stored window position gives way so the frame can still be reached.
#include <gtest/gtest.h>

#include <vector>

#include "components/reachable_position.h"
#include "tests/support/row_name.h"

namespace {

// frame is left, top, width, height: the far_right row lands at 1024 - 270 = 754, the screen's
// width minus the frame's. expected is the frame's new top-left corner.
struct Placement {
    const char* name;
    ScreenRect frame;
    std::vector<ScreenRect> screens;
    ScreenPoint expected;
};

class ReachablePositionTest : public ::testing::TestWithParam<Placement> {};

// The height of the strip at the frame's top whose visibility decides whether the stored position
// stands.
constexpr int kTitleBar = 20;
constexpr ScreenRect kScreen{0, 0, 1024, 768};
constexpr ScreenRect kRightScreen{1024, 0, 800, 600};

TEST_P(ReachablePositionTest, KeepsAVisibleTitleBarAndOtherwiseShowsTheWholeFrame) {
    const ScreenPoint reached =
        ReachableFramePosition(GetParam().frame, kTitleBar, GetParam().screens);
    EXPECT_EQ(reached, GetParam().expected);
}

// A wholly hidden frame moves only as far as it must to fit: 1024 - 270 = 754 across and 768 - 183
// = 585 down. At x 1023 one column of the title bar still shows, so nothing moves, while a top of
// -20 hides the whole bar. For {2100, 700} the right screen (1024 to 1824, 0 to 600) is taken:
// 1824 - 270 = 1554 and 600 - 183 = 417. With no screens the position is kept.
INSTANTIATE_TEST_SUITE_P(
    Positions, ReachablePositionTest,
    ::testing::Values(
        Placement{"wholly_on_screen", {175, 100, 270, 183}, {kScreen}, {175, 100}},
        Placement{"far_right_goes_to_the_right_edge", {5000, 100, 270, 183}, {kScreen}, {754, 100}},
        Placement{"far_below_goes_to_the_bottom", {175, 5000, 270, 183}, {kScreen}, {175, 585}},
        Placement{"above_the_top_comes_down", {175, -300, 270, 183}, {kScreen}, {175, 0}},
        Placement{"left_of_everything_comes_in", {-5000, -5000, 270, 183}, {kScreen}, {0, 0}},
        Placement{
            "last_pixel_of_the_title_bar_shows", {1023, 100, 270, 183}, {kScreen}, {1023, 100}},
        Placement{
            "title_bar_just_above_the_screen", {175, -kTitleBar, 270, 183}, {kScreen}, {175, 0}},
        Placement{"title_bar_on_the_second_screen",
                  {1500, 50, 270, 183},
                  {kScreen, kRightScreen},
                  {1500, 50}},
        Placement{"second_screen_gone", {1500, 50, 270, 183}, {kScreen}, {754, 50}},
        Placement{
            "nearest_screen_taken", {2100, 700, 270, 183}, {kScreen, kRightScreen}, {1554, 417}},
        Placement{"frame_larger_than_the_screen", {-50, -50, 2000, 1000}, {kScreen}, {0, 0}},
        Placement{"no_screen", {5000, 100, 270, 183}, {}, {5000, 100}}),
    RowName);

}  // namespace
