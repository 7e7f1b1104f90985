// The window: OnShow once per run, the one close operation behind every close path, and the
// designed position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/exceptions.h"
#include "tests/support/gui_test.h"
#include "tests/support/row_name.h"
#include "tests/widgets/test_window.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks a TForm subclass through Qt. OnShow runs once on the first show, before the window is on
// screen, and an error thrown from it is reported in a box while the show completes. Left and Top
// set and read the outer frame's top-left corner. Every close path reaches OnClose once with
// caHide and ends the application loop with exit code 0, caNone refuses a close, and an error from
// OnClose is reported while the exit still happens. The close tests run Application->Run inside
// ExecuteWithDeadline and schedule the close with OnceTheLoopRuns.
class FormTest : public GuiTest {};

TEST_F(FormTest, OnShowRunsOnceBeforeTheWindowIsOnScreen) {
    TestWindow window;
    std::vector<bool> onScreen;
    window.OnShow = [&](TObject*) {
        // The handle is checked first because windowHandle() can be null before the window has
        // ever been shown.
        onScreen.push_back(window.windowHandle() && window.windowHandle()->isVisible());
        window.SetLeft(175);
        window.SetTop(100);
    };
    window.show();
    window.hide();
    // Hiding and showing again, minimizing and restoring must not call OnShow again.
    window.show();
    window.showMinimized();
    window.showNormal();
    // One entry means one call, and false means the window was not yet visible when it ran.
    EXPECT_THAT(onScreen, ElementsAre(false));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(175, 100));
}

TEST_F(FormTest, OnShowErrorIsReportedAndTheWindowShownAllTheSame) {
    TestWindow window;
    window.OnShow = [&](TObject*) {
        window.edit1->SetText("set before the error");
        // The handler's work before the throw is kept, and the message goes to the error report.
        throw EOverflow();
    };
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.edit1->Text(), "set before the error");
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Floating point overflow.")));
}

TEST_F(FormTest, LeftAndTopAreTheOuterFramePosition) {
    TestWindow window;
    // Setting Left and Top through Qt's property system, as a designed form would, reaches the
    // same accessors.
    window.setProperty("Left", 376);
    window.setProperty("Top", 103);
    EXPECT_EQ(window.Left(), 376);
    EXPECT_EQ(window.Top(), 103);
    window.show();
    // A position far off every screen is kept as given, not pulled back onto a screen.
    window.SetLeft(-5000);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(-5000, 103));
}

struct ClosePath {
    const char* name;
    // Closes the window by one route, called only once the event loop is running.
    std::function<void(TestWindow&)> close;
};

class ClosePathTest : public GuiTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(ClosePathTest, RunsOnCloseOnceWithHideAndEndsTheLoop) {
    TestWindow* window = nullptr;
    std::vector<TCloseAction> actions;
    const int exitCode = ExecuteWithDeadline([&] {
        Application->CreateForm(window);
        // Records the action as OnClose receives it, so the expectation sees the default value.
        window->OnClose = [&](TObject*, TCloseAction& action) { actions.push_back(action); };
        // button2 calls Close, so the mouse-click path reaches the same close operation as a
        // direct call.
        window->button2->OnClick = [&](TObject*) { window->Close(); };
        // The close waits until Run has started the loop, because closing the main form is what
        // ends it.
        OnceTheLoopRuns([&] { GetParam().close(*window); });
        Application->Run();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(actions, ElementsAre(caHide));
    EXPECT_THAT(Boxes(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ClosePathTest,
    ::testing::Values(
        ClosePath{"close_call", [](TestWindow& w) { w.Close(); }},
        ClosePath{"button_that_closes",
                  [](TestWindow& w) { QTest::mouseClick(w.button2, Qt::LeftButton); }},
        // The title-bar button, Alt+F4 and the window menu all reach the window this way.
        ClosePath{"window_manager_request", [](TestWindow& w) { w.windowHandle()->close(); }}),
    RowName);

TEST_F(FormTest, CloseActionNoneKeepsTheMainWindowOpen) {
    TestWindow* window = nullptr;
    int closes = 0;
    bool visibleAfterRefusal = false;
    ExecuteWithDeadline([&] {
        Application->CreateForm(window);
        window->OnClose = [&](TObject*, TCloseAction& action) {
            // Only the first close is refused; the second keeps the default action, so Run returns
            // and the test ends.
            if (++closes == 1) action = caNone;
        };
        OnceTheLoopRuns([&] {
            window->Close();
            // Read between the two closes: after caNone the window must still be visible.
            visibleAfterRefusal = window->isVisible();
            window->Close();
        });
        Application->Run();
    });
    EXPECT_TRUE(visibleAfterRefusal);
    EXPECT_EQ(closes, 2);
}

TEST_F(FormTest, CloseHandlerErrorIsReportedAndTheApplicationStillEnds) {
    TestWindow* window = nullptr;
    const int exitCode = ExecuteWithDeadline([&] {
        Application->CreateForm(window);
        window->OnClose = [](TObject*, TCloseAction&) {
            throw EIniFileException("Unable to write to options.ini");
        };
        OnceTheLoopRuns([&] { window->windowHandle()->close(); });
        Application->Run();
    });
    // The error in OnClose does not change the normal exit code.
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Unable to write to options.ini.")));
}

}  // namespace
