import QtQuick 2.15
import Quorvane 2.0
import "../../MainWindow"

// A file of a cloud conversation, shown as its picture with the file's controls over it;
// header, avatar, thread bars and action bar as a cloud message has them.
ChatDelegateBase {
    id: row
    objectName: "PluvoFileTransferDelegate"
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 400
    height: header.height + attachmentTopMargin + attachment.height + sendingText.height + (lastMessage ? 16 : 0)
    selectableText: null

    // Set by the history view.
    property bool inThreadView: false

    readonly property var transfer: model.transfer || null
    readonly property bool incoming: model.direction === FileTransfer.IncomingDirection
    readonly property bool validTransfer: !!transfer && transfer.isValid
    readonly property int transferState: transfer ? transfer.state : -1
    readonly property int transferProgress: transfer ? transfer.progress : 0
    readonly property bool attachmentFlagged: !!transfer && transfer.isFlagged
    readonly property bool showSendingText: validTransfer && !incoming && transferProgress > 0 && transferProgress < 100
                                            && (transferState === FileTransfer.SBegin
                                                || transferState === FileTransfer.SAskingUser
                                                || transferState === FileTransfer.SPrepare)
    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var chat: session ? session.chat : null
    readonly property bool cloudSession: !!session && typeof session.isPluvoSession === "function"
                                         && session.isPluvoSession()

    // Where the save dialog starts: the download folder, then the folder last chosen.
    property url saveFolder: uiData ? uiData.getAttachmentDownloadFolder() : ""
    // The dialog a received file is saved with; tests put one of their own in its place.
    property Component fileDialogComponent: Component { ChatFileDialog {} }
    // The save dialog while it is open.
    property QtObject saveDialog: null

    readonly property bool threadBarShown: (inThreadView && !threadParent)
                                           || (!inThreadView && threadReply && replyToPrevMsg)
    readonly property bool disconnectedBarShown: !inThreadView && disconnectedReply
    readonly property int avatarSlotWidth: avatarsEnabled ? 32 : 0
    readonly property real avatarSlotX: threadBarShown ? 48 + 2 + 16 : 0
    readonly property real attachmentTopMargin: firstMessage ? 4 : 0
    readonly property real attachmentWidth: Math.min(Math.max(width, 204) - avatarSlotWidth - 8 - 16, 324)
    readonly property bool thumbnailShown: thumbnail.thumbnailLoaded && !preview.visible
    readonly property bool previewPlaying: preview.playing && !preview.paused

    signal showTooltip(string text)
    signal hideTooltip()
    signal userActivity()
    signal showThreadView(string messageId)
    signal createThread(string messageId)

    // Asks where to save the file, one dialog at a time; a cancelled dialog leaves the
    // transfer waiting.
    function openFileSaveDialog(ft, initialFolder) {
        if (saveDialog || !ft)
            return
        var dialog = fileDialogComponent.createObject(row, {saveMode: true, fileName: ft.filename})
        if (!dialog)
            return
        saveDialog = dialog
        dialog.accepted.connect(function() {
            var file = String(dialog.fileUrl)
            var folder = file.substring(0, file.lastIndexOf("/"))
            if (row.cloudSession) {
                ft.setDownloadFolder(folder)
                ft.accept()
            } else {
                ft.accept(dialog.fileUrl)
            }
            row.saveFolder = folder
            row.closeSaveDialog()
        })
        dialog.rejected.connect(closeSaveDialog)
        dialog.openIn(initialFolder)
    }
    function closeSaveDialog() {
        if (saveDialog)
            saveDialog.destroy()
        saveDialog = null
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Attachment, %1, %2, %3").arg(QmlHelper.toPlainText(msgSender))
                                                   .arg(timeStamp ? QmlHelper.formatTime(timeStamp) : "")
                                                   .arg(model.display || "")
                     + rootWindow.languageChangeProperty

    onMessageHoveredChanged: if (messageHovered) userActivity()

    // Colours laid over the content background.
    Rectangle {
        id: hoverBackground
        objectName: "hoverBackground"
        x: attachment.x - (row.disconnectedBarShown ? 24 : 8)
        y: -6
        width: row.width - x
        height: sendingText.y + sendingText.height + 8 - y
        radius: 8
        color: row.messageHovered && newZulkStyle
               ? Qt.tint(newZulkStyle.getColor("ContentBackground"), newZulkStyle.getColor("ListHoverBackground"))
               : "transparent"
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            visible: row.activeFocus
            radius: parent.radius
            color: "transparent"
            border.width: 2
            border.color: newZulkStyle.getColor("FocusRing")
        }
    }

    Rectangle {
        objectName: "threadBar"
        visible: row.threadBarShown
        x: 48
        y: hoverBackground.y - (!row.prevMessageIsRoot && (row.replyToPrevMsg || row.sameIdAsPrevMsg) ? 16 : 0)
        width: 2
        height: hoverBackground.y + hoverBackground.height - y
        color: Qt.tint(newZulkStyle.getColor("ContentBackground"),
                                                      newZulkStyle.getColor("PrimarySeparator"))
    }

    Item {
        id: avatarSlot
        objectName: "avatarSlot"
        x: row.avatarSlotX
        width: row.avatarSlotWidth
        height: 32
        visible: row.firstMessage && row.avatarsEnabled

        ContactAvatar {
            objectName: "senderAvatar"
            visible: row.incoming
            anchors.fill: parent
            contact: parent.visible && row.incoming ? row.senderContact : null
            showPresence: false
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: if (row.uiData && row.senderContact) row.uiData.showParticipantMouseOver(row.senderContact, true)
                onExited: if (row.uiData) row.uiData.hideParticipantMouseOver()
            }
        }
        ChatMessageSelfAvatar {
            objectName: "selfAvatar"
            visible: !row.incoming
            anchors.fill: parent
        }
    }

    ChatMessageThreadInfo {
        id: header
        objectName: "attachmentHeader"
        x: avatarSlot.x + avatarSlot.width + (row.disconnectedReply ? 32 : 16)
        width: row.width - x - 16
        height: row.firstMessage ? 18 : 0
        visible: row.firstMessage
        row: row
        incoming: row.incoming
        inThreadView: row.inThreadView
        onShowTooltip: function(text) { row.showTooltip(text) }
        onHideTooltip: row.hideTooltip()
        onEntered: if (truncated) row.showTooltip(QmlHelper.toPlainText(headerText))
        onExited: if (truncated) row.hideTooltip()
    }

    MouseArea {
        id: attachment
        objectName: "attachmentArea"
        x: avatarSlot.x + avatarSlot.width + 16 + (row.disconnectedBarShown ? 16 : 0)
        y: header.height + row.attachmentTopMargin
        width: row.attachmentWidth
        height: Math.max(thumbnail.thumbnailAspect > 0 ? width / thumbnail.thumbnailAspect : 0,
                         preview.previewAspect > 0 ? width / preview.previewAspect : 0, 60)
        hoverEnabled: true
        onEntered: row.userActivity()
        onPositionChanged: row.userActivity()
        onClicked: row.buttonClicked()
        onDoubleClicked: {
            if (row.uiData && row.transfer)
                row.uiData.showAttachmentPreviewClicked(row.transfer)
        }

        Rectangle {
            anchors.fill: parent
            color: newZulkStyle.getColor("ContentBackground")
        }
        PluvoThumbnail {
            id: thumbnail
            anchors.fill: parent
            anchors.margins: 2
            bubbleRadius: 0
            pluvoFT: row.transfer
            maxThumbnailSize: attachment.width
            visible: thumbnailLoaded && !preview.visible
        }
        PluvoAttachmentPreview {
            id: preview
            anchors.fill: parent
            anchors.margins: 2
            pluvoFT: row.transfer
            previewIndex: 0
            availableSize: Qt.size(attachment.width, attachment.height)
            visible: !!row.transfer && row.transfer.isAnimated && previewLoaded
            // An animation starts by itself only on a message the user has not read yet.
            Component.onCompleted: {
                playing = !!row.chat && row.myMessageId !== "" && row.chat.isMessageUnread(row.myMessageId)
                paused = !playing
            }
        }
        // Darkens the picture under the pointer, in the shape of the message's bubble.
        HoverForegroundChatMessageImage {
            objectName: "hoverForegroundImage"
            anchors.fill: parent
            anchors.margins: 2
            visible: row.messageHovered && attachment.containsMouse && (thumbnail.visible || preview.visible)
            isIncoming: row.incoming
            isFirst: row.firstMessage
            isMiddle: !row.firstMessage && !row.lastMessage
            isLast: row.lastMessage
            bubbleRadius: thumbnail.bubbleRadius
        }
        Rectangle {
            id: controlPanel
            objectName: "controlPanel"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 2
            height: 56
            // Over a picture only while the pointer is on it, or the keyboard is in the row.
            visible: !thumbnail.thumbnailLoaded || attachment.containsMouse || row.activeFocus
            color: newZulkStyle.getColor("FileAvatarBackground")

            Rectangle {
                objectName: "progressBar"
                visible: row.showSendingText
                width: parent.width * row.transferProgress / 100
                height: 4
                color: newZulkStyle.getColor("ChatButton")
            }
            Rectangle {
                objectName: "panelLine"
                visible: thumbnail.thumbnailLoaded
                width: parent.width
                height: 1
                color: "black"
                opacity: 0.06
            }
            PluvoAttachmentControls {
                objectName: "attachmentControls"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: row.showSendingText ? 4 : 0
                transfer: row.transfer
                attachmentRow: row
                outgoing: !row.incoming
                filePath: model.filepath || ""
                primaryText: model.display || ""
                useIcon: !thumbnail.visible && !preview.visible
                previewPlaying: row.previewPlaying
                onShowTooltip: function(text) { row.showTooltip(text) }
                onHideTooltip: row.hideTooltip()
                onButtonClicked: row.buttonClicked()
                onPlayPreview: {
                    preview.playing = true
                    preview.paused = false
                }
                onPausePreview: preview.paused = true
            }
        }
        Rectangle {
            objectName: "attachmentFrame"
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.12)
        }
    }

    Text {
        id: sendingText
        objectName: "sendingText"
        x: attachment.x
        y: attachment.y + attachment.height
        visible: row.showSendingText
        height: visible ? implicitHeight : 0
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: newZulkStyle.getColor("DimmedText")
        text: qsTr("Sending...") + rootWindow.languageChangeProperty
    }

    Rectangle {
        objectName: "disconnectedThreadBar"
        visible: row.disconnectedBarShown
        z: 1
        x: 48
        y: row.firstMessage ? header.y : attachment.y - (row.sameIdAsPrevMsg ? 8 : 0)
        width: 2
        height: attachment.y + attachment.height - y
        color: Qt.tint(newZulkStyle.getColor("ContentBackground"),
                                                      newZulkStyle.getColor("PrimarySeparator"))
    }

    ChatFlagDeleteButton {
        id: actions
        objectName: "messageActions"
        z: 2
        visible: AppInfo.isPluvoVariant && row.cloudSession && row.messageHovered && !row.sameIdAsPrevMsg
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: hoverBackground.y - height / 2
        flagSelected: row.attachmentFlagged
        showThread: !row.inThreadView && row.inAThread
        startThread: !row.inThreadView && !row.inAThread
        showEdit: false
        showDelete: !row.incoming
        onShowTooltip: function(text) { row.showTooltip(text) }
        onHideTooltip: row.hideTooltip()
        onDeleteMessage: {
            console.log("Deleting message " + row.myMessageId)
            if (row.uiData)
                row.uiData.deletePluvoMessage(row.myMessageId)
            row.buttonClicked()
        }
        onFlagMessage: {
            console.log("Toggling flag of message " + row.myMessageId)
            if (row.chat)
                row.chat.toggleMessageFlag(row.myMessageId)
            row.buttonClicked()
        }
        onShowThreadView: {
            console.log("Showing thread view of message " + row.myMessageId)
            row.hideTooltip()
            row.showThreadView(model.parentId || "")
            row.buttonClicked()
        }
        onCreateThread: {
            console.log("Creating a thread from message " + row.myMessageId)
            row.hideTooltip()
            row.createThread(row.myMessageId)
            row.buttonClicked()
        }
    }
}
