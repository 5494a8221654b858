import QtQuick 2.15
import QtQml 2.15
import QtQuick.Window 2.15 as QQW
import Quorvane 2.0

// A window's menu bar over a menu model: one entry per visible top-level item, each opening a
// drop-down of its sub-menu. Alt on its own moves the keyboard into the bar (altPressed);
// Left and Right pick an entry, Down, Return or Space open it, Escape leaves. The view's key
// events have to reach the bar (Keys.forwardTo on the view's root) for Alt to work while the
// focus is elsewhere. The window frame gives it the view's windowContext: an entry shows only
// when its visibilityContext shares a bit with it, and an entry's shortcut works (and is shown)
// only when the entry's own windowContext does, so that a conversation's menu listed in
// another window keeps its keys to its own window. The shortcuts work whenever the window is
// active and their entry can be chosen, its menu open or not; Alt with an entry's marked letter
// opens that entry.
FocusScope {
    id: bar

    property var menuModel: null
    property int windowContext: 0
    // Alt is held or the keyboard is in the bar; the window frame clears it on focus loss.
    property bool altPressed: false
    // The entry that is highlighted or open; -1 for none.
    property int currentIndex: -1
    readonly property bool menuOpen: dropDown.opened
    // The keyboard is in the bar (entered with Alt).
    property bool keyboardActive: false
    property bool altAlone: false
    // The item that had the focus before the bar took it; it gets it back on leaving.
    property Item focusBefore: null

    implicitWidth: entries.implicitWidth
    implicitHeight: metrics.height + 6

    Accessible.role: Accessible.MenuBar

    // "&&" is a literal ampersand; the first single "&" marks the mnemonic, underlined while
    // Alt counts.
    function displayText(text, underline) { return dropDown.displayText(text, underline) }

    // Shown in this window: the item's own visibility and the window masks.
    function shown(item) {
        return item ? item.visible && (item.visibilityContext & windowContext) !== 0 : false
    }
    function usableItem(item) {
        return item ? shown(item) && item.enabled && !item.separator : false
    }
    // The item's key sequence in this window; empty when it belongs to another window.
    function shortcutOf(item) {
        return item && (item.windowContext & windowContext) !== 0 ? item.shortcutText : ""
    }
    // What the drop-downs ask of the bar.
    readonly property bool cascades: true
    readonly property bool windowActive: QQW.Window.active
    readonly property Item windowContent: QQW.Window.contentItem
    readonly property var ownerWindow: QQW.Window.window
    function entryText(item) { return displayText(item.text, false) }
    function step(direction) {
        move(direction, true)
        return true
    }

    function entryAt(index) { return repeater.itemAt(index) }
    function usable(index) {
        var entry = entryAt(index)
        return entry !== null && entry.visible && entry.enabled
    }
    // The next usable entry from `from` in direction step, wrapping; -1 when there is none.
    function nextUsable(from, step) {
        var count = repeater.count
        for (var n = 1; n <= count; ++n) {
            var index = ((from + step * n) % count + count) % count
            if (usable(index))
                return index
        }
        return -1
    }

    function rememberFocus() {
        if (!keyboardActive && !dropDown.opened)
            focusBefore = QQW.Window.activeFocusItem
    }
    function restoreFocus() {
        var current = QQW.Window.activeFocusItem
        var lost = !current || current === QQW.Window.contentItem || bar.activeFocus
        // The bar lets go first: a focus scope given the focus back would hand it to the bar.
        if (lost)
            bar.focus = false
        if (focusBefore && lost)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }

    function enter() {
        rememberFocus()
        keyboardActive = true
        altPressed = true
        currentIndex = nextUsable(-1, 1)
        bar.forceActiveFocus()
    }
    function leave() {
        keyboardActive = false
        altPressed = false
        altAlone = false
        if (dropDown.opened)
            dropDown.visible = false
        currentIndex = -1
        restoreFocus()
    }

    function open(index) {
        if (!usable(index))
            return
        rememberFocus()
        var entry = entryAt(index)
        currentIndex = index
        dropDown.switching = dropDown.opened
        dropDown.visible = false
        dropDown.switching = false
        dropDown.menuModel = entry.item.menuModel
        dropDown.openBelow(entry)
        // The drop-down never takes the keyboard: the bar passes keys on to it.
        bar.forceActiveFocus()
        if (keyboardActive)
            dropDown.highlightFirst()
    }
    function move(step, openIt) {
        var index = nextUsable(currentIndex, step)
        if (index < 0)
            return
        if (openIt)
            open(index)
        else
            currentIndex = index
    }

    // The item acts on a later turn of the event loop, after the menu has closed: what it
    // does may delete this view.
    function trigger(item) {
        if (!usableItem(item))
            return
        leave()
        item.deferredTrigger()
    }

    // Alt with the entry's marked letter: the entry opens with the keyboard in the menu, and
    // letting go of Alt keeps it open.
    function openByMnemonic(index) {
        if (!usable(index))
            return
        if (!keyboardActive)
            enter()
        altAlone = false
        open(index)
    }

    onAltPressedChanged: if (!altPressed && keyboardActive) leave()

    // One window shortcut per key sequence of the menus; the entry it chooses is looked up when
    // the key is pressed.
    MenuShortcuts {
        id: menuShortcuts
        menuModel: bar.menuModel
        windowContext: bar.windowContext
    }
    Instantiator {
        model: menuShortcuts
        delegate: Shortcut {
            sequence: model.sequence
            enabled: model.usable
            context: Qt.WindowShortcut
            onActivated: bar.trigger(menuShortcuts.itemFor(sequence))
        }
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Alt) {
            if (!event.isAutoRepeat && !altPressed) {
                altPressed = true
                altAlone = true
            } else if (!event.isAutoRepeat && keyboardActive) {
                altAlone = true
            }
            event.accepted = true
            return
        }
        altAlone = false
        if (dropDown.opened) {
            event.accepted = dropDown.innermost().handleKey(event)
            return
        }
        if (!keyboardActive)
            return
        switch (event.key) {
        case Qt.Key_Left: move(-1, false); break
        case Qt.Key_Right: move(1, false); break
        case Qt.Key_Down:
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space: open(currentIndex); break
        case Qt.Key_Escape: leave(); break
        default: return
        }
        event.accepted = true
    }
    Keys.onReleased: {
        if (event.key !== Qt.Key_Alt || event.isAutoRepeat)
            return
        event.accepted = true
        if (!altAlone) {
            if (!keyboardActive)
                altPressed = false
            return
        }
        altAlone = false
        if (keyboardActive)
            leave()
        else
            enter()
    }

    FontMetrics {
        id: metrics
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 13
    }

    Rectangle {
        anchors.fill: parent
        color: newZulkStyle.getColor("ContentBackground")
    }

    Row {
        id: entries
        height: parent.height

        Repeater {
            id: repeater
            model: bar.menuModel
            delegate: Rectangle {
                id: entry

                readonly property var item: model.menuItem
                readonly property bool current: bar.currentIndex === index
                readonly property string text: item ? bar.displayText(item.text, false) : ""

                objectName: "menuBarEntry_" + index
                visible: bar.shown(item)
                enabled: item ? item.enabled : false
                width: label.implicitWidth + 16
                height: entries.height
                color: newZulkStyle.getColor(current || mouse.containsMouse ? "ListHoverBackground" : "ContentBackground")
                Accessible.role: Accessible.MenuItem
                Accessible.name: text

                Shortcut {
                    readonly property string letter: entry.item ? dropDown.mnemonicOf(entry.item.text) : ""
                    sequence: letter !== "" ? "Alt+" + letter.toUpperCase() : ""
                    enabled: letter !== "" && entry.visible && entry.enabled
                    context: Qt.WindowShortcut
                    onActivated: bar.openByMnemonic(index)
                }

                Text {
                    id: label
                    anchors.centerIn: parent
                    font: metrics.font
                    color: newZulkStyle.getColor(entry.enabled ? "PrimaryContentText" : "DisabledText")
                    textFormat: bar.altPressed ? Text.StyledText : Text.PlainText
                    text: entry.item ? bar.displayText(entry.item.text, bar.altPressed) : ""
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    // A click on the entry whose drop-down was open closes it, unless the
                    // pointer coming in for the click is what opened it.
                    property bool openedByHover: false
                    property bool wasOpen: false
                    onPressed: wasOpen = dropDown.opened && bar.currentIndex === index && !openedByHover
                    onClicked: {
                        openedByHover = false
                        if (wasOpen)
                            dropDown.visible = false
                        else if (!dropDown.opened || bar.currentIndex !== index)
                            bar.open(index)
                    }
                    // With a drop-down open, moving over another entry opens that one.
                    onEntered: {
                        if (dropDown.opened && bar.currentIndex !== index) {
                            bar.open(index)
                            openedByHover = true
                        }
                    }
                    onExited: openedByHover = false
                }
            }
        }
    }

    MenuBarDropDown {
        id: dropDown
        objectName: "menuBarDropDown"
        menuBar: bar
        topLevel: true

        // Closed only to be reopened under another entry.
        property bool switching: false

        onOpenedChanged: {
            if (opened || switching)
                return
            if (bar.keyboardActive) {
                // Escape: back to the highlighted entry.
                bar.forceActiveFocus()
                return
            }
            bar.currentIndex = -1
            bar.restoreFocus()
        }
    }

    // The drop-downs lie in windows of their own: a press anywhere else in this window, or
    // the window losing the keyboard, closes them. A press on the bar is the bar's own.
    OutsideItemPressArea {
        parent: bar.windowContent
        anchors.fill: parent
        visible: dropDown.opened
        item: entries
        onPressOutsideItem: if (dropDown.opened) bar.leave()
        onWindowDeactivated: if (dropDown.opened) bar.leave()
    }
    // Drop-downs close with their window when it hides or is minimised.
    Connections {
        target: dropDown.opened ? bar.ownerWindow : null
        function onVisibilityChanged(visibility) {
            if (visibility === QQW.Window.Hidden || visibility === QQW.Window.Minimized)
                bar.leave()
        }
    }
}
