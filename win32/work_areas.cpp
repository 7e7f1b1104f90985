/*
 * Collects each monitor's work area as left, top, width and height by enumerating every display
 * monitor; a monitor whose info cannot be read is skipped.
 */
#include "win32/work_areas.h"

#include <windows.h>

namespace {

BOOL CALLBACK NoteWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM workAreas) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& work = info.rcWork;
        reinterpret_cast<std::vector<ScreenRect>*>(workAreas)->push_back(
            {work.left, work.top, work.right - work.left, work.bottom - work.top});
    }
    // Returning TRUE keeps enumeration going past a monitor that failed.
    return TRUE;
}

}  // namespace

std::vector<ScreenRect> WorkAreas() {
    std::vector<ScreenRect> workAreas;
    EnumDisplayMonitors(nullptr, nullptr, NoteWorkArea, reinterpret_cast<LPARAM>(&workAreas));
    return workAreas;
}
