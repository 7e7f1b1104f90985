// The command line Qt is started with.
#pragma once

// The program takes no command line, and Qt's own options (-reverse, -qwindowtitle, -style...)
// must not change the window either: Qt sees the program name alone, and sets `argc` to match.
// One option is ours: "-platform xcb" where a Wayland session also offers a reachable X display
// (XWayland) and the user has chosen no platform (QT_QPA_PLATFORM empty). Under Wayland a window
// can neither be placed nor tell its place, so the window would never come back where the user
// left it; under X11 it does. With Wayland alone Qt makes its own choice.
char** QtArguments(int& argc, char** argv);
