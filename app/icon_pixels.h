// The application icon as raw pixels, generated at build time from packaging/icons.
#pragma once

#include <span>

// One square picture: size × size pixels, 4 bytes each in the order R, G, B, A (not
// premultiplied), row after row.
struct IconPixels {
    int size;
    const unsigned char* rgba;
};

// Every size of the icon, smallest first.
std::span<const IconPixels> MotvelaIconPixels();
