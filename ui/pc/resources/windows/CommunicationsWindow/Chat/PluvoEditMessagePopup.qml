import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// Corrects a sent message: the input starts with its text; confirming replaces it.
Popup {
    id: popup
    objectName: "pluvoEditMessagePopup"

    // Set by the opener; both go when the popup hides.
    property string editMessageId: ""
    property string oldText: ""

    readonly property QtObject uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property QtObject threadModel: uiData ? uiData.messageThreadModel : null
    readonly property QtObject chat: uiData && uiData.session ? uiData.session.chat : null
    readonly property alias input: editInput
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             && rootWindow.languageChangeProperty !== undefined
                                             ? rootWindow.languageChangeProperty : ""

    property real textHeightRequired: editInput.textArea.implicitHeight
    // Any change of the text after opening, also back to the old text.
    property bool textEdited: false
    readonly property int headerHeight: 56
    readonly property int buttonBarHeight: 56
    readonly property int heightRequired: 20 + 16 + textHeightRequired + 35 + buttonBarHeight + headerHeight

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
        // The old text is no typing of the user's.
        editInput.textArea.restoring = true
        editInput.textArea.text = oldText
        editInput.textArea.restoring = false
        textHeightRequired = editInput.textArea.implicitHeight
        editInput.textArea.cursorPosition = editInput.textArea.length
        textEdited = false
        if (uiData)
            uiData.clearAttachmentsToSendModel()
    }
    onAboutToHide: {
        editMessageId = ""
        oldText = ""
    }

    background: Rectangle {
        color: newZulkStyle.getColor("DisabledBackground")
    }

    contentItem: Rectangle {
        color: newZulkStyle.getColor("ContentBackground")

        Text {
            id: header
            objectName: "editHeader"
            anchors.top: parent.top
            width: parent.width
            height: popup.headerHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: newZulkStyle.getColor("PrimaryContentText")
            text: qsTr("Edit message") + popup.languageChange
        }

        ChatMessageInput {
            id: editInput
            objectName: "editInput"
            anchors.top: header.bottom
            anchors.bottom: buttonBar.top
            anchors.left: parent.left
            anchors.right: parent.right
            uiData: popup.uiData
            inEditView: true
            hideAttachments: true
            attachmentsHeight: 80
            buttonsHeight: 20
            spaceAboveButtons: popup.headerHeight
            // The conversation's own input keeps the spell checker.
            spellChecker: null
            inputEnabled: !!popup.uiData && popup.uiData.chatInputAllowed
            maxMessageLength: popup.threadModel && popup.threadModel.sourceModel
                              ? popup.threadModel.sourceModel.maxMessageLength : 0
            smileyModel: popup.chat && popup.chat.chatMessageModel && popup.chat.chatMessageModel.smileys
                         ? popup.chat.chatMessageModel.smileys : null
            onVisibleChanged: if (visible && canHaveFocus) takeFocus()
            onTextChanged: popup.textEdited = true
            onTextHeightChanged: function(height) { popup.textHeightRequired = height }
            onShowTooltip: function(text) { popup.showTooltip(text) }
            onHideTooltip: popup.hideTooltip()
            onSendMessage: function(text) {
                if (popup.uiData)
                    popup.uiData.editMessage(text, popup.editMessageId)
                QmlHelper.clearTextDocument(editInput.textArea.textDocument)
                popup.close()
            }
        }

        Rectangle {
            id: buttonBar
            objectName: "editButtonBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: popup.buttonBarHeight
            color: editInput.color

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                ChatRoundButton {
                    objectName: "editCancelButton"
                    text: qsTr("Cancel") + popup.languageChange
                    minimumWidth: 72
                    onClicked: popup.close()
                }
                ChatRoundButton {
                    objectName: "editUpdateButton"
                    text: qsTr("Update") + popup.languageChange
                    minimumWidth: 84
                    // An emptied message is no correction: it would wipe the message.
                    enabled: popup.textEdited && editInput.messageReadyToSend
                    colorName: "PrimaryButton"
                    textColorName: "PrimaryButtonReverse"
                    disabledColorName: "ToasterBackground"
                    disabledTextColorName: "PrimaryContentText"
                    onClicked: editInput.deliverMessage()
                }
            }
        }
    }
}
