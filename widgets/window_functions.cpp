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
#include <tuple>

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
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t AtomAnswer(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

PropertyReply PropertyAnswer(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    return PropertyReply(xcb_get_property_reply(connection, cookie, nullptr));
}

// The hints as Qt set them, so that its choice of decorations stays.
MotifHints CurrentHints(const PropertyReply& reply) {
    MotifHints hints{};
    if (reply && reply->format == 32 && reply->value_len == hints.size()) {
        const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        std::copy(words, words + hints.size(), hints.begin());
    }
    return hints;
}

xcb_window_t WindowIn(const PropertyReply& reply) {
    if (!reply || reply->format != 32 || reply->value_len != 1) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

std::string TextIn(const PropertyReply& reply) {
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
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Each step sends all its questions before it waits, so the window waits for the X server
    // once per step, not once per question.
    const xcb_intern_atom_cookie_t askCheck = AskAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_intern_atom_cookie_t askName = AskAtom(connection, "_NET_WM_NAME");
    const xcb_intern_atom_cookie_t askUtf8 = AskAtom(connection, "UTF8_STRING");
    const xcb_intern_atom_cookie_t askMotif = AskAtom(connection, "_MOTIF_WM_HINTS");
    const xcb_atom_t check = AtomAnswer(connection, askCheck);
    const xcb_atom_t name = AtomAnswer(connection, askName);
    const xcb_atom_t utf8 = AtomAnswer(connection, askUtf8);
    const xcb_atom_t motif = AtomAnswer(connection, askMotif);
    if (motif == xcb_atom_t{XCB_ATOM_NONE}) return;

    const xcb_get_property_cookie_t askManager =
        xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_property_cookie_t askHints =
        xcb_get_property(connection, 0, id, motif, motif, 0, std::tuple_size_v<MotifHints>);
    const xcb_window_t manager = WindowIn(PropertyAnswer(connection, askManager));
    MotifHints hints = CurrentHints(PropertyAnswer(connection, askHints));

    // Openbox offers maximise only together with resize; a window that can be maximised
    // matters more than a Resize item that changes nothing.
    if (manager != XCB_WINDOW_NONE &&
        TextIn(PropertyAnswer(connection, xcb_get_property(connection, 0, manager, name, utf8, 0,
                                                           64))) == "Openbox") {
        return;
    }
    hints[0] |= kFunctionsGiven;
    hints[1] = kFunctionMove | kFunctionMinimize | kFunctionMaximize | kFunctionClose;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, hints.size(),
                        hints.data());
    xcb_flush(connection);
}
