import QtQuick 2.15

// A list of contacts, conversations or history entries, selected through its handler.
FocusScope {
    id: container

    property QtObject listModel: null
    property QtObject selectionHandler: null
    readonly property alias list: list
    // The entry selected last, brought back when the view returns.
    property int rememberedIndex: -1

    function selectRow(row) {
        if (!selectionHandler || row < 0 || row >= list.count)
            return
        list.currentIndex = row
        rememberedIndex = row
        selectionHandler.select(row, Qt.NoModifier)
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

    ListView {
        id: list
        objectName: "contactList"
        anchors.fill: parent
        focus: true
        clip: true
        currentIndex: -1
        model: container.listModel
        Keys.onReturnPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        Keys.onEnterPressed: if (!rootWindow.altPressed) rootWindow.handleDefaultAction()
        Keys.onReleased: {
            if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)
                rootWindow.triggerDeleteAction(event.key)
        }
        delegate: Text {
            width: list.width
            height: 36
            verticalAlignment: Text.AlignVCenter
            leftPadding: 12
            elide: Text.ElideRight
            font.bold: ListView.isCurrentItem
            text: model.display !== undefined ? String(model.display) : ""
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.forceActiveFocus()
                    list.currentIndex = index
                    container.rememberedIndex = index
                    if (container.selectionHandler)
                        container.selectionHandler.select(index, mouse.modifiers)
                }
                onDoubleClicked: rootWindow.handleDefaultAction()
            }
        }
    }
}
