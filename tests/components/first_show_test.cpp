// The first show: OnShow once per run, then the backend's placing; an OnShow error is reported
// and the show goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/first_show.h"
#include "platform/exceptions.h"
#include "tests/components/recorded_reports.h"

namespace {

// Pending stays true until the first Run. That Run calls OnShow, then the placing, and returns
// true; a second Run returns false and calls neither, so steps holds only the first pair.
TEST(FirstShowTest, RunsOnShowThenThePlacingOnceOnly) {
    const RecordedReports reports;
    TObject window;
    FirstShow show;
    std::vector<std::string> steps;
    const TNotifyEvent onShow = [&](TObject* sender) {
        EXPECT_EQ(sender, &window);
        steps.push_back("OnShow");
    };
    EXPECT_TRUE(show.Pending());
    EXPECT_TRUE(show.Run(onShow, window, [&] { steps.push_back("placed"); }));
    EXPECT_FALSE(show.Pending());
    EXPECT_FALSE(show.Run(onShow, window, [&] { steps.push_back("placed again"); }));
    EXPECT_EQ(steps, (std::vector<std::string>{"OnShow", "placed"}));
    EXPECT_TRUE(reports.Messages().empty());
}

// The OnShow exception does not leave Run. It reaches the report before the placing callback runs,
// which the count in the step text shows ("placed after 1"), and EOverflow's message is expected
// as "Floating point overflow".
TEST(FirstShowTest, OnShowErrorIsReportedAtOnceAndThePlacingStillRuns) {
    const RecordedReports reports;
    TObject window;
    FirstShow show;
    std::vector<std::string> steps;
    show.Run(
        [&](TObject*) {
            steps.push_back("OnShow");
            throw EOverflow();
        },
        window,
        [&] {
            // Reported before the window is placed, let alone on screen.
            steps.push_back("placed after " + std::to_string(reports.Messages().size()));
        });
    EXPECT_EQ(steps, (std::vector<std::string>{"OnShow", "placed after 1"}));
    EXPECT_EQ(reports.Messages(), std::vector<std::string>{"Floating point overflow"});
}

// An empty TNotifyEvent is skipped, and the placing still runs exactly once.
TEST(FirstShowTest, WithoutOnShowTheWindowIsPlacedAllTheSame) {
    TObject window;
    FirstShow show;
    int placed = 0;
    show.Run({}, window, [&] { ++placed; });
    EXPECT_EQ(placed, 1);
}

}  // namespace
