import QtQuick 2.15

// The results of the window's search, selected through the search's own handler.
Item {
    id: results
    clip: true

    property QtObject searchManager: null

    ListView {
        id: list
        objectName: "searchResults"
        anchors.fill: parent
        model: results.searchManager ? results.searchManager.model : null
        delegate: Text {
            width: list.width
            height: 32
            verticalAlignment: Text.AlignVCenter
            leftPadding: 12
            elide: Text.ElideRight
            text: model.display !== undefined ? String(model.display) : ""
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    const handler = results.searchManager.selectionHandler
                    if (handler)
                        handler.select(index, mouse.modifiers)
                }
            }
        }
    }
}
