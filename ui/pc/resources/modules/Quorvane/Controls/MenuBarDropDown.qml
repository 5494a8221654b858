import QtQuick 2.15
import QtQuick.Window 2.15 as QQW
import Quorvane 2.0

// One level of a menu in a popup window of its own, so that it lies inside the screen and
// beside its parent whatever the size of the window it belongs to: as wide as its widest entry,
// as high as its entries, scrolling only when the screen is lower than they are. The host (the
// menu bar or a window's context menu) decides which entries show, their texts and what a
// chosen entry does. The popup never takes the keyboard: the host passes key presses to
// handleKey of the innermost open level, and closes the menu on a press outside it.
QQW.Window {
    id: menu

    // Offers entryText(item), shown(item), usableItem(item), shortcutOf(item), trigger(item),
    // step(direction), altPressed, cascades, menuOpen and windowActive.
    property QtObject menuBar: null
    property var menuModel: null
    // The bar's drop-down or a context menu, not a sub-menu.
    property bool topLevel: false
    // The level this one cascades from.
    property var parentMenu: null
    property var openSubMenu: null
    property int currentIndex: -1
    readonly property bool opened: visible
    readonly property int count: repeater.count

    // What the menu opens from, in screen coordinates; a sub-menu opens beside it, others
    // below it (a point for a context menu).
    property rect anchorRect: Qt.rect(0, 0, 0, 0)
    property bool beside: false
    property bool openedLeft: false

    readonly property int padding: 4
    readonly property real entriesHeight: {
        var total = 0
        for (var i = 0; i < repeater.count; ++i) {
            var entry = repeater.itemAt(i)
            if (entry && entry.visible)
                total += entry.height
        }
        return total
    }
    // As wide as the widest shown entry, so a long text never runs into its shortcut.
    readonly property real entriesWidth: {
        var widest = 200
        for (var i = 0; i < repeater.count; ++i) {
            var entry = repeater.itemAt(i)
            if (entry && entry.visible)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    flags: Qt.Popup | Qt.FramelessWindowHint
    color: colours.base
    width: entriesWidth + 2
    height: 2 * padding + 2

    function itemAt(index) { return repeater.itemAt(index) }
    function innermost() { return openSubMenu && openSubMenu.opened ? openSubMenu.innermost() : menu }
    function topMenu() { return parentMenu ? parentMenu.topMenu() : menu }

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
    // The marked letter of a text, lower case; empty when it has none.
    function mnemonicOf(text) {
        for (var i = 0; i + 1 < text.length; ++i) {
            if (text.charAt(i) !== "&")
                continue
            var c = text.charAt(i + 1)
            if (c !== "&")
                return c.toLowerCase()
            ++i
        }
        return ""
    }
    function escaped(c) {
        return c === "<" ? "&lt;" : c === ">" ? "&gt;" : c === "&" ? "&amp;" : c
    }

    function openBelow(item) {
        var at = item.mapToGlobal(0, 0)
        openFrom(Qt.rect(at.x, at.y, item.width, item.height), false)
    }
    function openAt(point) { openFrom(Qt.rect(point.x, point.y, 0, 0), false) }
    function openBeside(entry) {
        var at = entry.mapToGlobal(0, 0)
        openFrom(Qt.rect(parentMenu.x, at.y - padding - 1, parentMenu.width, entry.height), true)
    }
    function openFrom(rect, besideIt) {
        anchorRect = rect
        beside = besideIt
        currentIndex = -1
        list.contentY = -list.topMargin
        place()
        visible = true
        // Above its window however often that was raised since the menu was made: a shown
        // window keeps its place in the stack.
        raise()
    }

    // Inside the available part of the screen: a sub-menu to the right of its parent, to the
    // left where the screen ends; others below what they open from, above it where there is
    // no room below; shifted in to fit, and only as high as the screen.
    function place() {
        var a = anchorRect
        var screen = QmlHelper.availableScreenGeometry(Qt.point(a.x + a.width / 2, a.y + a.height / 2))
        var h = Math.min(entriesHeight + 2 * padding + 2, screen.height)
        var w = Math.min(width, screen.width)
        var px, py
        if (beside) {
            // A cascade that had to turn left goes on leftwards.
            openedLeft = parentMenu.openedLeft ? a.x - w >= screen.x : a.x + a.width + w > screen.x + screen.width
            px = openedLeft ? a.x - w : a.x + a.width
            py = a.y
        } else {
            px = a.x
            if (px + w > screen.x + screen.width)
                px = a.x + a.width - w
            py = a.y + a.height
            if (py + h > screen.y + screen.height && a.y - h >= screen.y)
                py = a.y - h
        }
        px = Math.max(screen.x, Math.min(px, screen.x + screen.width - w))
        py = Math.max(screen.y, Math.min(py, screen.y + screen.height - h))
        height = h
        x = px
        y = py
    }
    onEntriesHeightChanged: if (visible) place()
    onEntriesWidthChanged: if (visible) place()

    function usable(index) {
        var entry = repeater.itemAt(index)
        return entry !== null && entry.visible && entry.enabled && !entry.separator
    }
    function move(step) {
        var count = repeater.count
        var from = currentIndex < 0 && step < 0 ? count : currentIndex
        for (var n = 1; n <= count; ++n) {
            var index = ((from + step * n) % count + count) % count
            if (usable(index)) {
                currentIndex = index
                showEntry(repeater.itemAt(index))
                return
            }
        }
    }
    function highlightFirst() {
        currentIndex = -1
        move(1)
    }
    // Keeps the entry the keyboard reached in sight.
    function showEntry(entry) {
        if (entry.y < list.contentY)
            list.contentY = entry.y
        else if (entry.y + entry.height > list.contentY + list.height)
            list.contentY = entry.y + entry.height - list.height
    }

    function openSub(entry, byKeyboard) {
        if (openSubMenu && openSubMenu !== entry.subMenu)
            closeSub()
        currentIndex = entry.index
        if (!entry.subMenu.opened)
            entry.subMenu.openBeside(entry)
        openSubMenu = entry.subMenu
        if (byKeyboard)
            openSubMenu.highlightFirst()
    }
    function closeSub() {
        if (openSubMenu)
            openSubMenu.visible = false
        openSubMenu = null
    }
    function activate(entry, byKeyboard) {
        if (!entry || !entry.visible || !entry.enabled || entry.separator)
            return
        if (entry.subMenu)
            openSub(entry, byKeyboard)
        else
            menuBar.trigger(entry.item)
    }

    // Keys the host passes on while this is the innermost open level; true when used.
    function handleKey(event) {
        var entry = repeater.itemAt(currentIndex)
        switch (event.key) {
        case Qt.Key_Up: move(-1); return true
        case Qt.Key_Down: move(1); return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space: activate(entry, true); return true
        case Qt.Key_Right:
            if (entry && entry.subMenu && entry.enabled) {
                openSub(entry, true)
                return true
            }
            return menuBar.step(1)
        case Qt.Key_Left:
            if (!topLevel) {
                visible = false
                return true
            }
            return menuBar.step(-1)
        case Qt.Key_Escape: visible = false; return true
        }
        return chooseByMnemonic(event.text)
    }
    // The entry whose marked letter was typed, as desktop menus do.
    function chooseByMnemonic(typed) {
        if (typed.length !== 1)
            return false
        var wanted = typed.toLowerCase()
        for (var i = 0; i < repeater.count; ++i) {
            var entry = repeater.itemAt(i)
            if (usable(i) && mnemonicOf(entry.item ? entry.item.text : "") === wanted) {
                currentIndex = i
                activate(entry, true)
                return true
            }
        }
        return false
    }

    // Resting the pointer on an entry opens its sub-menu, or closes the one open, as desktop
    // menus do.
    function rest() {
        var entry = repeater.itemAt(currentIndex)
        if (!entry || !entry.hovered)
            return
        if (entry.subMenu && entry.enabled)
            openSub(entry, false)
        else
            closeSub()
    }
    Timer {
        id: restTimer
        interval: 225
        onTriggered: menu.rest()
    }

    // A sub-menu is made once its parent shows, as a level being made cannot make another.
    function syncSubMenu(entry) {
        if (entry.opensMenu && !entry.subMenu && visible) {
            var component = Qt.createComponent("MenuBarDropDown.qml")
            var sub = component.createObject(entry, { menuBar: menu.menuBar, parentMenu: menu,
                                                      transientParent: menu.transientParent })
            sub.menuModel = Qt.binding(function() { return entry.item ? entry.item.menuModel : null })
            entry.subMenu = sub
        } else if (!entry.opensMenu && entry.subMenu) {
            var old = entry.subMenu
            if (openSubMenu === old)
                closeSub()
            entry.subMenu = null
            old.destroy()
        }
    }

    onVisibleChanged: {
        if (visible) {
            for (var i = 0; i < repeater.count; ++i) {
                var entry = repeater.itemAt(i)
                if (entry)
                    syncSubMenu(entry)
            }
            return
        }
        restTimer.stop()
        closeSub()
        currentIndex = -1
        if (parentMenu && parentMenu.openSubMenu === menu)
            parentMenu.openSubMenu = null
    }

    // The keyboard stays with the window the menu belongs to: a platform that gives a shown
    // popup the focus (the offscreen one does) has it handed back, and keys that come here
    // meanwhile work the same.
    Item {
        focus: true
        onActiveFocusChanged: if (activeFocus && menu.transientParent) menu.transientParent.requestActivate()
        Keys.onPressed: event.accepted = menu.topMenu().innermost().handleKey(event)
    }

    SystemPalette {
        id: colours
        colorGroup: SystemPalette.Active
    }
    FontMetrics {
        id: metrics
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 13
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: colours.mid
        border.width: 1
        z: 1
    }

    Flickable {
        id: list
        objectName: "menuEntries"
        anchors.fill: parent
        anchors.margins: 1
        topMargin: menu.padding
        bottomMargin: menu.padding
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight + topMargin + bottomMargin > height
        Accessible.role: Accessible.PopupMenu

        // Entries that hide while the menu is scrolled to its end shorten it: the list comes
        // back within its entries rather than showing blank space below the last one.
        onContentHeightChanged: if (!moving) returnToBounds()
        onMovementEnded: returnToBounds()

        Column {
            id: column
            width: list.width

            Repeater {
                id: repeater
                model: menu.menuModel
                delegate: Rectangle {
                    id: entry

                    readonly property var item: model.menuItem
                    readonly property int index: model.index
                    readonly property bool separator: item ? item.separator : false
                    readonly property bool opensMenu: !!item && !separator && !!item.menuModel && menu.menuBar.cascades
                    property QtObject subMenu: null
                    readonly property string text: item && !separator ? menu.menuBar.entryText(item) : ""
                    readonly property bool checkable: item ? item.checkable : false
                    readonly property bool checked: item ? item.checked : false
                    readonly property bool highlighted: menu.currentIndex === index && !separator
                    readonly property alias hovered: pointer.containsMouse

                    objectName: separator ? "menuBarSeparator"
                                          : item ? (opensMenu ? "menuBarSubMenu_" : "menuBarItem_") + item.itemId : ""
                    // Hidden entries are disabled too, so the arrow keys skip them.
                    visible: menu.menuBar.shown(item)
                    enabled: menu.menuBar.usableItem(item)
                    width: column.width
                    height: separator ? 9 : name.implicitHeight + 10
                    implicitWidth: 30 + name.implicitWidth + 24 + shortcut.implicitWidth + 20
                    color: highlighted && enabled ? colours.highlight : "transparent"

                    Accessible.role: Accessible.MenuItem
                    Accessible.name: text
                    Accessible.checkable: checkable
                    Accessible.checked: checked
                    Accessible.onPressAction: menu.activate(entry, false)

                    onOpensMenuChanged: menu.syncSubMenu(entry)
                    onHighlightedChanged: if (highlighted) rootWindow.notifyAccessibility(entry)

                    Text {
                        id: check
                        visible: entry.checkable && entry.checked
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        font: metrics.font
                        color: name.color
                        text: "\u2713"
                    }
                    Text {
                        id: name
                        objectName: "entryText"
                        visible: !entry.separator
                        x: 30
                        anchors.verticalCenter: parent.verticalCenter
                        font: metrics.font
                        color: !entry.enabled ? colours.mid : entry.highlighted ? colours.highlightedText : colours.windowText
                        textFormat: menu.menuBar.altPressed ? Text.StyledText : Text.PlainText
                        text: entry.item && !entry.separator ? menu.displayText(entry.item.text, menu.menuBar.altPressed) : ""
                    }
                    Text {
                        id: shortcut
                        objectName: "shortcutText"
                        visible: !entry.separator
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        font: metrics.font
                        color: name.color
                        text: menu.menuBar.shortcutOf(entry.item)
                    }
                    Text {
                        visible: entry.opensMenu
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        font: metrics.font
                        color: name.color
                        text: "\u25b8"
                    }
                    Rectangle {
                        visible: entry.separator
                        anchors.verticalCenter: parent.verticalCenter
                        x: 4
                        width: parent.width - 8
                        height: 1
                        color: colours.mid
                    }

                    MouseArea {
                        id: pointer
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: !entry.separator
                        onEntered: {
                            menu.currentIndex = entry.index
                            restTimer.restart()
                        }
                        onClicked: menu.activate(entry, false)
                    }

                }
            }
        }
    }
}
