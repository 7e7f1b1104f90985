// The main window around the calculation, on either backend: its first layout, the focus and
// the keys, every close path with its save, and an error escaping start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "settings/options_ini.h"
#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The window starts with its designed caption, position, a hidden Label4 and three empty fields.
TEST_F(MainWindowTest, PlacesAndTextsAsDesigned) {
    EXPECT_EQ(Form1->Caption(), "\"Мотвела\" от Velmor");
    EXPECT_EQ(Form1->Left(), 376);
    EXPECT_EQ(Form1->Top(), 103);
    EXPECT_FALSE(Form1->Label4->Visible());
    EXPECT_EQ(Form1->Label4->Caption(), "Label4");
    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
        EXPECT_EQ(field->Text(), "");
    }
}

TEST_F(MainWindowTest, FocusStartsInTheFirstFieldWithItsTextSelected) {
    ShowMainWindow();
    ASSERT_EQ(Focused(), Form1->Edit1);
    // An empty Edit1 would make the selection check below pass trivially.
    ASSERT_FALSE(Form1->Edit1->Text().empty()) << "the first show fills the fields";
    EXPECT_EQ(SelectedText(Form1->Edit1), Form1->Edit1->Text());
    // Typing replaces the whole selected text rather than adding to it.
    TypeText("7");
    EXPECT_EQ(Form1->Edit1->Text(), "7");
}

// From Edit1 the forward order wraps from Button2 back to Edit1, and Shift+Tab from there walks
// the same cycle in reverse.
TEST_F(MainWindowTest, TabAndShiftTabWalkTheTabOrderBothWays) {
    ShowMainWindow();
    const std::vector<TObject*> forward = {Form1->Edit2, Form1->Edit3, Form1->Button1,
                                           Form1->Button2, Form1->Edit1};
    for (TObject* expected : forward) {
        Press(Key::Tab);
        EXPECT_EQ(Focused(), expected);
    }
    const std::vector<TObject*> backward = {Form1->Button2, Form1->Button1, Form1->Edit3,
                                            Form1->Edit2, Form1->Edit1};
    for (TObject* expected : backward) {
        Press(Key::Tab, true);
        EXPECT_EQ(Focused(), expected);
    }
}

TEST_F(MainWindowTest, EnteringAFieldByTabSelectsAllButAClickOnlySetsTheCaret) {
    ShowMainWindow();
    // The text is set before tabbing in, so the selection check has something to select.
    Form1->Edit2->SetText("123");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), Form1->Edit2);
    EXPECT_EQ(SelectedText(Form1->Edit2), "123");

    ClickOn(Form1->Edit3);
    EXPECT_EQ(Focused(), Form1->Edit3);
    // A click places the caret and leaves nothing selected.
    EXPECT_EQ(SelectedText(Form1->Edit3), "");
}

TEST_F(MainWindowTest, ArrowKeysOnTheButtonsFollowTheTabOrder) {
    ShowMainWindow();
    struct Step {
        TButton* from;
        Key key;
        TObject* to;
    };
    // On the buttons, Left and Up step back and Right and Down step forward; Button2 wraps to
    // Edit1.
    const Step steps[] = {
        {Form1->Button1, Key::Left, Form1->Edit3},    {Form1->Button1, Key::Up, Form1->Edit3},
        {Form1->Button1, Key::Right, Form1->Button2}, {Form1->Button1, Key::Down, Form1->Button2},
        {Form1->Button2, Key::Right, Form1->Edit1},   {Form1->Button2, Key::Down, Form1->Edit1},
    };
    for (const Step& step : steps) {
        Focus(step.from);
        Press(step.key);
        EXPECT_EQ(Focused(), step.to);
    }
    // In a field the arrows move the caret, not the focus.
    Focus(Form1->Edit3);
    Press(Key::Left);
    EXPECT_EQ(Focused(), Form1->Edit3);
}

TEST_F(MainWindowTest, EnterAndEscapeInAFieldDoNothingButSpacePressesTheFocusedButton) {
    int closes = 0;
    // This handler replaces the form's own, so any close in this test is counted.
    Form1->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    Focus(Form1->Edit3);
    Press(Key::Return);
    Press(Key::Escape);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(Form1->Edit3->Text(), "0.5");

    Focus(Form1->Button1);
    Press(Key::Space);
    EXPECT_TRUE(ResultShown());
    // The result line is written with a comma as its decimal mark.
    EXPECT_EQ(ResultLine(), "Остаток материала 1554,3 метр");
    EXPECT_THAT(Boxes(), IsEmpty());
}

// The shared paths run on every backend, and each backend appends its own through
// ToolkitClosePaths.
std::vector<ClosePath> AllClosePaths() {
    std::vector<ClosePath> paths{
        {"exit_button", [](MainWindowTest& test) { test.ClickOn(Form1->Button2); }},
        {"exit_button_by_keyboard",
         [](MainWindowTest& test) {
             test.Focus(Form1->Button2);
             test.Press(MainWindowTest::Key::Space);
         }},
        {"close_call", [](MainWindowTest&) { Form1->Close(); }},
    };
    for (ClosePath& path : ToolkitClosePaths()) paths.push_back(std::move(path));
    return paths;
}

class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(CloseTest, RunsFormCloseOnceSavesAndEndsWithExitCodeZero) {
    std::vector<TCloseAction> actions;
    // The form's own handler is wrapped rather than replaced, so its save still runs; the wrapper
    // records the action each call receives.
    const TCloseEvent formClose = Form1->OnClose;
    Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
        actions.push_back(action);
        formClose(sender, action);
    };
    // The queued steps run in order once the loop starts: the fields are filled first, then the
    // row's close path runs.
    OnceTheLoopRuns([] {
        Form1->Edit1->SetText("1000");
        Form1->Edit2->SetText("100");
        Form1->Edit3->SetText("0,5");
    });
    OnceTheLoopRuns([this] { GetParam().close(*this); });
    EXPECT_EQ(ExecuteWithDeadline([] { Application->Run(); }), 0);
    // This checks that the handler ran exactly once and received caHide.
    EXPECT_THAT(actions, ElementsAre(caHide));
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(OptionsIni->ReadString("Param", "Dmax"), "1000");
    // The saved value keeps the comma as it was typed.
    EXPECT_EQ(OptionsIni->ReadString("Param", "Dmat"), "0,5");
    EXPECT_EQ(OptionsIni->ReadString("win", "win_left"), std::to_string(Form1->Left()));
}

INSTANTIATE_TEST_SUITE_P(Paths, CloseTest, ::testing::ValuesIn(AllClosePaths()), RowName);

TEST_F(MainWindowTest, ErrorEscapingStartUpIsReportedOnceWithItsText) {
    // Each escaping error still gives exit code 0, and each one shows one box.
    EXPECT_EQ(Application->Execute([] { throw EConvertError("Нет окна"); }), 0);
    EXPECT_EQ(Application->Execute([] { throw 42; }), 0);
    // An EConvertError's text is shown with a full stop added, and a thrown non-exception value
    // gives an empty text.
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Нет окна."), ErrorReportBox("")));
}

}  // namespace
