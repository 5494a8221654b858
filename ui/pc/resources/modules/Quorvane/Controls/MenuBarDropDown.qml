import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// One drop-down level: the entries of a menu model, a nested model cascading as a sub-menu.
QQC2.Menu {
    id: menu

    // The menu bar that makes and removes the entries.
    property Item menuBar: null
    property var menuModel: null
    // The bar's entry is the top level; sub-menus close back to their parent on Left.
    property bool topLevel: false
    // A sub-menu makes its entries when its parent menu shows, as a menu being made
    // cannot make another from the same component.
    property bool filled: topLevel

    cascade: true
    onAboutToShow: {
        filled = true
        for (var i = 0; i < entryMaker.count; ++i) {
            var holder = entryMaker.objectAt(i)
            if (holder && holder.subMenu && holder.control)
                holder.control.filled = true
        }
    }
    // As wide as the widest shown entry, so a long text never runs into its shortcut.
    width: {
        var widest = 200
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry && entry.visible)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    function remakeEntry(holder) {
        for (var i = 0; i < entryMaker.count; ++i) {
            if (entryMaker.objectAt(i) !== holder)
                continue
            menuBar.removeEntry(menu, holder)
            holder.subMenu = false
            menuBar.addEntry(menu, i, holder)
            if (holder.subMenu && holder.control && filled)
                holder.control.filled = true
            return
        }
    }

    Instantiator {
        id: entryMaker
        active: menu.filled
        model: menu.menuModel
        delegate: QtObject {
            id: holder
            readonly property var item: model.menuItem
            // An entry gains or loses its sub-menu while shown (a call with one row per number).
            readonly property bool hasSubMenu: !!item && !!item.menuModel
            property var control: null
            property bool subMenu: false
            onHasSubMenuChanged: if (control && hasSubMenu !== subMenu) menu.remakeEntry(holder)
        }
        onObjectAdded: menuBar.addEntry(menu, index, object)
        onObjectRemoved: menuBar.removeEntry(menu, object)
    }
    // Entries that hide while the menu is scrolled to its end shorten it: the list comes back
    // within its entries rather than showing blank space below the last one.
    Connections {
        target: menu.contentItem
        function onContentHeightChanged() {
            if (!menu.contentItem.moving)
                menu.contentItem.returnToBounds()
        }
        function onMovementEnded() { menu.contentItem.returnToBounds() }
    }
    // The maker keeps its objects in the model's order when rows move but announces no
    // change, so the entries are moved here.
    Connections {
        target: menu.filled ? menu.menuModel : null
        function onRowsMoved(parent, start, end, destination, row) {
            var moved = end - start + 1
            for (var i = 0; i < moved; ++i) {
                if (row > end)
                    menu.moveItem(start, row - 1)
                else
                    menu.moveItem(start + i, row + i)
            }
        }
    }
}
