// The application object: start-up errors, errors of handlers during the loop, the application
// message box and the general error report.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <stdexcept>

#include "platform/exceptions.h"
#include "tests/support/gui_test.h"
#include "tests/widgets/test_window.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ApplicationTest : public GuiTest {};

class FailingForm;
// Set by FailingForm's constructor before it throws, so a test can check whether CreateForm
// cleared the reference it was given.
FailingForm* failingForm = nullptr;

// Fails half-way through its creation, after the reference to it was set.
class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner) {
        failingForm = this;
        throw EInvalidOp();
    }
};

TEST_F(ApplicationTest, TitleComesFromTheExecutable) {
    EXPECT_EQ(Application->Title(), "widgets_tests");
}

TEST_F(ApplicationTest, FailedWindowCreationIsReportedOnceAndEndsWithExitCodeZero) {
    bool ran = false;
    const int exitCode = ExecuteWithDeadline([&] {
        // CreateForm throws out of startUp, so neither ran nor Run is reached. The expectations
        // require one report box, a null failingForm and no main form, with exit code 0.
        Application->CreateForm(failingForm);
        ran = true;
        Application->Run();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(failingForm, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Invalid floating point operation.")));
}

TEST_F(ApplicationTest, StartUpErrorThatIsNoExceptionShowsAnEmptyText) {
    // An exception outside the library's Exception family still ends start-up with exit code 0,
    // but its message is not shown.
    const int exitCode = ExecuteWithDeadline([] { throw std::runtime_error("not ours"); });
    EXPECT_EQ(exitCode, 0);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("")));
}

TEST_F(ApplicationTest, ClickHandlerErrorIsReportedAndLaterEventsStillRun) {
    TestWindow window;
    window.show();
    int started = 0;
    int finished = 0;
    // Both clicks start the handler and neither finishes it. Each error gets its own box, so one
    // error does not stop the next event.
    const auto fail = [] { throw EZeroDivide(); };
    window.button1->OnClick = [&](TObject*) {
        ++started;
        fail();
        ++finished;
    };
    QTest::mouseClick(window.button1, Qt::LeftButton);
    QTest::mouseClick(window.button1, Qt::LeftButton);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Floating point division by zero."),
                                     ErrorReportBox("Floating point division by zero.")));
}

TEST_F(ApplicationTest, ChangeHandlerErrorStopsTheHandlerThatSetTheText) {
    TestWindow window;
    window.show();
    window.edit1->OnChange = [](TObject*) { throw EOverflow(); };
    int finished = 0;
    window.button1->OnClick = [&](TObject*) {
        // OnChange runs and throws inside this SetText, which cuts the click handler short,
        // although the text is already set.
        window.edit1->SetText("1");
        ++finished;
    };
    QTest::mouseClick(window.button1, Qt::LeftButton);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(window.edit1->Text(), "1");
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Floating point overflow.")));
}

TEST_F(ApplicationTest, ChangeHandlerErrorComesOutOfSetText) {
    TestWindow window;
    // Outside any event, the error comes out of SetText to the caller, so no box is shown.
    window.edit1->OnChange = [](TObject*) { throw EOverflow(); };
    EXPECT_THROW(window.edit1->SetText("2"), EOverflow);
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(ApplicationTest, HandlerRunByQtOutsideAnyEventIsReportedAtOnce) {
    TestWindow window;
    window.edit1->OnChange = [](TObject*) { throw EInvalidOp(); };
    // setText is Qt's own setter. The change it makes runs OnChange with no event around it, and
    // the error becomes a box at once.
    window.edit1->setText("3");
    EXPECT_THAT(Boxes(), ElementsAre(ErrorReportBox("Invalid floating point operation.")));
}

TEST_F(ApplicationTest, MessageBoxPassesItsRequestOnAndGivesTheFocusBack) {
    TestWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.edit2->setFocus();
    QWidget* focusWhileOpen = nullptr;
    // Replaces the recording observer, so nothing is recorded in this test.
    SetMessageBoxObserver([&](const MessageBoxRequest&) {
        // As a real box would, it takes the focus.
        window.button2->setFocus();
        focusWhileOpen = QApplication::focusWidget();
        return IDOK;
    });
    // The observer's answer is the return value; afterwards the focus is back on edit2, where it
    // was before the box.
    EXPECT_EQ(Application->MessageBox("Не корректный ввод", "ОШИБКА", MB_OK), IDOK);
    EXPECT_EQ(focusWhileOpen, window.button2);
    EXPECT_EQ(QApplication::focusWidget(), window.edit2);
}

TEST_F(ApplicationTest, ErrorReportCarriesTitleErrorIconAndClosingFullStop) {
    Application->ShowException(EIniFileException("Unable to write to options.ini"));
    EXPECT_THAT(Boxes(), ElementsAre(MessageBoxRequest{"Unable to write to options.ini.",
                                                       "widgets_tests", MB_OK | MB_ICONERROR}));
}

// A plain TEST that builds its own TApplication from a command line holding the Qt options
// -reverse and -qwindowtitle. count is 4 and the array ends with null. The expectations say the
// layout direction and the window title ignore those options.
TEST(ApplicationCommandLineTest, QtOptionsOnTheCommandLineChangeNothing) {
    char name[] = "widgets_tests";
    char reverse[] = "-reverse";
    char titleOption[] = "-qwindowtitle";
    char title[] = "Другое";
    char* arguments[] = {name, reverse, titleOption, title, nullptr};
    int count = 4;
    TApplication application(count, arguments);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    TestWindow window;
    window.setWindowTitle(QStringLiteral("Заголовок"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowHandle()->title(), "Заголовок");
    EXPECT_EQ(window.edit1->layoutDirection(), Qt::LeftToRight);
}

// Without an observer the real boxes come up; the watchdog must close them and fail the test.
class RealMessageBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The base SetUp installs the recording observer first; this removes it so the real boxes
        // come up.
        UseRealMessageBoxes();
    }
};

TEST_F(RealMessageBoxTest, PlainBoxHasCaptionTextAndNoIcon) {
    // The watchdog reports this text as a nonfatal failure and closes the box, which is what lets
    // MessageBox return.
    EXPECT_NONFATAL_FAILURE(Application->MessageBox("Не корректный ввод", "ОШИБКА", MB_OK),
                            "unexpected modal dialog \"ОШИБКА\" saying \"Не корректный ввод\", "
                            "no icon");
}

TEST_F(RealMessageBoxTest, ErrorReportHasTheErrorIcon) {
    EXPECT_NONFATAL_FAILURE(Application->ShowException(EOverflow()),
                            "unexpected modal dialog \"widgets_tests\" saying \"Floating point "
                            "overflow.\", error icon");
}

TEST_F(RealMessageBoxTest, ErrorWithoutTextShowsOnlyTheIcon) {
    // An empty message gets no full stop, so the box says nothing but still carries the error
    // icon.
    EXPECT_NONFATAL_FAILURE(Application->ShowException(Exception("")),
                            "unexpected modal dialog \"widgets_tests\" saying \"\", error icon");
}

}  // namespace
