// Tooltips: which controls show their Hint, and that no other control passes a tooltip on to
// its window.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "tests/support/gui_test.h"
#include "tests/widgets/test_window.h"
#include "widgets/hints.h"

namespace {

// Checks which controls show a tooltip. ShowsHint decides from a control's own ShowHint and its
// ParentShowHint: when ParentShowHint is unset or true, the window's ShowHint decides, and when it
// is false, the control's own setting decides. Hover sends tooltip requests to check that only a
// control that shows hints gets a tooltip with its text. Other tests check that the tooltip goes
// as soon as the pointer leaves, and that another control's tooltip appears only when the pointer
// moves straight onto it.
class HintsTest : public GuiTest {};

// Sends a ToolTip help event at the control's centre, with the matching global point, as when the
// pointer rests there; sendEvent delivers it at once, so the next line can check the result.
void Hover(QWidget& control) {
    const QPoint centre = control.rect().center();
    QHelpEvent request(QEvent::ToolTip, centre, control.mapToGlobal(centre));
    QCoreApplication::sendEvent(&control, &request);
}

TEST_F(HintsTest, ShowHintFollowsTheParentUnlessTheControlHasItsOwn) {
    struct Case {
        const char* name;
        bool windowShowsHints;
        QVariant parentShowHint;  // invalid: not set, the default
        bool ownShowHint;
        bool shown;
    };
    // In the first row the control's own setting is on and the window's is off, and no hint shows,
    // because an unset ParentShowHint makes the control follow the window.
    const Case cases[] = {
        {"follows a window without hints", false, {}, true, false},
        {"follows a window with hints", true, {}, false, true},
        {"follows explicitly", true, true, false, true},
        {"own setting on", false, false, true, true},
        {"own setting off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh window, so settings from earlier rows cannot carry over.
        TestWindow window;
        window.setProperty(kShowHintProperty, c.windowShowsHints);
        window.edit1->setProperty(kShowHintProperty, c.ownShowHint);
        // An invalid QVariant means the property is never set, which tests the default.
        if (c.parentShowHint.isValid()) {
            window.edit1->setProperty(kParentShowHintProperty, c.parentShowHint);
        }
        EXPECT_EQ(ShowsHint(*window.edit1), c.shown);
    }
}

TEST_F(HintsTest, OnlyControlsThatShowHintsGetATooltip) {
    TestWindow window;
    window.setToolTip("never shown");
    // The window's own tooltip must never show, since its ShowHint is false.
    window.setProperty(kShowHintProperty, false);
    window.edit1->setToolTip("Внешний диаметр рулона");
    window.edit1->setProperty(kShowHintProperty, true);
    // ParentShowHint is false, so edit1's own true setting decides despite the window's false.
    window.edit1->setProperty(kParentShowHintProperty, false);
    // The label has tooltip text but default settings, so it follows the window's false.
    window.label->setToolTip("hint of a control that shows none");
    window.show();
    window.activateWindow();
    // The hover checks need the window active; the test stops here if it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // button1 has no tooltip text and must show nothing either.
    for (QWidget* silent : {static_cast<QWidget*>(window.label), static_cast<QWidget*>(&window),
                            static_cast<QWidget*>(window.button1)}) {
        SCOPED_TRACE(silent->metaObject()->className());
        Hover(*silent);
        // Streams the text of any tooltip that did show, so the failure names it.
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }

    Hover(*window.edit1);
    EXPECT_TRUE(QToolTip::isVisible());
    // The Cyrillic hint text comes through unchanged.
    EXPECT_EQ(QToolTip::text(), "Внешний диаметр рулона");

    // Qt lets a tooltip fade for a moment after it is told to go.
    Hover(*window.label);
    // A request on a silent control must make the shown tooltip go within 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(HintsTest, LeavingTheControlHidesItsTooltipAtOnceAndTheNextControlTakesOver) {
    TestWindow window;
    // Both fields show their own hints whatever the window's setting is.
    for (TEdit* edit : {window.edit1, window.edit2}) {
        edit->setProperty(kShowHintProperty, true);
        edit->setProperty(kParentShowHintProperty, false);
    }
    window.edit1->setToolTip("first");
    window.edit2->setToolTip("second");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    Hover(*window.edit1);
    ASSERT_TRUE(QToolTip::isVisible());
    QEvent leave(QEvent::Leave);
    // A Leave alone, with no event loop run, hides the tooltip.
    QCoreApplication::sendEvent(window.edit1, &leave);
    EXPECT_FALSE(QToolTip::isVisible());

    // Straight onto another control within the same move: its tooltip without the rest.
    Hover(*window.edit1);
    ASSERT_TRUE(QToolTip::isVisible());
    // The Leave and the Enter on edit2 are sent back to back, with no events processed between
    // them, as one move.
    QCoreApplication::sendEvent(window.edit1, &leave);
    const QPoint centre = window.edit2->rect().center();
    QEnterEvent enter(centre, centre, window.edit2->mapToGlobal(centre));
    QCoreApplication::sendEvent(window.edit2, &enter);
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip now carries edit2's text, not edit1's.
    EXPECT_EQ(QToolTip::text(), "second");

    // Onto another control only after the move that left the first: no tooltip without a rest.
    QCoreApplication::sendEvent(window.edit2, &leave);
    // Processing events between the Leave and the next Enter makes them separate moves.
    QCoreApplication::processEvents();
    // Enter on edit1 with no new ToolTip request, so nothing may show.
    QCoreApplication::sendEvent(window.edit1, &enter);
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
