// The calculation through the real Form1 over the Win32 backend: the result line and the change
// events, the message box on a bad entry, the error report on an arithmetic error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculate_remainder.h"
#include "tests/support/row_name.h"
#include "tests/win32/main_window_test.h"

namespace {

// Drives the application's Form1 through MainWindowTest. Entries go into the three fields,
// Calculate runs the calculation, and Boxes, ResultShown and ResultLine report the message boxes
// and the result label. Worked examples check the result, printed with a comma decimal mark, and
// the thickness field rewritten with a comma. Failed readings get one message box, and the fields
// after the bad one are left as typed. Arithmetic errors go to the error report and later
// calculations still work. Errors thrown out of Application->Execute are reported and still return
// 0.
struct Example {
    const char* name;
    // The entries as typed, with a point or a comma.
    std::string outer, inner, thickness;
    // The length as the result line shows it, with a comma mark.
    std::string result;
    // The thickness field after the calculation, where a typed point has become a comma.
    std::string thicknessAfter;
};

class WorkedExampleTest : public MainWindowTest, public ::testing::WithParamInterface<Example> {};

TEST_P(WorkedExampleTest, ShowsTheLengthInMetres) {
    const Example& e = GetParam();
    ShowMainWindow();
    TypeEntries(e.outer, e.inner, e.thickness);
    Calculate();
    // A valid reading opens no box at all.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(ResultLine(), "Остаток материала " + e.result + " метр");
    EXPECT_EQ(Form1->Edit3->Text(), e.thicknessAfter);
}

// A core larger than the roll is not rejected, and the negative length is shown as it is.
INSTANTIATE_TEST_SUITE_P(
    CommaMark, WorkedExampleTest,
    ::testing::Values(Example{"film", "1000", "100", "0.5", "1554,3", "0,5"},
                      Example{"comma_typed", "1000", "100", "0,5", "1554,3", "0,5"},
                      Example{"tie_just_above", "200", "70", "0.1", "275,54", "0,1"},
                      Example{"core_larger_than_roll", "76", "600", "0.3", "-926,89", "0,3"}),
    RowName);

TEST_F(MainWindowTest, ResultLineHidesOnEveryRealChangeOfAField) {
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    Calculate();
    // ASSERT, because the checks below depend on a shown result.
    ASSERT_TRUE(ResultShown());
    // The system writing what the field holds is no change.
    Form1->Edit2->SetText("100");
    // Writing "100" into a field that already holds "100" fires no change, so the result stays
    // shown.
    EXPECT_TRUE(ResultShown());
    SetFocus(Form1->Edit2->Handle());
    // Puts the caret at the end of "100", so the typed 0 makes "1000", a real change.
    SendMessageW(Form1->Edit2->Handle(), EM_SETSEL, 3, 3);
    Type(L"0");
    EXPECT_FALSE(ResultShown());

    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
        Calculate();
        ASSERT_TRUE(ResultShown());
        SetFocus(field->Handle());
        // Caret at the start, so Delete removes the first character.
        SendMessageW(field->Handle(), EM_SETSEL, 0, 0);
        PressKey(VK_DELETE);
        EXPECT_FALSE(ResultShown());
        // Undo brings the text back: another change.
        Calculate();
        // EM_UNDO puts the deleted character back; Pump runs before the check.
        SendMessageW(field->Handle(), EM_UNDO, 0, 0);
        Pump();
        EXPECT_FALSE(ResultShown());
    }
}

TEST_F(MainWindowTest, CalculatingTwiceKeepsTheSameResult) {
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    Calculate();
    // The second run reads the rewritten "0,5" and still gives the same length.
    Calculate();
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(ResultLine(), "Остаток материала 1554,3 метр");
}

struct FailedReading {
    const char* name;
    std::string outer, inner, thickness;
    std::string outerAfter, innerAfter, thicknessAfter;
};

class FailedReadingTest : public MainWindowTest,
                          public ::testing::WithParamInterface<FailedReading> {};

