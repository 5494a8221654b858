import QtQuick 2.12
import Quorvane 2.0
import "../../MainWindow"

// One file transfer of a conversation: progress, state and the actions the state allows.
ChatDelegateBase {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 400
    height: bubbleColumn.y + bubble.height + 4
    selectableText: null

    readonly property var transfer: model.transfer || null
    readonly property bool outgoing: model.direction === FileTransfer.OutgoingDirection
    readonly property bool valid: !!transfer && transfer.isValid
    readonly property int transferState: transfer ? transfer.state : -1
    readonly property bool waiting: transferState === FileTransfer.SBegin || transferState === FileTransfer.SAskingUser
                                    || transferState === FileTransfer.SPrepare
    readonly property bool succeeded: transferState === FileTransfer.SSuccess && !!transfer && transfer.fileExists
    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    // The conversation's message model, under the sorted list the view shows.
    readonly property var messageModel: uiData && uiData.messageModel
                                        ? (uiData.messageModel.sourceModel || uiData.messageModel) : null
    readonly property bool showAvatar: !outgoing && firstMessage && avatarsEnabled

    readonly property bool showProgress: valid && ((outgoing && waiting) || transferState === FileTransfer.STransferring)
    readonly property bool showCancel: valid && (transferState === FileTransfer.SBegin || transferState === FileTransfer.SPrepare
                                                 || transferState === FileTransfer.STransferring)
    readonly property bool showAcceptDecline: valid && !outgoing && waiting
    readonly property string statusText: statusOf(transferState) + rootWindow.languageChangeProperty

    signal transferAccepted(var transfer)

    function tooLarge() {
        var model = row.messageModel
        if (model && typeof model.isFileSizeTooLarge === "function")
            return model.isFileSizeTooLarge(transfer, transfer.size, outgoing)
        return false
    }

    function statusOf(s) {
        if (!transfer)
            return ""
        switch (s) {
        case FileTransfer.SBegin:
        case FileTransfer.SAskingUser:
        case FileTransfer.SPrepare:
        case FileTransfer.SStarting:
            if (!valid)
                //: ERROR
                return qsTr("Transfer failed")
            return outgoing ? qsTr("Waiting...") : qsTr("File Size %1").arg(QmlHelper.formatSize(transfer.size))
        case FileTransfer.STransferring:
            return qsTr("%1 of %2").arg(QmlHelper.formatSize(transfer.bytesTransferred))
                                   .arg(QmlHelper.formatSize(transfer.size))
        case FileTransfer.SSuccess:
            if (transfer.fileExists)
                return qsTr("View File")
            //: ERROR
            return qsTr("The file does not exist")
        case FileTransfer.SDone:
            return qsTr("File sent")
        case FileTransfer.SCancelled:
            if (tooLarge())
                return outgoing
                        ? qsTr("File Size %1. The outgoing file is too large. The transfer was cancelled.").arg(QmlHelper.formatSize(transfer.size))
                        : qsTr("File Size %1. The incoming file is too large. The transfer was cancelled.").arg(QmlHelper.formatSize(transfer.size))
            if (transfer.isRejectedFileType)
                return qsTr("Transfer cancelled, file type not allowed.")
            return qsTr("Transfer cancelled")
        case FileTransfer.SFailed:
            //: ERROR
            return qsTr("Transfer failed")
        case FileTransfer.SRemoteFailed:
            return qsTr("Transfer timed out")
        case FileTransfer.SEncryptionRequired:
            //: ERROR
            return qsTr("Transfer failed. Incompatible encryption level.")
        default:
            return ""
        }
    }

    function act(action) {
        switch (action) {
        case "view":
            if (row.succeeded && row.messageModel)
                row.messageModel.openFileClicked(transfer.transferId)
            break
        case "folder":
            if (row.messageModel)
                row.messageModel.showFileInFolderClicked(transfer.transferId)
            break
        case "cancel":
        case "decline":
            transfer.cancel()
            break
        case "accept":
            row.transferAccepted(transfer)
            break
        }
        row.buttonClicked()
    }

    component LinkText: Text {
        id: link
        property string action
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.underline: linkArea.containsMouse || activeFocus
        color: newZulkStyle.getColor("AccentText")
        activeFocusOnTab: visible
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: row.act(action)
        Keys.onReturnPressed: row.act(action)
        Keys.onEnterPressed: row.act(action)
        MouseArea {
            id: linkArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.act(link.action)
        }
    }
    component Separator: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: newZulkStyle.getColor("SecondaryContentText")
        text: " | "
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("File transfer, %1, %2, %3, %4").arg(QmlHelper.toPlainText(msgSender))
                                                           .arg(timeStamp ? QmlHelper.formatTime(timeStamp) : "")
                                                           .arg(model.display || "")
                                                           .arg(succeeded ? qsTr("File received") : statusText)
                     + rootWindow.languageChangeProperty

    ContactAvatar {
        objectName: "senderAvatar"
        visible: row.showAvatar
        x: 8
        y: 4
        width: 32
        height: 32
        contact: row.showAvatar ? row.senderContact : null
        showPresence: false
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: if (row.uiData && row.senderContact) row.uiData.showParticipantMouseOver(row.senderContact, true)
            onExited: if (row.uiData) row.uiData.hideParticipantMouseOver()
        }
    }

    Column {
        id: bubbleColumn
        x: 48
        y: row.firstMessage ? 4 : 0
        width: row.width - x - 8
        spacing: 2

        ChatMessageThreadInfo {
            objectName: "transferHeader"
            visible: row.firstMessage
            width: parent.width
            row: row
            incoming: !row.outgoing
        }

        Item {
            width: parent.width
            height: bubble.height

            ChatMessageBubble {
                id: bubble
                objectName: "transferBubble"
                width: Math.min(365, parent.width)
                height: Math.max(progressArc.visible ? 56 : 0, texts.height + 16)
                x: row.outgoing ? parent.width - width : 0
                // A light shade of the content background in either appearance, as the
                // attachment rows of cloud conversations, so that the texts stay readable.
                color: Qt.tint(newZulkStyle.getColor("ContentBackground"),
                                              newZulkStyle.getColor("PrimarySeparator"))
                topLeftRound: row.outgoing || row.firstMessage
                topRightRound: !row.outgoing || row.firstMessage
                bottomLeftRound: row.outgoing || (row.lastMessage && !row.firstMessage)
                bottomRightRound: !row.outgoing || (row.lastMessage && !row.firstMessage)

                CircularProgressBar {
                    id: progressArc
                    objectName: "progressArc"
                    visible: row.showProgress
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    minimumValue: 0
                    maximumValue: 100
                    currentValue: row.transfer ? row.transfer.progress : 0
                    color: newZulkStyle.getColor("PrimaryButton")
                }

                Column {
                    id: texts
                    x: progressArc.visible ? progressArc.x + progressArc.width + 8 : 8
                    y: 8
                    width: bubble.width - x - 8
                    spacing: 2

                    Text {
                        objectName: "fileName"
                        width: parent.width
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: 14
                        color: newZulkStyle.getColor("PrimaryContentText")
                        text: model.display || ""
                    }
                    Row {
                        objectName: "statusLine"

                        Text {
                            objectName: "statusText"
                            visible: !row.succeeded
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            width: Math.min(implicitWidth, texts.width)
                            font.pixelSize: 12
                            color: newZulkStyle.getColor("SecondaryContentText")
                            text: row.statusText
                        }
                        LinkText {
                            objectName: "viewFileLink"
                            visible: row.succeeded
                            action: "view"
                            text: row.statusText
                        }
                        Separator { visible: row.succeeded }
                        LinkText {
                            objectName: "showInFolderLink"
                            visible: row.succeeded
                            action: "folder"
                            text: qsTr("Show in Folder") + rootWindow.languageChangeProperty
                        }
                    }
                    Row {
                        objectName: "actionLine"
                        LinkText {
                            objectName: "cancelLink"
                            visible: row.showCancel
                            action: "cancel"
                            text: qsTr("Cancel") + rootWindow.languageChangeProperty
                        }
                        LinkText {
                            objectName: "acceptLink"
                            visible: row.showAcceptDecline
                            action: "accept"
                            text: qsTr("Accept") + rootWindow.languageChangeProperty
                        }
                        Separator { visible: row.showAcceptDecline }
                        LinkText {
                            objectName: "declineLink"
                            visible: row.showAcceptDecline
                            action: "decline"
                            text: qsTr("Decline") + rootWindow.languageChangeProperty
                        }
                    }
                }
            }
        }
    }
}
