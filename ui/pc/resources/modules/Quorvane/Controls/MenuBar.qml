import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import QtQuick.Window 2.15 as QQW

// A window's menu bar over a menu model: one entry per visible top-level item, each opening a
// drop-down of its sub-menu. Alt on its own moves the keyboard into the bar (altPressed);
// Left and Right pick an entry, Down, Return or Space open it, Escape leaves. The view's key
// events have to reach the bar (Keys.forwardTo on the view's root) for Alt to work while the
// focus is elsewhere. The window frame gives it the view's windowContext: an entry shows only
// when its visibilityContext shares a bit with it, and an entry's shortcut works (and is shown)
// only when the entry's own windowContext does, so that a conversation's menu listed in
// another window keeps its keys to its own window. Shortcuts act while their drop-down is open.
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
    function displayText(text, underline) {
        var out = ""
        var marked = false
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i)
            if (c === "&" && i + 1 < text.length) {
                c = text.charAt(++i)
                if (c !== "&" && !marked && underline) {
                    marked = true
                    out += "<u>" + escaped(c) + "</u>"
                    continue
                }
            } else if (c === "&") {
                continue
            }
            out += underline ? escaped(c) : c
        }
        return out
    }
    function escaped(c) {
        return c === "<" ? "&lt;" : c === ">" ? "&gt;" : c === "&" ? "&amp;" : c
    }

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
        var lost = !current || current === QQW.Window.contentItem || bar.activeFocus || dropDown.activeFocus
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
            dropDown.close()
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
        dropDown.close()
        dropDown.switching = false
        dropDown.menuModel = entry.item.menuModel
        dropDown.parent = entry
        dropDown.x = 0
        dropDown.y = entry.height
        dropDown.open()
        if (keyboardActive)
            highlightFirstItem()
    }
    function highlightFirstItem() {
        for (var i = 0; i < dropDown.count; ++i) {
            var item = dropDown.itemAt(i)
            if (item && item.enabled) {
                dropDown.currentIndex = i
                return
            }
        }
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

    onAltPressedChanged: if (!altPressed && keyboardActive) leave()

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
                    onClicked: {
                        if (dropDown.opened && bar.currentIndex === index)
                            dropDown.close()
                        else
                            bar.open(index)
                    }
                    // With a drop-down open, moving over another entry opens that one.
                    onEntered: if (dropDown.opened && bar.currentIndex !== index) bar.open(index)
                }
            }
        }
    }

    Component {
        id: subMenuComponent
        MenuBarDropDown { menuBar: bar }
    }

    Component {
        id: entryComponent
        QQC2.MenuItem {
            id: menuEntry

            property var item: null
            property bool topLevel: false
            readonly property bool separator: item ? item.separator : false

            objectName: item && !separator ? "menuBarItem_" + item.itemId : "menuBarSeparator"
            // The pointer highlights the entry under it, whatever the platform's hover hint.
            hoverEnabled: true
            text: item && !separator ? bar.displayText(item.text, false) : ""
            // Hidden entries are disabled too, so the arrow keys skip them.
            enabled: bar.usableItem(item)
            visible: bar.shown(item)
            height: visible ? (separator ? 9 : implicitHeight) : 0
            checkable: item ? item.checkable : false
            checked: item ? item.checked : false

            contentItem: Item {
                id: entryContent
                implicitWidth: name.implicitWidth + 24 + shortcut.implicitWidth
                implicitHeight: name.implicitHeight
                visible: !menuEntry.separator
                Text {
                    id: name
                    objectName: "entryText"
                    anchors.left: entryContent.left
                    anchors.leftMargin: menuEntry.checkable ? menuEntry.indicator.width + 4 : 0
                    anchors.verticalCenter: entryContent.verticalCenter
                    font: metrics.font
                    color: menuEntry.enabled ? menuEntry.palette.windowText : menuEntry.palette.mid
                    textFormat: bar.altPressed ? Text.StyledText : Text.PlainText
                    text: menuEntry.item && !menuEntry.separator ? bar.displayText(menuEntry.item.text, bar.altPressed) : ""
                }
                Text {
                    id: shortcut
                    objectName: "shortcutText"
                    anchors.right: entryContent.right
                    anchors.verticalCenter: entryContent.verticalCenter
                    font: metrics.font
                    color: name.color
                    text: bar.shortcutOf(menuEntry.item)
                }
            }

            Rectangle {
                visible: menuEntry.separator
                anchors.verticalCenter: menuEntry.verticalCenter
                x: 4
                width: menuEntry.width - 8
                height: 1
                color: menuEntry.palette.mid
            }

            onTriggered: {
                // The control toggles itself; the item's own state decides.
                checked = Qt.binding(function() { return menuEntry.item ? menuEntry.item.checked : false })
                bar.trigger(item)
            }
            onHighlightedChanged: if (highlighted) rootWindow.notifyAccessibility(menuEntry)
            // The entry's key, while its drop-down is shown; the window's own keys stay
            // with the window otherwise.
            Shortcut {
                sequence: bar.shortcutOf(menuEntry.item)
                enabled: dropDown.opened && sequence !== "" && bar.usableItem(menuEntry.item)
                onActivated: bar.trigger(menuEntry.item)
            }
            // In a sub-menu Left goes back to the parent level, which the menu itself does.
            Keys.onLeftPressed: {
                if (topLevel)
                    bar.move(-1, true)
                else
                    event.accepted = false
            }
            Keys.onRightPressed: bar.move(1, true)
        }
    }

    // Adds the control for one entry of a drop-down level: a sub-menu for an entry with a
    // menu of its own, a plain entry otherwise.
    function addEntry(menu, index, holder) {
        var item = holder.item
        if (item && item.menuModel && !item.separator) {
            var sub = subMenuComponent.createObject(menu, { menuModel: item.menuModel })
            sub.title = Qt.binding(function() { return bar.displayText(item.text, false) })
            holder.control = sub
            holder.subMenu = true
            menu.insertMenu(index, sub)
            var opener = menu.itemAt(index)
            if (opener) {
                opener.objectName = "menuBarSubMenu_" + item.itemId
                // Resting the pointer on the entry opens its sub-menu, as desktop menus do.
                opener.hoverEnabled = true
                opener.visible = Qt.binding(function() { return bar.shown(item) })
                opener.enabled = Qt.binding(function() { return bar.usableItem(item) })
                opener.height = Qt.binding(function() { return opener.visible ? opener.implicitHeight : 0 })
            }
            return
        }
        var entry = entryComponent.createObject(menu.contentItem, { item: item, topLevel: menu.topLevel })
        holder.control = entry
        menu.insertItem(index, entry)
    }
    function removeEntry(menu, holder) {
        var control = holder.control
        holder.control = null
        if (!control)
            return
        if (holder.subMenu)
            menu.removeMenu(control)
        else
            menu.removeItem(control)
        control.destroy()
    }

    MenuBarDropDown {
        id: dropDown
        objectName: "menuBarDropDown"
        menuBar: bar
        topLevel: true

        // Closed only to be reopened under another entry.
        property bool switching: false

        onClosed: {
            if (switching)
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
}
