import QtQuick 2.15

// The view buttons down the left edge, in their configured order.
Rectangle {
    id: pane
    width: 68
    color: newZulkStyle ? newZulkStyle.getColor("MainBackground") : "white"

    signal buttonClicked(int buttonType, int buttonIndex)
    signal popoverRequested()

    Rectangle {
        id: avatar
        objectName: "ownAvatarButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 22
        width: 40
        height: 40
        radius: 20
        color: newZulkStyle ? newZulkStyle.getColor("PrimarySeparator") : "grey"
        MouseArea {
            anchors.fill: parent
            onClicked: pane.popoverRequested()
        }
    }

    ListView {
        id: buttons
        objectName: "leftPaneButtons"
        anchors.top: avatar.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width
        interactive: false
        model: rootWindow.leftpaneButtonsSorted
        delegate: Item {
            width: pane.width
            height: 48
            readonly property bool active: rootWindow.leftpaneButtonsModel
                                           && rootWindow.leftpaneButtonsModel.activeView === model.buttonType
            Text {
                anchors.centerIn: parent
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.bold: parent.active
                text: model.display !== undefined ? String(model.display) : ""
            }
            MouseArea {
                anchors.fill: parent
                onClicked: pane.buttonClicked(model.buttonType, model.buttonIndex)
            }
        }
    }
}
