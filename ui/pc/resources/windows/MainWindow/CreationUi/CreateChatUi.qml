import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
import "../../CommunicationsWindow/Chat"

// A new message: the chosen contacts, their history so far, and the first message.
Item {
    id: form
    objectName: "createChatUi"

    readonly property bool hasInputData: picker.hasSelection || composer.textArea.length > 0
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
        watchSenderPresence: AppInfo.isPluvoVariant
    }

    ChatMessageInput {
        id: composer
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
        smileyModel: creationUiData ? creationUiData.smileyModel : null
        inputEnabled: picker.hasSelection
                      || (AppInfo.isPluvoVariant && QmlHelper.isValidEmail(picker.searchField.text))
        onSendMessage: function(text) { creationUiData.startChatAndCloseUi(text) }
    }
}
