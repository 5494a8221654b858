import QtQuick 2.15
import Quorvane 2.0

// The history entries of the current filter, selected through the timeline handler. Offers
// the same selection functions as the contact lists, which the window calls on either.
FocusScope {
    id: container

    property QtObject listModel: null
    property QtObject selectionHandler: null
    readonly property alias list: list
    // The entry selected last, brought back when the view returns.
    property int rememberedIndex: -1
    readonly property bool showsVoicemail: rootWindow.timelinefilterflag === TimelineEntry.VoiceMail

    // A video voicemail asks to go on in full screen.
    signal fullScreenRequested(QtObject entry, bool wasPlaying)

    function selectRow(row) {
        if (!selectionHandler || row < 0 || row >= list.count)
            return
        list.currentIndex = row
        rememberedIndex = row
        selectionHandler.select(row, Qt.NoModifier)
    }
    // Counts the handler's selection changes, so that the rows read their state again.
    property int selectionRevision: 0
    function rowSelected(row) { return selectionHandler !== null && selectionHandler.isRowSelected(row) }
    Connections {
        target: container.selectionHandler
        function onSelectionChanged() { ++container.selectionRevision }
    }
    function selectNext() { selectRow(Math.min(list.currentIndex + 1, list.count - 1)) }
    function selectPrev() { selectRow(Math.max(list.currentIndex - 1, 0)) }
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
    function clearRemembered() {
        rememberedIndex = -1
        list.currentIndex = -1
    }
    function clickRow(row, modifiers) {
        list.forceActiveFocus()
        list.currentIndex = row
        rememberedIndex = row
        if (selectionHandler)
            selectionHandler.select(row, modifiers)
    }

    // A right click keeps a selection that holds the row, else selects the row alone, then
    // opens the selection's menu.
    function showRowMenu(row, entry) {
        if (typeof menuHandler === "undefined" || !menuHandler)
            return
        if (selectionHandler && selectionHandler.selection.indexOf(entry) < 0)
            clickRow(row, Qt.NoModifier)
        menuHandler.showPopupMenu(true, selectionHandler !== null && selectionHandler.selectionHasAnyMissedEntries())
    }

    ListView {
        id: list
        // The name every list of the window's views carries.
        objectName: "contactList"
        anchors.fill: parent
        focus: true
        clip: true
        currentIndex: -1
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        model: container.listModel
        Keys.onReturnPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        Keys.onEnterPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        Keys.onUpPressed: container.selectPrev()
        Keys.onDownPressed: container.selectNext()
        // Delete removes selected voicemails; history calls and contacts stay.
        Keys.onPressed: {
            if (event.key === Qt.Key_Delete && container.showsVoicemail) {
                rootWindow.handleVoicemailDeleteKeyAction(event.key)
                event.accepted = true
            }
        }
        delegate: HistoryDelegate {
            width: list.width
            // Every entry of the handler's selection, however it was made (click, Ctrl or
            // Shift click, arrow keys).
            selected: (container.selectionRevision, model.display, container.rowSelected(index))
            listFocused: list.activeFocus
            onClicked: container.clickRow(index, modifiers)
            onMenuRequested: container.showRowMenu(index, entry)
            onDoubleClicked: rootWindow.handleDefaultAction()
            onDeleteRequested: {
                container.clickRow(index, Qt.NoModifier)
                rootWindow.deleteVoiceMails()
            }
            onFullScreenRequested: container.fullScreenRequested(entry, wasPlaying)
        }
    }
}
