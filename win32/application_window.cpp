/*
 * Process-wide pointers that SetApplicationWindow sets together and the two getters read.
 */
#include "win32/application_window.h"

namespace {
HWND applicationWindow = nullptr;
HintWindow* applicationHints = nullptr;
}  // namespace

void SetApplicationWindow(HWND window, HintWindow* hints) {
    applicationWindow = window;
    applicationHints = hints;
}

HWND ApplicationWindow() { return applicationWindow; }

HintWindow* ApplicationHints() { return applicationHints; }
