import QtQuick 2.15
import Quorvane 2.0
import "../Chat"

// The hovered thread with a button that opens it for an answer.
Item {
    id: preview
    objectName: "pluvoThreadPreview"

    readonly property QtObject uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             && rootWindow.languageChangeProperty !== undefined
                                             ? rootWindow.languageChangeProperty : ""

    signal respondToThread()
    signal showTooltip(string text)
    signal hideTooltip()

    ChatMessagesView {
        id: threadList
        objectName: "threadPreviewMessagesView"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: rule.top
        messageModel: preview.uiData ? preview.uiData.messageThreadModel : null
        textSelectionHelper: preview.uiData ? preview.uiData.textSelectionHelper : null
        inThreadView: true
        inThreadPreview: true
        cloudConversation: true
        onShowTooltip: function(text) { preview.showTooltip(text) }
        onHideTooltip: preview.hideTooltip()
    }

    Rectangle {
        id: rule
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonBar.top
        height: 1
        color: newZulkStyle.getColor("Separators")
    }

    Item {
        id: buttonBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56

        ChatRoundButton {
            objectName: "replyToThreadButton"
            anchors.centerIn: parent
            text: qsTr("Reply to thread") + preview.languageChange
            minimumWidth: 84
            colorName: "PrimaryButton"
            textColorName: "PrimaryButtonReverse"
            onClicked: preview.respondToThread()
        }
    }
}
