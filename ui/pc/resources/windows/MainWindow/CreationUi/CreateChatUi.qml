import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
import "../../CommunicationsWindow/Chat"

// A new message: the chosen contacts, their history so far, and the first message.
Item {
    id: form
    objectName: "createChatUi"

    readonly property bool hasInputData: picker.hasSelection || message.text.length > 0
                                         || picker.searchField.text.length > 0

    CreationContactPicker {
        id: picker
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
    }

    // The chosen contacts' history so far, drawn like a conversation's.
    ChatWidget {
        id: history
        objectName: "historyPreview"
        anchors.top: picker.bottom
        anchors.bottom: composer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        messageModel: creationUiData ? creationUiData.messageModel : null
        textSelectionHelper: creationUiData ? creationUiData.textSelectionHelper : null
        conversationShown: form.visible
        chatShown: form.visible
    }

    Row {
        id: composer
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 4

        TextField {
            id: message
            objectName: "messageField"
            width: parent.width - send.width - parent.spacing
            placeholderText: qsTr("Type a message")
            onAccepted: send.clicked()
        }
        Button {
            id: send
            objectName: "sendButton"
            text: qsTr("Send")
            enabled: picker.hasSelection && message.text.length > 0
            onClicked: creationUiData.startChatAndCloseUi(message.text)
        }
    }
}
