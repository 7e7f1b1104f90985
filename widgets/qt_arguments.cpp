/*
 * Decides from environment variables and one trial X connection whether Qt gets the program name
 * alone or also "-platform xcb".
 */
#include "widgets/qt_arguments.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool WaylandSession() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return IsSet("WAYLAND_DISPLAY") || (type != nullptr && std::string_view(type) == "wayland");
}

bool XDisplayReachable() {
    // xcb_connect returns a connection object even on failure, so it is checked for an error and
    // always disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

}  // namespace

char** QtArguments(int& argc, char** argv) {
    // Any argument past the program name is dropped; with no arguments there is nothing to build
    // on.
    argc = std::min(argc, 1);
    if (argc == 0 || IsSet("QT_QPA_PLATFORM") || !WaylandSession() || !XDisplayReachable()) {
        return argv;
    }
    // Qt keeps the array for the application's lifetime.
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    static char* arguments[] = {argv[0], platformOption, xcb, nullptr};
    argc = 3;
    return arguments;
}
