import QtQuick 2.15
import Quorvane 2.0

// Shown while the computer has no network; hasLoggedIn tells whether a session waits for it.
Rectangle {
    id: notification

    property bool hasLoggedIn: false

    visible: !AppInfo.networkAvailable
    implicitHeight: message.implicitHeight + 16
    color: newZulkStyle.getColor("ErrorBackground")

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text

    TextLabel {
        id: message
        objectName: "networkUnavailableText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: newZulkStyle.getColor("ErrorText")
        text: (notification.hasLoggedIn ? qsTr("Network unavailable. Reconnecting when the network is back.")
                                        : qsTr("Network unavailable. Check your connection to sign in."))
              + languageChangeProperty
    }
}
