// The density of a window's screen, and the frame the system draws round a client area there.
// The per-monitor calls came with Windows 10 1607 and are looked up at run time; where they are
// missing the program is aware of the system density only (the manifest asks so), and that
// density holds for every screen.
#pragma once

#include <windows.h>

// Pixels per inch of the screen `window` is on: 96, 120, 144 ...
int WindowDensity(HWND window);

// `client` grown by the frame and title bar of a window of `style` at `dpi`.
RECT FrameAround(RECT client, DWORD style, int dpi);

// Behaves as a system without the per-monitor calls does, while `hidden`; for the tests of that
// path on a system that has them.
void HidePerMonitorDensityCalls(bool hidden);
