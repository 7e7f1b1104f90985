// "Расчет" through the real window: the entries read from the fields, the full-stop rewrite,
// the result line, failed readings and arithmetic reports. The arithmetic itself, row by row, is
// tests/calc's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculate_remainder.h"
#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One calculation: the three typed texts, the length expected in millimetres with its shown form
// in metres, and each field's text afterwards.
struct Example {
    const char* name;
    std::string outer, inner, thickness;
    // The stored length is compared exactly as a float. For example, 1554300 mm is shown as
    // "1554,3" and 3841692.75 mm as "3841,69", with two decimals at most and a trailing zero
    // dropped.
    float remainingMm;
    std::string result;
    std::string outerAfter, innerAfter, thicknessAfter;
};

// Each row of this suite runs on the fixture's "," decimal mark.
class WorkedExampleTest : public MainWindowTest, public ::testing::WithParamInterface<Example> {};

TEST_P(WorkedExampleTest, ShowsTheLengthInMetres) {
    const Example& e = GetParam();
    ShowMainWindow();
    TypeEntries(e.outer, e.inner, e.thickness);
    Calculate();
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_TRUE(ResultShown());
    // The shown value carries the same decimal mark the fields end up with.
    EXPECT_EQ(ResultLine(), "Остаток материала " + e.result + " метр");
    EXPECT_EQ(RemainingLengthMm, e.remainingMm);
    EXPECT_EQ(Form1->Edit1->Text(), e.outerAfter);
    EXPECT_EQ(Form1->Edit2->Text(), e.innerAfter);
    EXPECT_EQ(Form1->Edit3->Text(), e.thicknessAfter);
}

// The rows that show the wiring: which field feeds which operand, the full stop rewritten in the
// field (in one field, in every field, in none) and the length kept and shown.
INSTANTIATE_TEST_SUITE_P(CommaMark, WorkedExampleTest,
                         ::testing::Values(Example{"film", "1000", "100", "0.5", 1554300.0f,
                                                   "1554,3", "1000", "100", "0,5"},
                                           Example{"all_fractions", "500.5", "76.2", "0.05",
                                                   3841692.75f, "3841,69", "500,5", "76,2", "0,05"},
                                           Example{"core_larger_than_roll", "76", "600", "0.3",
                                                   -926886.125f, "-926,89", "76", "600", "0,3"},
                                           Example{"comma_typed_directly", "1000", "100", "0,5",
                                                   1554300.0f, "1554,3", "1000", "100", "0,5"}),
                         RowName);

// This member is constructed after the fixture's "," mark, so for these tests the full stop is the
// decimal mark.
class FullStopMarkTest : public MainWindowTest {
protected:
    ScopedDecimalMark fullStop_{'.'};
};

// Under a full-stop mark, nothing needs rewriting. No field changes, and the result is shown with
// ".".
TEST_F(FullStopMarkTest, FieldsAreReadAsTypedWithoutWrites) {
    ShowMainWindow();
    TypeEntries("500.5", "76.2", "0.05");
    int changes = 0;
    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
        // The handlers are replaced only after typing, so they count only what the calculation
        // writes to the fields.
        field->OnChange = [&](TObject*) { ++changes; };
    }
    Calculate();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ResultLine(), "Остаток материала 3841.69 метр");
    EXPECT_EQ(Form1->Edit1->Text(), "500.5");
    EXPECT_THAT(Boxes(), IsEmpty());
}

// The fixture's "," mark is in force here.
TEST_F(MainWindowTest, FullStopBecomesTheMarkThroughTwoChanges) {
    ShowMainWindow();
    TypeEntries("12.5", "10", "1");
    std::vector<std::string> edit1Texts;
    int edit2Changes = 0;
    // The form's own Edit1 handler is kept and called, so the field still behaves normally while
    // its texts are recorded.
    const TNotifyEvent hideResult = Form1->Edit1->OnChange;
    Form1->Edit1->OnChange = [&](TObject* sender) {
        edit1Texts.push_back(Form1->Edit1->Text());
        hideResult(sender);
    };
    Form1->Edit2->OnChange = [&](TObject*) { ++edit2Changes; };
    Calculate();
    // The rewrite reaches the field as two text changes: first the full stop is removed ("125"),
    // then the comma is inserted ("12,5"). Edit2's "10" has no full stop, so it gets no change at
    // all.
    EXPECT_THAT(edit1Texts, ElementsAre("125", "12,5"));
    EXPECT_EQ(edit2Changes, 0);
    EXPECT_TRUE(ResultShown());
}

struct FailedReading {
    const char* name;
    std::string outer, inner, thickness;
    std::string outerAfter, innerAfter, thicknessAfter;
};

class FailedReadingTest : public MainWindowTest,
                          public ::testing::WithParamInterface<FailedReading> {};

