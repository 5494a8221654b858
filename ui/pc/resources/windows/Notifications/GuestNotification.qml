import QtQuick 2.15
import Quorvane.Controls 2.0

// A guest asks to enter the user's room: Accept or Decline answer the room, and close the toast.
CommunicationNotification {
    id: root

    readonly property string guestName: rootWindow.displayNameOf(rootWindow.contact)
    readonly property string guestJid: rootWindow.jidOf(rootWindow.contact)

    function answer(accepted) {
        if (rootWindow.session) {
            if (accepted)
                rootWindow.session.acceptGuestRequest(root.guestJid)
            else
                rootWindow.session.rejectGuestRequest(root.guestJid)
        }
        rootWindow.close()
    }
    // The guest chose the name: it is shown as text, never as markup, and filled in one
    // pass so that a "%2" in it stays as it is.
    function message(template) {
        var name = root.guestName.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        var parts = ["<b>", name, "</b>"]
        return template.replace(/%([1-3])/g, function(match, n) { return parts[n - 1] })
    }

    width: implicitWidth + 10
    implicitHeight: 100

    onIgnoreClicked: rootWindow.close()

    TextLabel {
        id: message
        objectName: "message"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        color: root.textColor
        text: root.message(qsTr("%1%2%3 requests to join your room.")) + languageChangeProperty
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 8
        TextButton {
            objectName: "acceptButton"
            label: qsTr("Accept") + languageChangeProperty
            onClicked: root.answer(true)
        }
        TextButton {
            objectName: "declineButton"
            label: qsTr("Decline") + languageChangeProperty
            onClicked: root.answer(false)
        }
    }
}
