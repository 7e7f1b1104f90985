// The layout's numbers hold at 96 pixels per inch, where the window font's text is 13 pixels
// high. At another density the font keeps its point size, and when its text height then is not
// 13 pixels every position and size scales by that height over 13. Each backend measures its
// face; the arithmetic is here.
#pragma once

#include <functional>

inline constexpr int kDesignDpi = 96;
inline constexpr int kDesignPixelSize = 11;
inline constexpr int kLayoutTextHeight = 13;

// The window font's pixel size at `dpi`: 11 at 96, 14 at 120, 17 at 144.
int DesignFontPixelSize(double dpi);

// The text height, in pixels, of the face that stands in for the design face at a pixel size,
// as the toolkit measures it.
using FaceHeight = std::function<int(int pixelSize)>;

// What the face's height at the design size (11 pixels) counts as.
enum class DesignSizeHeight {
    // 13, without measuring: the design face itself, a raster face that GDI replaces by another
    // of its fixed heights at another density, so that measuring it there at 11 pixels tells
    // nothing of its height at 96.
    Nominal,
    // Its own height at 11 pixels, measured: a scalable face standing in for the design face, of
    // whatever height it has there.
    Measured,
};

// The font's text height at `dpi` in the layout's terms: 13 at 96, where nothing is measured.
// Elsewhere the height of the face drawn at the density's pixel size, over its height at the
// design size, times 13:
//   Measured: faceHeight(11) = 12, faceHeight(17) = 19 -> 21 (13 * 19 / 12, rounded)
//   Nominal:  faceHeight(14) = 16 -> 16
int LayoutTextHeight(double dpi, const FaceHeight& faceHeight, DesignSizeHeight designSize);

// A position or size of the layout at a text height: 89 at 13 is 116 at 17.
int ScaledToTextHeight(int length, int textHeight);
