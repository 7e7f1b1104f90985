// The application's hidden window, which owns every window of ours and holds the taskbar
// button, and its tooltips, which every form adds its controls to. The application object sets
// them; the windows only need to know them.
#pragma once

#include <windows.h>

class HintWindow;

void SetApplicationWindow(HWND window, HintWindow* hints);
HWND ApplicationWindow();
// Null without an application object.
HintWindow* ApplicationHints();
