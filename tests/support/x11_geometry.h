#pragma once
// Where the X server has a window, and a move or resize of it as a window manager makes one when
// the user drags the window or its edge: both from a connection of their own, so what they see
// and do is the server's, not what the program believes.

#include <QGuiApplication>
#include <QRect>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace TestSupport {

// True on an X display, where these helpers apply; the offscreen platform has no server.
inline bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The window's rectangle in root coordinates as the server holds it; empty when the window has
// no native window or there is no X display.
inline QRect x11Geometry(const QWindow* window)
{
    if (!window || !window->handle() || !onX11())
        return QRect();
    // The program's own requests reach the server first.
    QGuiApplication::sync();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QRect rect;
    if (!xcb_connection_has_error(connection)) {
        const auto id = xcb_window_t(window->winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
        if (geometry && origin)
            rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(origin);
    }
    xcb_disconnect(connection);
    return rect;
}

// Moves and resizes the window on the server, as a window manager does at the end of the user's
// drag; the program learns of it only from the server's notice. False without an X display.
inline bool x11MoveResize(const QWindow* window, const QRect& rect)
{
    if (!window || !window->handle() || !onX11())
        return false;
    QGuiApplication::sync();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const uint32_t values[] = {uint32_t(rect.x()), uint32_t(rect.y()), uint32_t(rect.width()),
                                   uint32_t(rect.height())};
        const uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                              | XCB_CONFIG_WINDOW_HEIGHT;
        xcb_void_cookie_t cookie = xcb_configure_window_checked(connection, xcb_window_t(window->winId()), mask, values);
        xcb_generic_error_t* error = xcb_request_check(connection, cookie);
        const bool done = !error;
        std::free(error);
        xcb_disconnect(connection);
        return done;
    }
    xcb_disconnect(connection);
    return false;
}

} // namespace TestSupport
