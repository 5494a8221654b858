/*
 * Grabs one key combination for the whole X11 display and emits activated() when it is pressed,
 * whichever window has the focus. setKeys first releases the old combination, opens the connection
 * on first use, and then turns the Qt key into a keysym, the keysym into a keycode and the
 * modifiers into an X mask. A socket notifier wakes the handler that reads key presses and
 * compares them with the current grab.
 */
#include "Services/GlobalHotKey.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Zelq {
namespace Services {

namespace {

// X keysyms of the keys a hot key may use: letters, digits and F1 to F35.
xcb_keysym_t keysymOf(int qtKey)
{
    // Each range is contiguous in both Qt and X, so an offset is enough: Key_C is 2 after Key_A
    // and gives 0x63, F5 gives 0xffbe + 4 = 0xffc2. Letters use the lowercase keysym, and 0 means
    // the key is not supported.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return xcb_keysym_t(0x61 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return xcb_keysym_t(0x30 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return xcb_keysym_t(0xffbe + (qtKey - Qt::Key_F1));
    return 0;
}

uint16_t modifierMaskOf(int modifiers)
{
    uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    // Alt is taken as Mod1 and Meta as Mod4, the usual assignment on X11. Other Qt modifiers, such
    // as the keypad flag, are ignored.
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Caps Lock and Num Lock do not change the combination.
const uint16_t kIgnoredMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Applied to the state of a key event, this removes the lock bits and mouse button bits, so Ctrl+K
// with Num Lock on still compares equal to plain Ctrl.
const uint16_t kComparedMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

// A connection of its own to the X server, so that the grab does not depend on the
// platform plug-in's internals; its events are read when its socket has data.
struct GlobalHotKey::X11
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    xcb_keycode_t keycode = 0;
    uint16_t modifiers = 0;

    ~X11()
    {
        // The notifier watches the connection's socket, so it has to go before the disconnect
        // closes that socket.
        notifier.reset();
        if (connection)
            xcb_disconnect(connection);
    }

    // Finds the lowest keycode that carries the keysym in any column, or 0 if there is none. The
    // reply is a flat table: with min_keycode 8 and 7 columns, index 30 covers entries 210 to 216
    // and stands for keycode 38.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perKeycode = reply->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && !found; ++code)
            for (int column = 0; column < perKeycode && !found; ++column)
                if (keysyms[code * perKeycode + column] == keysym)
                    found = xcb_keycode_t(setup->min_keycode + code);
        std::free(reply);
        return found;
    }

    void ungrab()
    {
        // Keycode 0 marks that nothing is grabbed; X keycodes start at 8, so it cannot be a real
        // key.
        if (!keycode)
            return;
        for (uint16_t ignored : kIgnoredMasks)
            xcb_ungrab_key(connection, keycode, root, modifiers | ignored);
        // xcb buffers requests, so without the flush the key could stay grabbed until something
        // else is sent.
        xcb_flush(connection);
        keycode = 0;
        modifiers = 0;
    }

    // X matches modifiers exactly, so the key is grabbed once for each combination of Caps Lock
    // and Num Lock. Each request is checked, because another client may already hold one of them.
    bool grab(xcb_keycode_t code, uint16_t mask)
    {
        bool refused = false;
        for (uint16_t ignored : kIgnoredMasks) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(
                connection, 1, root, mask | ignored, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
                refused = true;
                std::free(error);
            }
        }
        // Set even after a refusal, because ungrab() does nothing while the keycode is 0. It then
        // gives back the variants that did succeed, so the result is all or nothing.
        keycode = code;
        modifiers = mask;
        if (refused)
            ungrab();
        return !refused;
    }
};

GlobalHotKey::GlobalHotKey(QObject* parent) : QObject(parent) {}

GlobalHotKey::~GlobalHotKey()
{
    if (m_X11)
        m_X11->ungrab();
}

bool GlobalHotKey::isGrabbed() const { return m_X11 && m_X11->keycode != 0; }

// The old combination is released first, so after a false result no hot key is active. An empty
// sequence means that no hot key is wanted and counts as success.
bool GlobalHotKey::setKeys(const QKeySequence& keys)
{
    if (m_X11)
        m_X11->ungrab();
    if (keys.isEmpty())
        return true;
    // Only a program shown on an X11 display may grab there.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        KWO_LOG(3) << "Hot key not registered: the desktop offers no global key grab";
        return false;
    }
    if (!m_X11) {
        auto x11 = std::make_unique<X11>();
        int screenNumber = 0;
        x11->connection = xcb_connect(nullptr, &screenNumber);
        // xcb_connect returns an object even on failure, and it must still be disconnected, which
        // the X11 destructor does here. m_X11 stays null, so the next call tries again.
        if (xcb_connection_has_error(x11->connection)) {
            KWO_LOG(4) << "Hot key not registered: no connection to the X server";
            return false;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x11->connection));
        // Walks to the screen that the display name selected, since a key is grabbed on the root
        // window of one screen.
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        x11->root = screens.data->root;
        x11->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x11->connection),
                                                          QSocketNotifier::Read);
        // x11 is moved into m_X11 below, so the handler captures the raw connection, which stays
        // the same.
        xcb_connection_t* connection = x11->connection;
        connect(x11->notifier.get(), &QSocketNotifier::activated, this, [this, connection] {
            bool pressed = false;
            // One wake-up can bring several events, and xcb may already have read them from the
            // socket, so the queue is emptied each time. Several matching presses in one pass give
            // a single activated().
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The top bit only marks events sent by another client, so it is masked off before
                // comparing the type.
                if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
                    // Compared with the grab in force now, so a press still queued from a replaced
                    // combination is not reported.
                    pressed |= m_X11 && press->detail == m_X11->keycode
                               && (press->state & kComparedMask) == m_X11->modifiers;
                }
                std::free(event);
            }
            if (pressed)
                emit activated();
        });
        m_X11 = std::move(x11);
    }
    // Only the first combination of the sequence is used. Qt packs key and modifiers into one
    // number, so Ctrl+K is split into Key_K, which gives keysym 0x6b, and the Control modifier.
    const int combined = keys[0];
    const xcb_keysym_t keysym = keysymOf(combined & ~int(Qt::KeyboardModifierMask));
    const xcb_keycode_t keycode = keysym ? m_X11->keycodeOf(keysym) : 0;
    if (!keycode) {
        KWO_LOG(3) << "Hot key not registered: no such key on this keyboard: "
                   << keys.toString(QKeySequence::PortableText);
        return false;
    }
    if (!m_X11->grab(keycode, modifierMaskOf(combined & int(Qt::KeyboardModifierMask)))) {
        KWO_LOG(3) << "Hot key not registered: another program holds "
                   << keys.toString(QKeySequence::PortableText);
        return false;
    }
    return true;
}

} // namespace Services
} // namespace Zelq
