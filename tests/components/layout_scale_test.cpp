// The layout scale: the font's pixel size at a density, the text height in the layout's terms,
// and a length of the layout at that text height.
#include <gtest/gtest.h>

#include <map>

#include "components/layout_scale.h"
#include "tests/support/row_name.h"

namespace {

struct PixelSizeRow {
    const char* name;
    double dpi;
    int pixelSize;
};

class DesignFontPixelSizeTest : public ::testing::TestWithParam<PixelSizeRow> {};

TEST_P(DesignFontPixelSizeTest, KeepsThePointSize) {
    EXPECT_EQ(DesignFontPixelSize(GetParam().dpi), GetParam().pixelSize);
}

INSTANTIATE_TEST_SUITE_P(Densities, DesignFontPixelSizeTest,
                         ::testing::Values(PixelSizeRow{"design_96", 96, 11},
                                           PixelSizeRow{"dpi_120", 120, 14},
                                           PixelSizeRow{"dpi_144", 144, 17},
                                           PixelSizeRow{"dpi_192", 192, 22},
                                           // 5.5 pixels: half rounds away from zero.
                                           PixelSizeRow{"half_pixel_up", 48, 6},
                                           PixelSizeRow{"fractional_dpi", 96.5, 11}),
                         RowName);

struct TextHeightRow {
    const char* name;
    double dpi;
    DesignSizeHeight designSize;
    std::map<int, int> faceHeights;  // pixel size -> the face's text height there
    int textHeight;
};

class LayoutTextHeightTest : public ::testing::TestWithParam<TextHeightRow> {};

TEST_P(LayoutTextHeightTest, GrowsWithTheFacesHeightOverItsDesignHeight) {
    const TextHeightRow& row = GetParam();
    const int height = LayoutTextHeight(
        row.dpi, [&](int pixelSize) { return row.faceHeights.at(pixelSize); }, row.designSize);
    EXPECT_EQ(height, row.textHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, LayoutTextHeightTest,
    ::testing::Values(
        // At the design size nothing is measured: the face's height counts as 13.
        TextHeightRow{"design_size_is_13", 96, DesignSizeHeight::Measured, {}, 13},
        TextHeightRow{"raster_design_size_is_13", 96, DesignSizeHeight::Nominal, {}, 13},
        TextHeightRow{
            "face_of_13_at_17", 144, DesignSizeHeight::Measured, {{11, 13}, {17, 20}}, 20},
        TextHeightRow{
            "face_of_12_rounds_up", 144, DesignSizeHeight::Measured, {{11, 12}, {17, 19}}, 21},
        TextHeightRow{
            "taller_design_face", 120, DesignSizeHeight::Measured, {{11, 14}, {14, 17}}, 16},
        // A raster face: at 120 dpi GDI draws 16 pixels for both 11 and 14, and only the 16
        // counts; its height at 11 is never asked for (at() would throw).
        TextHeightRow{"raster_face_at_120", 120, DesignSizeHeight::Nominal, {{14, 16}}, 16},
        TextHeightRow{"raster_face_at_144", 144, DesignSizeHeight::Nominal, {{17, 20}}, 20}),
    RowName);

struct LengthRow {
    const char* name;
    int length;
    int textHeight;
    int scaled;
};

class ScaledToTextHeightTest : public ::testing::TestWithParam<LengthRow> {};

TEST_P(ScaledToTextHeightTest, ScalesByTheTextHeightOver13) {
    EXPECT_EQ(ScaledToTextHeight(GetParam().length, GetParam().textHeight), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ScaledToTextHeightTest,
                         ::testing::Values(LengthRow{"unchanged_at_13", 89, 13, 89},
                                           LengthRow{"button_width_at_17", 89, 17, 116},
                                           LengthRow{"client_width_at_17", 268, 17, 350},
                                           LengthRow{"client_height_at_17", 161, 17, 211},
                                           LengthRow{"edit_left_at_26", 200, 26, 400},
                                           LengthRow{"zero_stays", 0, 17, 0}),
                         RowName);

}  // namespace
