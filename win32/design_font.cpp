/*
 * Picks the layout's face once, by asking GDI which of three faces has a Cyrillic character set.
 * It builds fonts of that face at a given pixel size and measures their text height on the
 * screen's device context. DesignTextHeight hands LayoutTextHeight a measure that builds a font
 * for each size tried and frees it after measuring.
 */
#include "win32/design_font.h"

#include <array>

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero ends the enumeration at the first match, since one font found is enough.
    return 0;
}

bool HasCyrillic(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = RUSSIAN_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Looking once spares the font enumeration at every change of density.
const wchar_t* DesignFace() {
    static const wchar_t* const face = [] {
        constexpr std::array<const wchar_t*, 3> faces{L"MS Sans Serif", L"Microsoft Sans Serif",
                                                      L"Tahoma"};
        for (const wchar_t* candidate : faces) {
            if (HasCyrillic(candidate)) return candidate;
        }
        // When none of them has Cyrillic, the first face is kept anyway.
        return faces[0];
    }();
    return face;
}

// Ascent plus descent, in pixels.
int TextHeight(HFONT font) {
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

}  // namespace

FontHandle DesignFont(int pixelSize) {
    LOGFONTW font{};
    // A negative height asks GDI for a character height in pixels, leaving out internal leading.
    font.lfHeight = -pixelSize;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, DesignFace(), LF_FACESIZE);
    return FontHandle(CreateFontIndirectW(&font));
}

int DesignTextHeight(int dpi) {
    return LayoutTextHeight(
        dpi, [](int pixelSize) { return TextHeight(DesignFont(pixelSize).get()); },
        DesignSizeHeight::Nominal);
}