TEST_P(FailedReadingTest, AnswersWithTheMessageBoxAndLeavesLaterFieldsAlone) {
    const FailedReading& r = GetParam();
    ShowMainWindow();
    TypeEntries(r.outer, r.inner, r.thickness);
    // A sentinel value. If it is still here after the failed reading, no length was stored.
    RemainingLengthMm = 42.0f;
    Calculate();
    EXPECT_THAT(Boxes(), ElementsAre(MessageBoxRequest{"Не корректный ввод", "ОШИБКА", MB_OK}));
    EXPECT_EQ(Form1->Edit1->Text(), r.outerAfter);
    EXPECT_EQ(Form1->Edit2->Text(), r.innerAfter);
    EXPECT_EQ(Form1->Edit3->Text(), r.thicknessAfter);
    EXPECT_EQ(RemainingLengthMm, 42.0f);
    EXPECT_FALSE(ResultShown());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FailedReadingTest,
    ::testing::Values(
        FailedReading{"empty_outer", "", "7.5", "0.5", "", "7.5", "0.5"},
        FailedReading{"letters_in_inner", "1000.5", "abc", "0.5", "1000,5", "abc", "0.5"},
        FailedReading{"second_full_stop_stays", "1.2.3", "7.5", "0.5", "1,2.3", "7.5", "0.5"},
        FailedReading{"inner_beyond_single_range", "1000", "1e39", "0.5", "1000", "1e39", "0.5"},
        FailedReading{"unit_after_thickness", "1000", "100", "0.5mm", "1000", "100", "0,5mm"}),
    RowName);

// A calculation that reaches the error report, and whether a length was stored before the failure.
struct ArithmeticError {
    const char* name;
    std::string outer, inner, thickness;
    std::string report;
    bool lengthStored;
};

class ArithmeticErrorTest : public MainWindowTest,
                            public ::testing::WithParamInterface<ArithmeticError> {};

TEST_P(ArithmeticErrorTest, GoesToTheErrorReportAndTheNextCalculationStartsClean) {
    const ArithmeticError& e = GetParam();
    ShowMainWindow();
    TypeEntries(e.outer, e.inner, e.thickness);
    RemainingLengthMm = 42.0f;
    Calculate();
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox(e.report)));
    EXPECT_FALSE(ResultShown());
    // "Label4" is the result line's text as the form was created, so a failed calculation never
    // wrote a caption.
    EXPECT_EQ(ResultLine(), "Label4");
    if (e.lengthStored) {
        // When a length is stored, only its size is checked: it must be at least this bound, never
        // the sentinel 42.
        EXPECT_GE(RemainingLengthMm, 9.2233720368547758e19f);
    } else {
        EXPECT_EQ(RemainingLengthMm, 42.0f);
    }

    // The second calculation must open no further box and show its result, so the failed one
    // leaves nothing behind that disturbs the next.
    TypeEntries("1000", "100", "0.5");
    Calculate();
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ResultLine(), "Остаток материала 1554,3 метр");
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ArithmeticErrorTest,
    ::testing::Values(ArithmeticError{"zero_thickness", "1000", "0", "0",
                                      "Floating point division by zero.", false},
                      ArithmeticError{"thickness_zero_in_single", "1000", "0", "1e-46",
                                      "Floating point division by zero.", false},
                      ArithmeticError{"zero_over_zero", "100", "100", "0",
                                      "Invalid floating point operation.", false},
                      ArithmeticError{"quotient_beyond_single", "1000", "0", "1e-40",
                                      "Floating point overflow.", false},
                      ArithmeticError{"hundredths_beyond_64_bits", "12000000000", "0", "1",
                                      "Invalid floating point operation.", true}),
    RowName);

// Each field in turn goes through the four ways of changing or not changing its text. Every way
// starts from a freshly shown result.
TEST_F(MainWindowTest, ResultLineHidesOnEveryRealChangeOfAField) {
    ShowMainWindow();
    int index = 0;
    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
        SCOPED_TRACE("Edit" + std::to_string(++index));
        TypeEntries("1000", "100", "0,5");
        Calculate();
        ASSERT_TRUE(ResultShown());

        // Setting the text a field already has runs no change handler, so the result stays
        // visible.
        field->SetText(field->Text());
        EXPECT_TRUE(ResultShown()) << "writing the same text is no change";

        Focus(field);
        SetCaret(field, static_cast<int>(field->Text().size()));
        TypeText("0");
        EXPECT_FALSE(ResultShown()) << "a character typed";

        Calculate();
        ASSERT_TRUE(ResultShown());
        Focus(field);
        // The caret is placed before the second character, so Delete removes a character that
        // exists even in a one-character text such as "0".
        SetCaret(field, 1);
        Press(Key::Delete);
        EXPECT_FALSE(ResultShown()) << "a character deleted";

        Calculate();
        ASSERT_TRUE(ResultShown());
        // Undo is called with the result showing, so it is judged by itself as a change.
        Undo(field);
        EXPECT_FALSE(ResultShown()) << "undo brings the text back: another change";
    }
}

// The second click repeats the first calculation on the same entries and must leave both the
// caption and its position unchanged.
TEST_F(MainWindowTest, CalculatingTwiceKeepsTheSameResult) {
    ShowMainWindow();
    TypeEntries("600", "76", "0.3");
    Calculate();
    Calculate();
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(ResultLine(), "Остаток материала 926,89 метр");
    EXPECT_EQ(ResultLineLeft(), 16);
}

}  // namespace
