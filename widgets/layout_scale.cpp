/*
 * Scales the layout to screen density: the font's pixel size by dpi over 96, and lengths by the
 * ratio of Qt's measured face heights.
 */
#include "widgets/layout_scale.h"

#include <QFontMetrics>
#include <cmath>

#include "widgets/design_font.h"

namespace {

constexpr double kDesignDpi = 96;
constexpr int kDesignPixelSize = 11;

// Rounded half away from zero, as the layout's own scaling does.
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

int FaceHeight(int pixelSize) {
    QFont font = DesignFont();
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

}  // namespace

int DesignFontPixelSize(double dpi) { return Rounded(kDesignPixelSize * dpi / kDesignDpi); }

int DesignTextHeight(double dpi) {
    const int pixelSize = DesignFontPixelSize(dpi);
    if (pixelSize == kDesignPixelSize) return kLayoutTextHeight;
    // At 144 dpi the pixel size is 16.5, rounded to 17, and kLayoutTextHeight scales by the face's
    // height at 17 over its height at 11.
    return Rounded(static_cast<double>(kLayoutTextHeight) * FaceHeight(pixelSize) /
                   FaceHeight(kDesignPixelSize));
}

int ScaledToTextHeight(int length, int textHeight) {
    return Rounded(static_cast<double>(length) * textHeight / kLayoutTextHeight);
}
