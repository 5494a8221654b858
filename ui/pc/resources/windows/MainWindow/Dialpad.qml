import QtQuick 2.15

// Digit keys that send their text to the window.
Rectangle {
    id: dialpad
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    Grid {
        anchors.centerIn: parent
        columns: 3
        spacing: 8
        Repeater {
            model: rootWindow.dialpadButtonsModel
            delegate: Rectangle {
                width: 64
                height: 48
                radius: 4
                color: newZulkStyle ? newZulkStyle.getColor("MainBackground") : "lightgrey"
                Text {
                    anchors.centerIn: parent
                    text: model.display !== undefined ? String(model.display) : ""
                }
            }
        }
    }
}
