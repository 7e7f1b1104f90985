// The message-box request: the steps of the application's box, the observer seam and the box of
// the general error report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/message_box.h"
#include "tests/support/row_name.h"

namespace {

// While an observer is set, ObservedAnswer returns its answer (7 here) in place of a box. Setting
// an empty observer removes it, after which ObservedAnswer gives nullopt and the observer is not
// called, so seen keeps one entry.
TEST(MessageBoxObserverTest, AnswersInPlaceOfTheBoxUntilRemoved) {
    std::vector<std::string> seen;
    SetMessageBoxObserver([&](const MessageBoxRequest& request) {
        seen.push_back(request.caption + ": " + request.text);
        return 7;
    });
    EXPECT_EQ(ObservedAnswer({"Не корректный ввод", "ОШИБКА", kBoxOk}), 7);
    SetMessageBoxObserver({});
    EXPECT_EQ(ObservedAnswer({"later", "box", kBoxOk}), std::nullopt);
    EXPECT_EQ(seen, std::vector<std::string>{"ОШИБКА: Не корректный ввод"});
}

// The steps as a backend makes them, recorded; the modal box answers 2.
class RecordedBox final : public ApplicationMessageBox {
public:
    // Filled by the overrides in the order Run calls them, then compared whole against the row.
    std::vector<std::string> steps;

private:
    void NoteFocus() override { steps.emplace_back("note focus"); }
    void BlockWindows() override { steps.emplace_back("block"); }
    // Answers 2 so a shown box can be told apart from the observer's 7.
    int ShowModal(const MessageBoxRequest& request) override {
        steps.push_back("show " + request.text);
        return 2;
    }
    void UnblockWindows() override { steps.emplace_back("unblock"); }
    void GiveFocusBack() override { steps.emplace_back("focus back"); }
};

struct StepsRow {
    const char* name;
    bool observed;
    std::vector<std::string> steps;
    int answer;
};

class ApplicationMessageBoxTest : public ::testing::TestWithParam<StepsRow> {
protected:
    // Removes any observer a row set, so it cannot answer for boxes in later tests.
    void TearDown() override { SetMessageBoxObserver({}); }
};

// In both rows, Run notes the focus and blocks the windows first, and unblocks them and gives the
// focus back last. Between those steps either the observer or ShowModal answers, never both, and
// Run returns that answer.
TEST_P(ApplicationMessageBoxTest, BlocksAroundTheAnswerAndGivesTheFocusBackLast) {
    RecordedBox box;
    if (GetParam().observed) {
        SetMessageBoxObserver([&](const MessageBoxRequest& request) {
            box.steps.push_back("observer " + request.text);
            return 7;
        });
    }
    EXPECT_EQ(box.Run({"Не корректный ввод", "ОШИБКА", kBoxOk}), GetParam().answer);
    EXPECT_EQ(box.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ApplicationMessageBoxTest,
    ::testing::Values(
        StepsRow{"shown",
                 false,
                 {"note focus", "block", "show Не корректный ввод", "unblock", "focus back"},
                 2},
        // The windows are blocked while an observer answers, as while the box is up.
        StepsRow{"observed",
                 true,
                 {"note focus", "block", "observer Не корректный ввод", "unblock", "focus back"},
                 7}),
    RowName);

// message goes into ErrorReportRequest, and text is the box text expected back from it.
struct ReportRow {
    const char* name;
    std::string message;
    std::string text;
};

class ErrorReportRequestTest : public ::testing::TestWithParam<ReportRow> {};

TEST_P(ErrorReportRequestTest, TitleAsCaptionErrorIconAndOneOkButton) {
    const MessageBoxRequest box = ErrorReportRequest(GetParam().message, "motvela");
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.caption, "motvela");
    // MB_OK | MB_ICONERROR, as the system box knows them.
    EXPECT_EQ(box.flags, 0x10u);
}

// A message ending in a letter gets a full stop; one already ending in a full stop keeps just the
// one, and an empty message gets none.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportRequestTest,
    ::testing::Values(ReportRow{"letter_gets_a_full_stop", "Floating point overflow",
                                "Floating point overflow."},
                      ReportRow{"full_stop_stays_alone", "Unable to write to options.ini.",
                                "Unable to write to options.ini."},
                      ReportRow{"empty_stays_empty", "", ""}),
    RowName);

}  // namespace
