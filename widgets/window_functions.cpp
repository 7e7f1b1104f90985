#include "widgets/window_functions.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The Motif hints are five 32-bit words: flags, functions, decorations, input mode, status.
using MotifHints = std::array<std::uint32_t, 5>;
constexpr std::uint32_t kFunctionsGiven = 1U << 0;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionMinimize = 1U << 3;
constexpr std::uint32_t kFunctionMaximize = 1U << 4;
constexpr std::uint32_t kFunctionClose = 1U << 5;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The hints as Qt set them, so that its choice of decorations stays.
MotifHints CurrentHints(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
    MotifHints hints{};
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, atom, 0, hints.size()), nullptr));
    if (reply && reply->format == 32 && reply->value_len == hints.size()) {
        const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        std::copy(words, words + hints.size(), hints.begin());
    }
    return hints;
}

xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || reply->value_len != 1) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_window_t check =
        WindowProperty(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"));
    if (check == XCB_WINDOW_NONE) return {};
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, check, name, Atom(connection, "UTF8_STRING"), 0, 64),
        nullptr));
    if (!reply) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

}  // namespace

void OfferNoResize(QWidget& window) {
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // Openbox offers maximise only together with resize; a window that can be maximised
    // matters more than a Resize item that changes nothing.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (WindowManagerName(connection, root) == "Openbox") return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    if (atom == xcb_atom_t{XCB_ATOM_NONE}) return;
    MotifHints hints = CurrentHints(connection, id, atom);
    hints[0] |= kFunctionsGiven;
    hints[1] = kFunctionMove | kFunctionMinimize | kFunctionMaximize | kFunctionClose;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
}
