// The program's icon (app/win32/motvela.rc.in), null in a program without one.
#pragma once

#include <windows.h>

// The icon at `size` pixels, loaded once and shared.
HICON ProgramIcon(int size);
