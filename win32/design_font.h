// The face the window's layout was designed in, at the size that keeps its point size at the
// window's density (components/layout_scale.h), and its text height as GDI measures it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "components/layout_scale.h"

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The design face at `pixelSize` pixels: "MS Sans Serif" where it has Cyrillic letters, else a
// sans-serif face that has.
FontHandle DesignFont(int pixelSize);

// The window font's text height at `dpi` in the layout's terms: 13 at 96; elsewhere the height
// of the face GDI draws at the size for `dpi`. A raster face such as the design face has only a
// few heights, and which it has depends on the density (with Wine's: 16 pixels at 120 and 20 at
// 144), so only the face actually drawn tells how far the layout must grow.
int DesignTextHeight(int dpi);