TEST_P(FailedReadingTest, AnswersWithTheMessageBoxAndLeavesLaterFieldsAlone) {
    const FailedReading& e = GetParam();
    ShowMainWindow();
    TypeEntries(e.outer, e.inner, e.thickness);
    Calculate();
    // One box, with the application's text and caption and only an OK button.
    EXPECT_EQ(Boxes(), (std::vector<MessageBoxRequest>{{"Не корректный ввод", "ОШИБКА", MB_OK}}));
    EXPECT_FALSE(ResultShown());
    // Fields are read in order, and each one read has its point turned into a comma: "1000.5"
    // becomes "1000,5" before "abc" fails, and the "0.5" after it stays.
    EXPECT_EQ(Form1->Edit1->Text(), e.outerAfter);
    EXPECT_EQ(Form1->Edit2->Text(), e.innerAfter);
    EXPECT_EQ(Form1->Edit3->Text(), e.thicknessAfter);
}

// In unit_after_thickness, "0.5mm" is rewritten to "0,5mm" and still fails, so the rewrite comes
// before the check.
INSTANTIATE_TEST_SUITE_P(Entries, FailedReadingTest,
                         ::testing::Values(FailedReading{"letters_in_inner", "1000.5", "abc", "0.5",
                                                         "1000,5", "abc", "0.5"},
                                           FailedReading{"empty_outer", "", "100", "0.5", "", "100",
                                                         "0.5"},
                                           FailedReading{"unit_after_thickness", "1000", "100",
                                                         "0.5mm", "1000", "100", "0,5mm"}),
                         RowName);

TEST_F(MainWindowTest, MessageBoxDisablesTheWindowAndGivesTheFocusBack) {
    ShowMainWindow();
    TypeEntries("x", "100", "0.5");
    SetFocus(Form1->Button1->Handle());
    bool enabledDuringBox = true;
    // Answers the box with IDOK and records whether the main window was enabled while the box was
    // open.
    SetMessageBoxObserver([&](const MessageBoxRequest&) {
        enabledDuringBox = IsWindowEnabled(Form1->Handle());
        return IDOK;
    });
    // Enter on the focused button1 runs the calculation with the bad "x".
    PressKey(VK_RETURN);
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
    // Focus returns to the button that held it before the box.
    EXPECT_EQ(Focused(), Form1->Button1->Handle());
}

struct ArithmeticError {
    const char* name;
    std::string outer, inner, thickness;
    std::string report;
};

class ArithmeticErrorTest : public MainWindowTest,
                            public ::testing::WithParamInterface<ArithmeticError> {};

TEST_P(ArithmeticErrorTest, GoesToTheErrorReportAndTheLoopGoesOn) {
    const ArithmeticError& e = GetParam();
    ShowMainWindow();
    TypeEntries(e.outer, e.inner, e.thickness);
    Calculate();
    // Exactly one error report, carrying the exception's message.
    EXPECT_EQ(Boxes(), std::vector{ErrorReportBox(e.report)});
    EXPECT_FALSE(ResultShown());
    // The label keeps its designed caption, since nothing was written to it.
    EXPECT_EQ(ResultLine(), "Label4");

    TypeEntries("1000", "100", "0.5");
    Calculate();
    // The report from before is still the only box, so the good calculation added none.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ResultLine(), "Остаток материала 1554,3 метр");
}

// A zero thickness divides by zero, 100 and 100 with zero thickness give 0/0, and a thickness of
// 1e-40 gives a quotient too large for single precision.
INSTANTIATE_TEST_SUITE_P(Lengths, ArithmeticErrorTest,
                         ::testing::Values(ArithmeticError{"zero_thickness", "1000", "0", "0",
                                                           "Floating point division by zero."},
                                           ArithmeticError{"zero_over_zero", "100", "100", "0",
                                                           "Invalid floating point operation."},
                                           ArithmeticError{"quotient_beyond_single", "1000", "0",
                                                           "1e-40", "Floating point overflow."}),
                         RowName);

TEST_F(MainWindowTest, ErrorEscapingStartUpIsReportedOnceWithItsText) {
    // Execute returns 0 even when the start-up function throws.
    EXPECT_EQ(Application->Execute([] { throw EConvertError("Нет окна"); }), 0);
    EXPECT_EQ(Application->Execute([] { throw 42; }), 0);
    // A message gets a full stop added; a thrown value that is not an exception, such as 42, is
    // reported with empty text.
    EXPECT_EQ(Boxes(), (std::vector{ErrorReportBox("Нет окна."), ErrorReportBox("")}));
}

}  // namespace
