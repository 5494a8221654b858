import QtQuick 2.15

// Picks the executive on whose behalf the user calls.
Item {
    id: selector
    clip: true

    property QtObject executivesModel: null

    ListView {
        id: list
        objectName: "executives"
        anchors.fill: parent
        orientation: ListView.Horizontal
        model: selector.executivesModel
        delegate: Text {
            height: list.height
            rightPadding: 12
            verticalAlignment: Text.AlignVCenter
            text: model.display !== undefined ? String(model.display) : ""
        }
    }
}
