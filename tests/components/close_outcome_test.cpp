// The close operation: what each close handler's answer, or its error, does to the main window
// and to any other window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/close_outcome.h"
#include "platform/exceptions.h"
#include "tests/components/recorded_reports.h"
#include "tests/support/row_name.h"

namespace {

// Sets how the test's close handler behaves: no handler at all, one that leaves the action as
// given, or one that sets an action, and some of those then throw.
enum class Handler {
    Unset,
    LeavesHide,
    AnswersNone,
    AnswersMinimise,
    Fails,
    AnswersNoneAndFails,
    AnswersMinimiseAndFails
};

// mainWindow picks which rules RunCloseHandler applies, and outcome is what it must return.
struct CloseRow {
    const char* name;
    Handler handler;
    bool mainWindow;
    CloseOutcome outcome;
};

// The answer lambda sets the action before it throws, so a failing handler has already changed the
// action when its error leaves it. The rows expect that change to be ignored:
// other_minimise_then_failure hides instead of minimising.
TCloseEvent HandlerFor(Handler handler) {
    const auto answer = [](TCloseAction given, bool fails) {
        return [given, fails](TObject*, TCloseAction& action) {
            action = given;
            if (fails) throw EIniFileException("Unable to write to options.ini");
        };
    };
    switch (handler) {
        case Handler::Unset:
            return {};
        case Handler::LeavesHide:
            return [](TObject*, TCloseAction&) {};
        case Handler::AnswersNone:
            return answer(caNone, false);
        case Handler::AnswersMinimise:
            return answer(caMinimize, false);
        case Handler::Fails:
            return answer(caHide, true);
        case Handler::AnswersNoneAndFails:
            return answer(caNone, true);
        case Handler::AnswersMinimiseAndFails:
            return answer(caMinimize, true);
    }
    // Reached only for a value outside the listed enumerators; it yields no handler.
    return {};
}

// True for the three kinds that throw; for these the test expects exactly one report carrying the
// exception's message.
bool Fails(Handler handler) {
    return handler == Handler::Fails || handler == Handler::AnswersNoneAndFails ||
           handler == Handler::AnswersMinimiseAndFails;
}

class CloseOutcomeTest : public ::testing::TestWithParam<CloseRow> {};

TEST_P(CloseOutcomeTest, FollowsTheHandlersAnswerUnlessItFailed) {
    const CloseRow& row = GetParam();
    // Created before the call, so the recording replaces the general error report while the
    // handler runs; its destructor puts an empty report back when the test ends.
    const RecordedReports reports;
    TObject window;
    // An exception escaping here would fail the test, so a handler's error must be caught inside
    // RunCloseHandler and show up only in the report.
    EXPECT_EQ(RunCloseHandler(HandlerFor(row.handler), window, row.mainWindow), row.outcome);
    if (Fails(row.handler)) {
        EXPECT_EQ(reports.Messages(), std::vector<std::string>{"Unable to write to options.ini"});
    } else {
        EXPECT_TRUE(reports.Messages().empty());
    }
}

// For the main window any answer but caNone ends the application, and a failure ends it even after
// caNone. For any other window, caHide hides, caNone keeps it open, caMinimize minimises, and a
// failure hides whatever was answered.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseOutcomeTest,
    ::testing::Values(
        CloseRow{"main_without_handler_ends", Handler::Unset, true, CloseOutcome::EndApplication},
        CloseRow{"main_hide_ends", Handler::LeavesHide, true, CloseOutcome::EndApplication},
        CloseRow{"main_none_keeps_open", Handler::AnswersNone, true, CloseOutcome::KeepOpen},
        CloseRow{"main_minimise_ends", Handler::AnswersMinimise, true,
                 CloseOutcome::EndApplication},
        CloseRow{"main_failure_ends", Handler::Fails, true, CloseOutcome::EndApplication},
        CloseRow{"main_none_then_failure_ends", Handler::AnswersNoneAndFails, true,
                 CloseOutcome::EndApplication},
        CloseRow{"other_without_handler_hides", Handler::Unset, false, CloseOutcome::Hide},
        CloseRow{"other_hide_hides", Handler::LeavesHide, false, CloseOutcome::Hide},
        CloseRow{"other_none_keeps_open", Handler::AnswersNone, false, CloseOutcome::KeepOpen},
        CloseRow{"other_minimise_minimises", Handler::AnswersMinimise, false,
                 CloseOutcome::Minimise},
        CloseRow{"other_failure_hides", Handler::Fails, false, CloseOutcome::Hide},
        CloseRow{"other_none_then_failure_hides", Handler::AnswersNoneAndFails, false,
                 CloseOutcome::Hide},
        CloseRow{"other_minimise_then_failure_hides", Handler::AnswersMinimiseAndFails, false,
                 CloseOutcome::Hide}),
    RowName);

// The handler runs exactly once, finds caHide already in the action, and gets the window itself as
// sender.
TEST(CloseHandlerTest, RunsOnceWithHideAndTheWindowAsSender) {
    TObject window;
    std::vector<TCloseAction> given;
    std::vector<TObject*> senders;
    RunCloseHandler(
        [&](TObject* sender, TCloseAction& action) {
            given.push_back(action);
            senders.push_back(sender);
        },
        window, true);
    EXPECT_EQ(given, std::vector{caHide});
    EXPECT_EQ(senders, std::vector<TObject*>{&window});
}

}  // namespace
