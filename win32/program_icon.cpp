/*
 * Loads the executable's MAINICON resource as a shared square icon.
 */
#include "win32/program_icon.h"

HICON ProgramIcon(int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR | LR_SHARED));
}
