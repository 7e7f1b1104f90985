// The face the window's layout was designed in, at the size that keeps its point size at the
// window's density, and the layout scale that follows from it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The layout's numbers hold at 96 pixels per inch, where the window font's text is 13 pixels high.
inline constexpr int kDesignDpi = 96;
inline constexpr int kLayoutTextHeight = 13;

// The window font's pixel size at `dpi`: 11 at 96, 14 at 120, 17 at 144.
int DesignFontPixelSize(int dpi);

// The design face at `pixelSize` pixels: "MS Sans Serif" where it has Cyrillic letters, else a
// sans-serif face that has.
FontHandle DesignFont(int pixelSize);

// The window font's text height at `dpi`: 13 at 96, where the layout holds as it stands;
// elsewhere the height of the face drawn at the size for `dpi`. A raster face such as the design
// face has only a few heights, and which it has depends on the density (with Wine's: 16 pixels at
// 120 and 20 at 144), so only the face actually drawn tells how far the layout must grow.
int DesignTextHeight(int dpi);

// A position or size of the layout at a text height: 89 at 13 is 116 at 17.
int ScaledToTextHeight(int length, int textHeight);
