import QtQuick 2.15

// One recent search; choosing it puts its text back into the search field, which searches it
// again.
FocusScope {
    id: row

    // The entry (Utils::Search::RecentSearch).
    property QtObject modelItem: null
    readonly property string searchText: modelItem ? modelItem.text : ""

    // Asks for the text to be put into the search field.
    signal chosen(string text)

    function styleColor(name) { return newZulkStyle.getColor(name) }

    height: 28
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: searchText
    Accessible.onPressAction: row.chosen(row.searchText)
    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            row.chosen(row.searchText)
            event.accepted = true
        }
    }

    Image {
        id: icon
        objectName: "recentSearchIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        source: brandedImgs ? brandedImgs.pathPrefix() + "windows/Search/recent_search.png" : ""
    }
    Text {
        id: label
        objectName: "recentSearchText"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - x - 12)
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 13
        font.underline: textArea.containsMouse || row.activeFocus
        color: row.styleColor("PrimaryText")
        text: row.searchText
        MouseArea {
            id: textArea
            objectName: "recentSearchArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.chosen(row.searchText)
        }
    }
}
