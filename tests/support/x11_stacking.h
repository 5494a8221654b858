#pragma once
// Which window covers which, as the X server stacks them: top-level windows in the order the
// server keeps them, bottom first.

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace TestSupport {

// The window's place among the root window's children, bottom first; -1 when it has none
// there (not shown, or no X display).
inline int stackingPosition(const QWindow* window)
{
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return -1;
    // A connection of its own, after the program's requests have reached the server.
    QGuiApplication::sync();
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    int position = -1;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            const int count = xcb_query_tree_children_length(tree);
            for (int i = 0; i < count; ++i)
                if (children[i] == xcb_window_t(window->winId()))
                    position = i;
            std::free(tree);
        }
    }
    xcb_disconnect(connection);
    return position;
}

// Both are shown, and upper covers lower where they overlap.
inline bool stackedAbove(const QWindow* upper, const QWindow* lower)
{
    const int top = stackingPosition(upper);
    const int bottom = stackingPosition(lower);
    return top >= 0 && bottom >= 0 && top > bottom;
}

} // namespace TestSupport
