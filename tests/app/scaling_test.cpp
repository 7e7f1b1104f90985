// The window at other densities: with Qt's own scaling off the program scales the layout by the
// font's text height over 13, the design text height.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "tests/app/main_window_test.h"
#include "tests/support/row_name.h"

namespace {

struct Density {
    const char* name;
    const char* dpi;
    int fontPixels;
    QSize clientArea;
    QRect button1;
};

// The density is read as the first application of the process starts, so it is set before the
// fixture makes one, and each density needs a process of its own (as ctest runs every case).
class ScalingTest : public MainWindowTest, public ::testing::WithParamInterface<Density> {
protected:
    void SetUp() override {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", GetParam().dpi);
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
                  QByteArray(GetParam().dpi).toDouble())
            << "an earlier case of this process set the density; run each case on its own";
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        qunsetenv("QT_FONT_DPI");
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    }
};

TEST_P(ScalingTest, LayoutScalesWithTheTextHeightAndNoCaptionIsClipped) {
    ShowMainWindow();
    EXPECT_EQ(Form1->font().pixelSize(), GetParam().fontPixels);
    EXPECT_EQ(Form1->size(), GetParam().clientArea);
    EXPECT_EQ(Form1->Button1->geometry(), GetParam().button1);
    for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3}) {
        SCOPED_TRACE(label->Caption());
        const QFontMetrics metrics(label->font());
        EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), metrics.height());
        // The caption ends before the field beside it begins.
        EXPECT_LT(label->geometry().right(), Form1->Edit1->x());
    }
    for (TButton* button : {Form1->Button1, Form1->Button2}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width());
    }
    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
        EXPECT_GE(field->height(), field->minimumSizeHint().height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Densities, ScalingTest,
    ::testing::Values(Density{"design_96_dpi", "96", 11, {268, 161}, {8, 128, 89, 25}},
                      // Text height 17: 16 pixels of the face at 14 against its 12 at 11.
                      Density{"dpi_120", "120", 14, {350, 211}, {10, 167, 116, 33}},
                      // Text height 21: 19 pixels of the face at 17 against its 12 at 11.
                      Density{"dpi_144", "144", 17, {433, 260}, {13, 207, 144, 40}}),
    RowName);

}  // namespace
