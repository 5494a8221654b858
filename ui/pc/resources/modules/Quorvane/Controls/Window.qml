import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15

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
        contextMenu.close()
        contextMenu.menuModel = rootWindow.menuModel
        if (pos.x > 0 || pos.y > 0)
            contextMenu.popup(frame, pos.x, pos.y)
        else
            contextMenu.popup()
    }

    function dropContextMenu() {
        contextMenu.close()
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

    Menu {
        id: contextMenu
        objectName: "windowContextMenu"

        property var menuModel: null

        Instantiator {
            model: contextMenu.menuModel
            delegate: MenuItem {
                id: entry

                readonly property var item: model.menuItem

                text: item && !item.separator ? item.text : ""
                // Hidden entries keep no keyboard stop.
                enabled: item ? item.enabled && item.visible && !item.separator : false
                visible: item ? item.visible : false
                height: visible ? (item && item.separator ? separatorLine.height + 8 : implicitHeight) : 0
                checkable: item ? item.checkable : false
                checked: item ? item.checked : false

                // On a later turn: what the entry does may take the menu or the view away.
                onTriggered: if (item) item.deferredTrigger()
                onHighlightedChanged: if (highlighted) rootWindow.notifyAccessibility(entry)

                Rectangle {
                    id: separatorLine
                    visible: entry.item ? entry.item.separator : false
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    width: parent.width - 8
                    height: 1
                    color: entry.palette.mid
                }
            }
            onObjectAdded: contextMenu.insertItem(index, object)
            onObjectRemoved: contextMenu.removeItem(object)
        }
    }
}
