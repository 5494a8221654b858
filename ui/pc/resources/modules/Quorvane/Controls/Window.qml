import QtQuick 2.15
import QtQml 2.15
import QtQuick.Window 2.15 as QQW
import Quorvane 2.0

// The frame of every window view: shows the window's QML popup menu and passes the Alt
// state of the view's menu bar to the window. Reads the window through rootWindow.
FocusScope {
    id: frame

    // The view's menu bar, when it has one; it offers a bool altPressed and an int windowContext.
    property Item menuBar: null
    // The menus the frame's menu bar shows, and the window they act for: the menu-bar
    // handler's window context, 0 without a handler.
    property var menuModel: null
    property int windowContext: 0
    property bool tabsAreVisible: true
    property color color: "transparent"
    readonly property int menuBarHeight: menuBar && menuBar.visible ? menuBar.height : 0

    function openContextMenu(pos) {
        contextMenu.visible = false
        contextMenu.menuModel = rootWindow.menuModel
        // At the point in the window, or under the pointer without one.
        contextMenu.openAt(pos.x > 0 || pos.y > 0 ? frame.mapToGlobal(pos.x, pos.y) : QmlHelper.cursorPosition())
        if (!contextKeys.focusBefore)
            contextKeys.focusBefore = QQW.Window.activeFocusItem
        contextKeys.forceActiveFocus()
    }

    function dropContextMenu() {
        contextMenu.visible = false
        contextMenu.menuModel = null
    }

    Rectangle {
        anchors.fill: parent
        z: -1
        color: frame.color
    }

    Connections {
        target: rootWindow
        function onOpenQmlMenu(pos) { frame.openContextMenu(pos) }
        function onMenuModelChanged() { frame.dropContextMenu() }
        function onMenuBarFocusOut() {
            if (frame.menuBar)
                frame.menuBar.altPressed = false
        }
    }

    Binding {
        target: frame.menuBar
        property: "windowContext"
        value: frame.windowContext
        when: frame.menuBar !== null
        restoreMode: Binding.RestoreBindingOrValue
    }

    Connections {
        target: frame.menuBar
        ignoreUnknownSignals: true
        function onAltPressedChanged() { rootWindow.altPressed = frame.menuBar.altPressed }
    }

    // What the context menu asks of the window: every shown entry, texts as the items give
    // them, sub-menus beside their entry, no keys of its own.
    QtObject {
        id: contextHost
        readonly property bool altPressed: false
        readonly property bool cascades: true
        readonly property bool menuOpen: contextMenu.opened
        readonly property bool windowActive: false
        function entryText(item) { return item.text }
        function shown(item) { return item ? item.visible : false }
        function usableItem(item) { return item ? item.enabled && item.visible && !item.separator : false }
        function shortcutOf(item) { return "" }
        // On a later turn: what the entry does may take the menu or the view away.
        function trigger(item) {
            contextMenu.visible = false
            if (item)
                item.deferredTrigger()
        }
        function step(direction) { return false }
    }

    MenuBarDropDown {
        id: contextMenu
        objectName: "windowContextMenu"
        menuBar: contextHost
        topLevel: true

        onOpenedChanged: {
            if (opened)
                return
            if (contextKeys.focusBefore && contextKeys.activeFocus)
                contextKeys.focusBefore.forceActiveFocus()
            contextKeys.focusBefore = null
        }
    }

    // The menu's window never takes the keyboard: the keys come here while it is open.
    Item {
        id: contextKeys
        property Item focusBefore: null
        Keys.onPressed: event.accepted = contextMenu.opened && contextMenu.innermost().handleKey(event)
    }

    // A press anywhere in this window, or the window losing the keyboard, closes the menu.
    OutsideItemPressArea {
        anchors.fill: parent
        visible: contextMenu.opened
        item: nothing
        onPressOutsideItem: contextMenu.visible = false
        onWindowDeactivated: contextMenu.visible = false
        Item { id: nothing }
    }
}
