import QtQuick 2.15
import Quorvane.Controls 2.0

// Someone is in the user's personal room; a click accepts, the cross ignores.
CommunicationNotification {
    id: root

    width: 320
    height: 72

    onIgnoreClicked: rootWindow.close()

    MouseArea {
        anchors.fill: parent
        onClicked: {
            rootWindow.uCaaSMyRoomNotificationAccepted(rootWindow.uCaaSMyRoomContact)
            rootWindow.close()
        }
    }
    TextLabel {
        id: title
        objectName: "title"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        font.bold: true
        color: root.textColor
        text: rootWindow.displayNameOf(rootWindow.uCaaSMyRoomContact)
    }
    TextLabel {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: title.bottom
        anchors.topMargin: 4
        color: root.textColor
        text: qsTr("Is waiting in your room") + languageChangeProperty
    }
}
