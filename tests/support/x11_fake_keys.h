/*
 * Finds the keycodes of a key sequence in the server's own keyboard mapping and has the server's
 * XTEST extension press and release them. The constructor opens a separate connection and asks for
 * the extension; its answer decides whether click() does anything. click() first gathers all the
 * codes, then sends each press and release through fakeInput(), and last waits for the server with
 * roundTrip().
 */
#pragma once
// Key presses made by the X server itself (its XTEST extension), as a keyboard makes them:
// a key grabbed for the desktop reaches its grabber, whatever window has the focus.

#include <QKeySequence>
#include <QList>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdlib>
#include <cstring>

namespace TestSupport {

class X11FakeKeys
{
public:
    X11FakeKeys()
    {
        // xcb_connect gives an object to release even when connecting fails, so the destructor
        // disconnects in either case.
        m_Connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_Connection))
            return;
        // The request takes the name without its closing NUL, hence the size less one: 5 bytes.
        const char name[] = "XTEST";
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
            m_Connection, xcb_query_extension(m_Connection, sizeof(name) - 1, name), nullptr);
        m_Available = reply && reply->present;
        std::free(reply);
        m_Root = xcb_setup_roots_iterator(xcb_get_setup(m_Connection)).data->root;
    }
    ~X11FakeKeys() { xcb_disconnect(m_Connection); }
    X11FakeKeys(const X11FakeKeys&) = delete;
    X11FakeKeys& operator=(const X11FakeKeys&) = delete;

    bool isAvailable() const { return m_Available; }

    // Presses the modifiers, then the key, and lets all go in reverse order. The key is a
    // letter; the modifiers are Ctrl, Shift and Alt.
    bool click(const QKeySequence& keys)
    {
        // Only the first chord of the sequence is used; Ctrl+K, Ctrl+C would press Ctrl+K.
        const int combined = keys.isEmpty() ? 0 : keys[0];
        const int key = combined & ~int(Qt::KeyboardModifierMask);
        if (!m_Available || key < Qt::Key_A || key > Qt::Key_Z)
            return false;
        QList<xcb_keycode_t> codes;
        const struct { Qt::KeyboardModifier modifier; xcb_keysym_t keysym; } modifiers[] = {
            {Qt::ControlModifier, 0xffe3}, {Qt::ShiftModifier, 0xffe1}, {Qt::AltModifier, 0xffe9}};
        for (const auto& modifier : modifiers)
            if (combined & modifier.modifier)
                codes << keycodeOf(modifier.keysym);
        // Qt's letter keys count up from Key_A and the lower-case keysyms from 0x61, so Key_C
        // gives 0x63. Shift is pressed only if the sequence names it.
        codes << keycodeOf(xcb_keysym_t(0x61 + key - Qt::Key_A));
        // A key missing from the mapping has code 0. Stopping before the first press leaves no
        // modifier held down.
        if (codes.contains(0))
            return false;
        for (xcb_keycode_t code : codes)
            fakeInput(XCB_KEY_PRESS, code);
        for (int i = codes.size() - 1; i >= 0; --i)
            fakeInput(XCB_KEY_RELEASE, codes.at(i));
        // Requests wait in xcb's buffer; asking for a reply flushes them and returns once the
        // server has handled them.
        roundTrip();
        return true;
    }

private:
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_Connection, xcb_get_input_focus(m_Connection), nullptr)); }

    // The mapping is a flat table with keysyms_per_keycode entries for each keycode. With a lowest
    // keycode of 8 and 7 entries each, a match at index 213 is keycode 8 + 213 / 7 = 38.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_Connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            m_Connection, xcb_get_keyboard_mapping(m_Connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (!reply)
            return 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i)
            if (keysyms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        std::free(reply);
        return found;
    }

    // XTEST's FakeInput request, which libxcb's core headers do not carry.
    void fakeInput(uint8_t type, xcb_keycode_t code)
    {
        struct Request
        {
            uint8_t majorOpcode;
            uint8_t minorOpcode;
            uint16_t length;
            uint8_t type;
            uint8_t detail;
            uint8_t pad0[2];
            uint32_t time;
            xcb_window_t root;
            uint8_t pad1[8];
            int16_t rootX;
            int16_t rootY;
            uint8_t pad2[7];
            uint8_t deviceId;
        } request;
        static_assert(sizeof(Request) == 36, "XTEST FakeInput is 36 bytes");
        // The time stays zero, which means no delay. xcb fills in the opcodes and the length when
        // it sends.
        std::memset(&request, 0, sizeof(request));
        request.type = type;
        request.detail = code;
        request.root = m_Root;
        // Static, because xcb keeps the extension's identity in this object between calls.
        static xcb_extension_t extension = {"XTEST", 0};
        static const xcb_protocol_request_t protocol = {2, &extension, 2, 1};
        // xcb_send_request uses the two entries before the pointer it is given, so the data starts
        // at the third.
        struct iovec parts[4];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof(request);
        parts[3].iov_base = nullptr;
        parts[3].iov_len = -parts[2].iov_len & 3;
        xcb_send_request(m_Connection, 0, parts + 2, &protocol);
    }

    xcb_connection_t* m_Connection = nullptr;
    xcb_window_t m_Root = 0;
    bool m_Available = false;
};

} // namespace TestSupport
