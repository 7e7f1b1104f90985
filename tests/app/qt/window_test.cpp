// What of the main window only Qt shows: the palette and the face, the window itself taking
// keys, the Alt keys, Qt's tooltips and accessibility, the icon, the menu entry and the locale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include "calc/number_text.h"
#include "tests/app/main_window_test.h"

using ::testing::IsEmpty;

namespace {

// At the design density the client area is 268 by 161 and the face is 11 pixels. Only the result
// line, Label4, is red, and it shares the form's font. The check through QFontInfo fails when the
// system substitutes another family for the one asked for.
TEST_F(MainWindowTest, SizeColoursAndFaceAsDesigned) {
    EXPECT_EQ(Form1->size(), QSize(268, 161));
    EXPECT_EQ(Form1->Label4->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(Form1->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Form1->Label4->font(), Form1->font());
    EXPECT_EQ(Form1->font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(Form1->font()).family(), Form1->font().family())
        << "the face asked for is not installed";
}

// Qt gives a key the focused widget ignores to its window.
TEST_F(MainWindowTest, EnterAndEscapeOnTheWindowItselfDoNothing) {
    // Counts OnClose calls, so any close started by Return or Escape reaching the window would
    // show up here.
    int closes = 0;
    Form1->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    ShowMainWindow();
    TypeEntries("1000", "100", "0,5");
    QTest::keyClick(Form1, Qt::Key_Return);
    QTest::keyClick(Form1, Qt::Key_Escape);
    EXPECT_FALSE(ResultShown());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(closes, 0);
    EXPECT_THAT(Boxes(), IsEmpty());
}

// Alt chords must not type into the field or clear the result. The editing shortcuts must still
// cut, paste and undo.
TEST_F(MainWindowTest, AltKeysLeaveTheFieldAndTheResultAloneButEditingShortcutsWork) {
    ShowMainWindow();
    TypeEntries("1000", "100", "0.5");
    Calculate();
    ASSERT_TRUE(ResultShown());
    TEdit* field = Form1->Edit3;
    field->setFocus();
    // The caret goes to the end without selecting, so a keystroke that did get through would
    // append to "0,5" and change the text.
    field->end(false);
    QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(0x0440), QStringLiteral("р"),
                        Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_7, QStringLiteral("7"), Qt::AltModifier);
    // "0,5" is the field's text after Calculate, although "0.5" was typed.
    EXPECT_EQ(field->Text(), "0,5");
    EXPECT_TRUE(ResultShown());

    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(ResultShown());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // Cutting the whole text and pasting twice gives "0,5" twice in a row; the single undo that
    // follows removes only the second paste.
    EXPECT_EQ(field->Text(), "0,50,5");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), "0,5");
}

// Each control in turn gets a tooltip request directly. The form and the captions must show none;
// the three fields and both buttons must show their own text.
TEST_F(MainWindowTest, OnlyTheEntriesAndButtonsShowTooltips) {
    ShowMainWindow();
    struct Case {
        QWidget* control;
        const char* tooltip;  // null: none
    };
    const Case cases[] = {
        {Form1, nullptr},
        {Form1->Label1, nullptr},
        {Form1->Label2, nullptr},
        {Form1->Label3, nullptr},
        {Form1->Edit1, "Внешний диаметр рулона"},
        {Form1->Edit2, "Внутренний диаметр рулона"},
        {Form1->Edit3, "Толщина материала"},
        {Form1->Button1, "Произвести расчет"},
        {Form1->Button2, "Выход"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // A tooltip left up from the previous control would make the next check pass or fail for
        // the wrong reason, so each request waits for it to close first.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        // The request point is 3 pixels in from the bottom right corner, which keeps it inside the
        // control for any size. Sending the event directly skips the delay of resting on the
        // control.
        const QPoint at(c.control->width() - 3, c.control->height() - 3);
        QHelpEvent request(QEvent::ToolTip, at, c.control->mapToGlobal(at));
        QCoreApplication::sendEvent(c.control, &request);
        if (c.tooltip) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), c.tooltip);
        } else {
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        }
    }
}

