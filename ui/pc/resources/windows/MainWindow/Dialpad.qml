import QtQuick 2.15

// The dial pad view and its call buttons.
Rectangle {
    id: dialpad
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    DialpadCallButtons {
        objectName: "dialpadCallButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        model: rootWindow.dialpadButtonsModel
    }
}
