// The application's hidden window, which owns every window of ours and holds the taskbar
// button. The application object sets it; the windows only need to know it.
#pragma once

#include <windows.h>

void SetApplicationWindow(HWND window);
HWND ApplicationWindow();
