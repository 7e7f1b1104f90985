// The window's Left and Top are screen pixels whatever scale factor Qt applies.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/gui_test.h"
#include "tests/support/row_name.h"
#include "tests/widgets/test_window.h"

namespace {

// Checks that a window's Left and Top stay in physical screen pixels while QT_SCALE_FACTOR scales
// Qt's coordinates. Each Scale row gives the factor as an environment string, a stored pixel
// position and the frame position Qt reports, which is the stored position divided by the factor;
// for example, (300, 252) at 1.5 gives (200, 168). The fixture sets the variable before
// GuiTest::SetUp and clears it after TearDown. A separate test builds its own TApplication to
// check a position that falls between two of Qt's scaled coordinates.
struct Scale {
    const char* name;
    const char* factor;
    QPoint stored;  // in screen pixels
    QPoint scaled;  // where Qt's coordinates put it
};

// The factor is read as the application starts, so it is set before the fixture makes one.
class ScreenPixelsTest : public GuiTest, public ::testing::WithParamInterface<Scale> {
protected:
    void SetUp() override {
        qputenv("QT_SCALE_FACTOR", GetParam().factor);
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        // Cleared only after the application is gone, so the next row starts with its own factor.
        qunsetenv("QT_SCALE_FACTOR");
    }
};

TEST_P(ScreenPixelsTest, StoredPositionIsTheFramesScreenPixel) {
    TestWindow window;
    window.SetLeft(GetParam().stored.x());
    window.SetTop(GetParam().stored.y());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.frameGeometry().topLeft(), GetParam().scaled);
    // Reading back gives the stored pixels, not the scaled frame position.
    EXPECT_EQ(QPoint(window.Left(), window.Top()), GetParam().stored);
}

TEST_P(ScreenPixelsTest, MovedWindowReportsScreenPixels) {
    TestWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(GetParam().scaled);
    // Parsed from the same string Qt reads, so "1.5" gives 1.5.
    const double factor = QByteArray(GetParam().factor).toDouble();
    // move takes Qt coordinates, so Left and Top are those times the factor: (200, 168) * 1.5 =
    // (300, 252).
    EXPECT_EQ(QPoint(window.Left(), window.Top()), GetParam().scaled * factor);
}

// The 1.5 row stores 252, not 250, because 250 / 1.5 is not whole while 252 / 1.5 = 168 is.
INSTANTIATE_TEST_SUITE_P(Factors, ScreenPixelsTest,
                         ::testing::Values(Scale{"unscaled", "1", {300, 250}, {300, 250}},
                                           Scale{"one_and_a_half", "1.5", {300, 252}, {200, 168}},
                                           Scale{"twice", "2", {300, 250}, {150, 125}}),
                         RowName);

// Has no fixture: it sets the factor itself and then builds its own TApplication with a one-entry
// argv.
TEST(ScreenPixelsBetweenGridLinesTest, PositionBetweenTwoScaledCoordinatesIsKeptAsAsked) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    char name[] = "widgets_tests";
    char* arguments[] = {name, nullptr};
    int count = 1;
    {
        // The window is destroyed at the end of the block before the application, and both are
        // gone before the variable is cleared.
        TApplication application(count, arguments);
        TestWindow window;
        // 301 / 1.5 is about 200.67, between Qt coordinates 200 and 201, yet Left must still read
        // back as 301.
        window.SetLeft(301);
        window.SetTop(250);
        EXPECT_EQ(QPoint(window.Left(), window.Top()), QPoint(301, 250));
    }
    qunsetenv("QT_SCALE_FACTOR");
}

}  // namespace
