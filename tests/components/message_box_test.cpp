// The message-box request: the observer seam and the box of the general error report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/message_box.h"
#include "tests/support/row_name.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportRequestTest,
    ::testing::Values(ReportRow{"letter_gets_a_full_stop", "Floating point overflow",
                                "Floating point overflow."},
                      ReportRow{"full_stop_stays_alone", "Unable to write to options.ini.",
                                "Unable to write to options.ini."},
                      ReportRow{"empty_stays_empty", "", ""}),
    RowName);

}  // namespace