// Resting 800 ms on a caption shows nothing. A button shows nothing at 300 ms and shows its
// tooltip by 2 seconds. After that, moving to the other button shows its tooltip within 350 ms.
TEST_F(MainWindowTest, TooltipComesAfterHalfASecondOfRest) {
    ShowMainWindow();
    QTest::mouseMove(Form1->Label2);
    QTest::qWait(800);
    EXPECT_FALSE(QToolTip::isVisible()) << "resting on Label2";

    QTest::mouseMove(Form1->Button2);
    QTest::qWait(300);
    EXPECT_FALSE(QToolTip::isVisible()) << "before 500 ms";
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), "Выход");

    // While one is up, the next control's comes without the rest.
    QTest::mouseMove(Form1->Button1);
    QTest::qWait(350);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Произвести расчет");
}

// Each field is named by the caption beside it, with that caption's own spacing; Edit3's caption
// has no space before "мм". After a calculation, the result line's name is the result text and the
// line is not invisible.
TEST_F(MainWindowTest, EntryFieldsAreNamedByTheirCaptions) {
    ShowMainWindow();
    const std::pair<QWidget*, const char*> names[] = {
        {Form1->Edit1, "Внешний диаметр рулона, мм"},
        {Form1->Edit2, "Внутренний диаметр рулона, мм"},
        {Form1->Edit3, "Толщина материала,мм"},
    };
    for (const auto& [field, name] : names) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
    }
    TypeEntries("1000", "100", "0,5");
    Calculate();
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Form1->Label4);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->text(QAccessible::Name), "Остаток материала 1554,3 метр");
    EXPECT_FALSE(result->state().invisible);
}

TEST_F(MainWindowTest, WindowShowsTheRollIconAtEverySize) {
    // The application icon must still be unset before the first show, and the window's icon is
    // awaited afterwards.
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "the icon came before the first paint";
    ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->windowIcon().isNull(); }));
    const QIcon icon = Form1->windowIcon();
    for (const int size : {MOTVELA_ICON_SIZES}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "corner not transparent";
        // For size 16 the pixel checked is (7, 7), just above and left of the centre.
        EXPECT_EQ(image.pixelColor(size / 2 - 1, size / 2 - 1).alpha(), 255) << "roll not opaque";
        // The same picture as the installed icon file, channel for channel.
        const QImage file(QStringLiteral(MOTVELA_ICON_DIR "/motvela-%1.png").arg(size));
        ASSERT_FALSE(file.isNull());
        // Both images are converted to one format first, so two images that store the same colours
        // in different layouts compare equal.
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_EQ(icon.availableSizes().size(), 8);
}

TEST_F(MainWindowTest, MessageBoxesTakeTheWindowsFace) {
    QMessageBox box(QMessageBox::Critical, "ОШИБКА", "Не корректный ввод", QMessageBox::Ok);
    EXPECT_EQ(QFontInfo(box.font()).family(), QFontInfo(Form1->font()).family());
}

TEST_F(MainWindowTest, ApplicationNamesItsMenuEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "ru.velmor.motvela");
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // `had_` tells an unset variable from one set to an empty value, because qgetenv gives an
    // empty array for both.
    ScopedEnvironment(const char* name, const char* value)
        : name_(name), previous_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (had_) {
            qputenv(name_, previous_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    QByteArray previous_;
    bool had_;
};

TEST_F(MainWindowTest, DecimalMarkIsFetchedAgainWhenTheLocaleChanges) {
    for (const auto& [locale, mark] : {std::pair{"ru_RU.UTF-8", ','}, std::pair{"C", '.'}}) {
        SCOPED_TRACE(locale);
        const ScopedEnvironment environment("LC_ALL", locale);
        // The mark is preset to the opposite one, so it can match only if the LocaleChange event
        // makes the program read it again. For "ru_RU.UTF-8" it starts as '.' and must become ','.
        DecimalMark = mark == ',' ? '.' : ',';
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Application, &change);
        EXPECT_EQ(DecimalMark, mark);
    }
}

}  // namespace
