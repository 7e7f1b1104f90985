/*
 * Turns a screen density into the layout's text height and scales layout lengths by it, rounding
 * half away from zero at each step.
 */
#include "components/layout_scale.h"

#include <cmath>

namespace {

// Rounded half away from zero, as the layout's own scaling does.
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

int DesignFontPixelSize(double dpi) { return Rounded(kDesignPixelSize * dpi / kDesignDpi); }

int LayoutTextHeight(double dpi, const FaceHeight& faceHeight, DesignSizeHeight designSize) {
    const int pixelSize = DesignFontPixelSize(dpi);
    // No face is measured when the density rounds to the design size: at 100 dpi, 11 * 100 / 96 =
    // 11.46 gives 11, so the answer is 13.
    if (pixelSize == kDesignPixelSize) return kLayoutTextHeight;
    const int drawn = faceHeight(pixelSize);
    if (designSize == DesignSizeHeight::Nominal) return drawn;
    return Rounded(static_cast<double>(kLayoutTextHeight) * drawn / faceHeight(kDesignPixelSize));
}

int ScaledToTextHeight(int length, int textHeight) {
    return Rounded(static_cast<double>(length) * textHeight / kLayoutTextHeight);
}
