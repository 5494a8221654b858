import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// One thread of a cloud conversation, with an input whose messages go into that thread.
Popup {
    id: popup
    objectName: "pluvoThreadPopup"

    readonly property QtObject uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property QtObject threadModel: uiData ? uiData.messageThreadModel : null
    readonly property QtObject chat: uiData && uiData.session ? uiData.session.chat : null
    readonly property alias input: threadInput
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             && rootWindow.languageChangeProperty !== undefined
                                             ? rootWindow.languageChangeProperty : ""

    property real textHeightRequired: threadInput.textArea.implicitHeight
    property int buttonsHeight: 20
    property int attachmentsHeight: 80
    property bool attachmentsVisible: false

    signal showTooltip(string text)
    signal hideTooltip()

    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    clip: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    onAboutToShow: {
        if (uiData)
            uiData.clearAttachmentsToSendModel()
    }
    onAboutToHide: {
        if (threadModel)
            threadModel.activeFilter = ""
        if (uiData)
            uiData.clearAttachmentsToSendModel()
    }

    background: Rectangle {
        color: newZulkStyle.getColor("DisabledBackground")
    }

    contentItem: Rectangle {
        color: newZulkStyle.getColor("ContentBackground")

        // Made while the popup shows: the thread's rows cost nothing while it is closed.
        Loader {
            id: threadList
            objectName: "threadListLoader"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: threadInput.top
            active: popup.visible
            sourceComponent: ChatMessagesView {
                objectName: "threadMessagesView"
                messageModel: popup.threadModel
                textSelectionHelper: popup.uiData ? popup.uiData.textSelectionHelper : null
                inThreadView: true
                cloudConversation: true
                onShowTooltip: function(text) { popup.showTooltip(text) }
                onHideTooltip: popup.hideTooltip()
            }
        }

        ChatMessageInput {
            id: threadInput
            objectName: "threadInput"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: buttonBar.top
            height: Math.min(20 + (popup.attachmentsVisible ? popup.attachmentsHeight : 16)
                             + popup.textHeightRequired + 35, popup.height)
            uiData: popup.uiData
            inThreadView: true
            buttonsHeight: popup.buttonsHeight
            attachmentsHeight: popup.attachmentsHeight
            // The conversation's own input keeps the spell checker.
            spellChecker: null
            inputEnabled: !!popup.uiData && popup.uiData.chatInputAllowed
            maxMessageLength: popup.threadModel && popup.threadModel.sourceModel
                              ? popup.threadModel.sourceModel.maxMessageLength : 0
            smileyModel: popup.chat && popup.chat.chatMessageModel && popup.chat.chatMessageModel.smileys
                         ? popup.chat.chatMessageModel.smileys : null
            onVisibleChanged: if (visible && canHaveFocus) takeFocus()
            onAttachmentsPanelVisible: function(visible) { popup.attachmentsVisible = visible }
            onTextHeightChanged: function(height) { popup.textHeightRequired = height }
            onShowTooltip: function(text) { popup.showTooltip(text) }
            onHideTooltip: popup.hideTooltip()
            onSendMessage: function(text) {
                if (!popup.uiData)
                    return
                popup.uiData.sendMessage(text, popup.threadModel ? popup.threadModel.activeFilter : "")
                if (threadList.item)
                    threadList.item.scrollToBottom()
            }
        }

        Rectangle {
            id: buttonBar
            objectName: "threadButtonBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56
            color: threadInput.color

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                ChatRoundButton {
                    objectName: "threadCloseButton"
                    text: qsTr("Close") + popup.languageChange
                    minimumWidth: 72
                    onClicked: popup.close()
                }
                ChatRoundButton {
                    objectName: "threadSendButton"
                    text: qsTr("Send") + popup.languageChange
                    minimumWidth: 84
                    enabled: threadInput.messageReadyToSend
                    colorName: "PrimaryButton"
                    textColorName: "PrimaryButtonReverse"
                    disabledColorName: "ToasterBackground"
                    disabledTextColorName: "PrimaryContentText"
                    onClicked: threadInput.deliverMessage()
                }
            }
        }
    }
}
