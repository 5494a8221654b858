import QtQuick 2.15
import QtQml 2.15
import Quorvane 2.0

// A list of contacts, conversations or history entries, selected through its handler.
FocusScope {
    id: container

    property QtObject listModel: null
    property QtObject selectionHandler: null
    // What the rows are, for their menu: "contacts", "history" or "conversations".
    property string rowKind: "contacts"
    readonly property alias list: list
    // The entry selected last, brought back when the view returns.
    property int rememberedIndex: -1
    // A row file drawn instead of the built-in row for the rows that stand for a person; it
    // declares isSelected, and its contactSelected and groupMentionSelected are passed on.
    property url contactDelegateSource: ""
    // Leaves out the group headings.
    property bool hideGroupDelegate: false
    readonly property real listContentHeight: list.contentHeight

    signal contactSelected(QtObject contact, bool selectedByMouse)
    signal groupMentionSelected(QtObject contact)

    function selectRow(row) {
        if (!selectionHandler || row < 0 || row >= list.count)
            return
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Contain)
        rememberedIndex = row
        selectionHandler.select(row, Qt.NoModifier)
    }
    // The arrow keys move the selection itself, from entry to entry past the group headings,
    // so that Enter, Delete and the menus act on the row the user sees selected.
    function stepSelection(step) {
        for (let row = list.currentIndex + step; row >= 0 && row < list.count; row += step) {
            if (!isGroupRow(row)) {
                selectRow(row)
                return
            }
        }
    }
    function selectNext() { stepSelection(1) }
    function selectPrev() { stepSelection(-1) }
    // Counts the handler's selection changes, so that the rows read their state again.
    property int selectionRevision: 0
    function rowSelected(row) { return selectionHandler !== null && selectionHandler.isRowSelected(row) }
    // Selects the row that carries the item, if any.
    function selectEntry(item) {
        if (!item || !listModel || !selectionHandler)
            return false
        for (let row = 0; row < listModel.rowCount(); ++row) {
            if (listModel.data(listModel.index(row, 0), 332) === item) {
                selectRow(row)
                return true
            }
        }
        return false
    }
    readonly property string contactFormat: "application/zulk.contact"
    // The selected contacts when the selection holds the row, else the row's contact alone:
    // the drag's picture names what the drag carries.
    function dragContacts(rowSelected, contact) {
        if (rowSelected && selectionHandler)
            return selectionHandler.selection.filter(o => o && o.presenceData !== undefined)
        return contact ? [contact] : []
    }
    // The selection when it holds the dragged row, else the row's contact alone.
    function dragText(rowObject, contact) {
        const selected = selectionHandler ? selectionHandler.selection : []
        if (selected.indexOf(rowObject) >= 0 || (contact && selected.indexOf(contact) >= 0))
            return selectionHandler.selectionAsString()
        return contact ? String(contact.contactId) : ""
    }
    // The cloud presence follows the contacts on screen, 300 ms after the list last moved or changed.
    readonly property bool watchesPresence: typeof presenceHelper !== "undefined" && presenceHelper !== null
                                            && presenceHelper.usePluvoPresence
    function watchPresenceLater() {
        if (watchesPresence)
            presenceTimer.restart()
    }
    function reportVisibleContacts() {
        if (!visible)
            return
        const contacts = []
        const rows = list.contentItem.children
        for (let i = 0; i < rows.length; ++i) {
            const item = rows[i]
            if (item.contact && item.y + item.height > list.contentY && item.y < list.contentY + list.height)
                contacts.push(item.contact)
        }
        presenceWatcher.updateVisibleContacts(contacts)
    }
    onVisibleChanged: watchPresenceLater()

    PresenceWatcherContext { id: presenceWatcher }
    Timer {
        id: presenceTimer
        interval: 300
        onTriggered: container.reportVisibleContacts()
    }

    function styleColor(name) { return newZulkStyle.getColor(name) }
    // The row's contact (contact list), directory item or history entry.
    function objectAt(row) {
        if (!listModel || row < 0)
            return null
        const at = listModel.index(row, 0)
        for (const role of [333, 332, 350]) {
            const value = listModel.data(at, role)
            if (value)
                return value
        }
        return null
    }
    // Contacts and conversation participants.
    function isPersonRow(row) {
        if (!listModel || row < 0)
            return false
        const type = listModel.data(listModel.index(row, 0), 323)
        return type === 1 || type === 3
    }
    function isGroupRow(row) {
        if (!listModel || row < 0)
            return false
        const type = listModel.data(listModel.index(row, 0), 323)
        return type !== undefined && type === 0
    }
    // A chat history row's second line is its last message; other rows, and history rows
    // without one, show the presence.
    function secondLine(rowObject, presence) {
        if (rowKind === "history" && rowObject && rowObject.lastMessage)
            return rowObject.lastMessage
        return statusText(presence)
    }
    // The contact's own status text, else its availability.
    function statusText(presence) {
        if (!presence)
            return ""
        if (presence.statusText !== "")
            return presence.statusText
        return typeof presenceHelper !== "undefined" && presenceHelper ? presenceHelper.availabilityText(presence.state)
                                                                       : ""
    }
    // A right click keeps a selection that holds the row, else selects the row alone, then
    // opens the selection's menu; a group heading opens the group's.
    function showRowMenu(row, rowObject, contact, isHeader) {
        if (typeof menuHandler === "undefined" || !menuHandler)
            return
        if (isHeader) {
            menuHandler.popupGroupMenu(rowObject)
            return
        }
        const selected = selectionHandler ? selectionHandler.selection : []
        if (selectionHandler && selected.indexOf(rowObject) < 0 && (!contact || selected.indexOf(contact) < 0))
            selectRow(row)
        if (rowKind === "history")
            menuHandler.showPopupMenu(true, selectionHandler && selectionHandler.selectionHasAnyMissedEntries !== undefined
                                            ? selectionHandler.selectionHasAnyMissedEntries() : false)
        else if (rowKind === "conversations")
            menuHandler.showPopupMenu(false, false, rowObject !== null && rowObject.type === 1
                                                    && rowObject.isMyRoom !== true, rowObject)
        else
            menuHandler.showPopupMenu()
    }
    function clearRemembered() {
        rememberedIndex = -1
        list.currentIndex = -1
    }

    // The selection may move from outside the list, for instance by keys handled elsewhere.
    Connections {
        target: container.selectionHandler
        function onCurrentIndexChanged() { list.currentIndex = container.selectionHandler.currentIndex }
        function onSelectionChanged() { ++container.selectionRevision }
    }
    Component.onCompleted: {
        if (selectionHandler && selectionHandler.currentIndex >= 0)
            list.currentIndex = selectionHandler.currentIndex
    }

    ListView {
        id: list
        objectName: "contactList"
        anchors.fill: parent
        focus: true
        clip: true
        currentIndex: -1
        model: container.listModel
        onCountChanged: container.watchPresenceLater()
        onContentYChanged: container.watchPresenceLater()
        Keys.onUpPressed: container.selectPrev()
        Keys.onDownPressed: container.selectNext()
        Keys.onReturnPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        Keys.onEnterPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        // A release acts only after a press the list saw: a press taken by a window shortcut
        // (Ctrl+Delete) has already acted.
        property bool deleteKeyDown: false
        Keys.onPressed: deleteKeyDown = event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace
        Keys.onReleased: {
            if ((event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) && deleteKeyDown) {
                deleteKeyDown = false
                rootWindow.triggerDeleteAction(event.key)
            }
        }
        delegate: Rectangle {
            id: row
            objectName: "contactRow"
            width: list.width
            height: hidden ? 0 : usesGivenRow ? givenRow.height : isHeader ? 28 : 48
            visible: !hidden
            color: isSelected && !usesGivenRow ? container.styleColor("ListSelectedBackground") : "transparent"
            // Re-read when the row's data changes.
            readonly property QtObject rowObject: model.display, container.objectAt(index)
            // A group heading of the directory's results.
            readonly property bool isHeader: model.display, container.isGroupRow(index)
            readonly property bool hidden: container.hideGroupDelegate && isHeader
            readonly property bool usesGivenRow: container.contactDelegateSource.toString() !== ""
                                                 && (model.display, container.isPersonRow(index))
            readonly property QtObject contact: !rowObject ? null
                                                : rowObject.presenceData !== undefined ? rowObject
                                                : rowObject.party !== undefined ? rowObject.party : null
            readonly property QtObject presence: contact ? contact.presenceData : null
            readonly property int unread: rowObject && rowObject.newComms === true ? 1 : 0
            readonly property string name: model.display !== undefined ? String(model.display) : ""
            // Every row of the handler's selection, however it was made (click, Ctrl or
            // Shift click, arrow keys).
            readonly property bool isSelected: (container.selectionRevision, model.display,
                                                container.rowSelected(index))

            Accessible.role: Accessible.ListItem
            Accessible.name: name

            ContactAvatar {
                id: avatar
                objectName: "rowAvatar"
                visible: !row.isHeader && !row.usesGivenRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                contact: row.contact
                ringColor: container.styleColor("MainBackground")
            }
            Column {
                visible: !row.usesGivenRow
                anchors.left: row.isHeader ? parent.left : avatar.right
                anchors.leftMargin: 12
                anchors.right: unreadBadge.visible ? unreadBadge.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "rowName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: row.isHeader ? 12 : 14
                    font.bold: row.isSelected || row.isHeader || row.unread > 0
                    color: container.styleColor(row.isHeader ? "SecondaryText" : "PrimaryText")
                    text: row.name
                }
                Text {
                    objectName: "rowStatus"
                    width: parent.width
                    visible: text !== ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    // Message text is shown as written, never as markup.
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: container.styleColor("SecondaryText")
                    text: container.secondLine(row.rowObject, row.presence)
                }
            }
            Rectangle {
                id: unreadBadge
                objectName: "unreadBadge"
                visible: row.unread > 0 && !row.usesGivenRow
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                height: 18
                width: Math.max(height, unreadText.implicitWidth + 10)
                radius: height / 2
                color: container.styleColor("BadgeBackground")
                Text {
                    id: unreadText
                    objectName: "unreadCount"
                    anchors.centerIn: parent
                    font.pixelSize: 11
                    font.bold: true
                    // White on the badge red reads below 4.5:1.
                    color: container.styleColor("Gray100")
                    text: String(row.unread)
                }
            }
            // Presses select; a contact dragged onto a conversation joins it.
            DragArea {
                objectName: "rowMouseArea"
                anchors.fill: parent
                visible: !row.usesGivenRow
                acceptedMouseButtons: Qt.LeftButton | Qt.RightButton
                enabled: container.rowKind === "contacts" && row.contact !== null && !row.isHeader
                mimeType: container.contactFormat
                contacts: container.dragContacts(row.isSelected, row.contact)
                // Read when the drag starts: the selection may have changed since.
                onStartDrag: data = container.dragText(row.rowObject, row.contact)
                onClicked: function(button, modifiers, position) {
                    if (button === Qt.RightButton) {
                        list.forceActiveFocus()
                        container.showRowMenu(index, row.rowObject, row.contact, row.isHeader)
                        return
                    }
                    list.forceActiveFocus()
                    list.currentIndex = index
                    container.rememberedIndex = index
                    if (container.selectionHandler)
                        container.selectionHandler.select(index, modifiers)
                }
                onDoubleClicked: function(button, modifiers, position) {
                    if (button === Qt.LeftButton)
                        rootWindow.handleDefaultAction()
                }
            }
            Loader {
                id: givenRow
                objectName: "givenRow"
                width: parent.width
                active: row.usesGivenRow
                source: active ? container.contactDelegateSource : ""
                Binding {
                    target: givenRow.item
                    when: givenRow.status === Loader.Ready
                    restoreMode: Binding.RestoreNone
                    property: "isSelected"
                    value: row.isSelected
                }
                Connections {
                    target: givenRow.item
                    ignoreUnknownSignals: true
                    function onContactSelected(contact, selectedByMouse) {
                        container.contactSelected(contact, selectedByMouse)
                    }
                    function onGroupMentionSelected(contact) { container.groupMentionSelected(contact) }
                }
            }
        }
    }
}
