import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The header with the search field of the window's search manager.
Rectangle {
    id: header
    color: newZulkStyle ? newZulkStyle.getColor("MainBackground") : "white"

    property QtObject searchManager: null
    readonly property bool searchBarVisible: visible

    function clear() { field.text = "" }
    function focusSearch() { field.forceActiveFocus() }

    QQC2.TextField {
        id: field
        objectName: "searchField"
        anchors.fill: parent
        anchors.margins: 12
        placeholderText: qsTr("Search")
        onTextChanged: {
            if (!header.searchManager)
                return
            header.searchManager.searchText = text
            header.searchManager.active = text.length > 0
        }
        Keys.onEscapePressed: text = ""
    }

    Connections {
        target: header.searchManager
        function onActiveChanged() {
            if (!header.searchManager.active && field.text.length > 0)
                field.text = ""
        }
    }
}
