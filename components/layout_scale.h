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

// The font's text height at `dpi` in the layout's terms: 13 at 96. The face's own height at 11
// pixels counts as 13, and the text height grows with the face's height at the new size.
//   faceHeight(11) = 12, faceHeight(17) = 19 -> 21 (13 * 19 / 12, rounded)
int LayoutTextHeight(double dpi, const FaceHeight& faceHeight);

// A position or size of the layout at a text height: 89 at 13 is 116 at 17.
int ScaledToTextHeight(int length, int textHeight);
