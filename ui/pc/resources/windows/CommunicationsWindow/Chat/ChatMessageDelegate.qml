import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0
import "../../MainWindow"

// A chat message: avatar and header on the first row of a group, then the text; cloud
// conversations add the action bar while hovered.
ChatDelegateBase {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 400
    height: Math.max(content.y + content.height, avatarPlace.visible ? avatarPlace.y + avatarPlace.height : 0) + 4
    selectableText: messageText

    // Set by the history view.
    property bool inThreadView: false

    // Chat rows count 0 as the user's own messages.
    readonly property bool incoming: model.direction === 1
    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property bool showAvatar: firstMessage && avatarsEnabled
    readonly property var session: uiData ? uiData.session : null
    readonly property var chat: session ? session.chat : null
    readonly property bool cloudChat: AppInfo.isPluvoVariant && !!session && typeof session.isPluvoSession === "function"
                                      && session.isPluvoSession()
    readonly property bool showActions: cloudChat && messageHovered && !sameIdAsPrevMsg
    readonly property string messageMarkup: String(model.display || "")

    signal showTooltip(string text)
    signal hideTooltip()
    signal createThread(string messageId)
    signal showThreadView(string parentId)
    signal editMessage(string messageId, string text)

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1, %2, %3").arg(msgSender).arg(header.formattedTimeStamp)
                                       .arg(QmlHelper.toPlainText(messageMarkup)) + rootWindow.languageChangeProperty

    function handleLink(link) {
        var mentionPrefix = "glimra-mention:"
        if (AppInfo.isPluvoVariant && String(link).indexOf(mentionPrefix) === 0) {
            if (uiData)
                uiData.startChatFromGuid(String(link).substring(mentionPrefix.length))
            return
        }
        openLink(link)
    }

    Rectangle {
        objectName: "hoverBackground"
        anchors.fill: parent
        visible: row.messageHovered
        color: newZulkStyle.getColor("HoverBackground")
    }

    Item {
        id: avatarPlace
        objectName: "avatarPlace"
        visible: row.showAvatar
        x: 8
        y: 4
        width: 32
        height: 32

        ContactAvatar {
            objectName: "senderAvatar"
            visible: row.incoming
            anchors.fill: parent
            contact: row.showAvatar ? row.senderContact : null
            showPresence: false
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: avatarHover.restart()
                onExited: {
                    avatarHover.stop()
                    if (row.uiData)
                        row.uiData.hideParticipantMouseOver()
                }
            }
            Timer {
                id: avatarHover
                interval: 500
                onTriggered: if (row.uiData && row.senderContact) row.uiData.showParticipantMouseOver(row.senderContact, true)
            }
        }
        ChatMessageSelfAvatar {
            objectName: "selfAvatar"
            visible: !row.incoming
            anchors.fill: parent
        }
    }

    Column {
        id: content
        x: 48
        y: row.firstMessage ? 4 : 0
        width: row.width - x - 8

        ChatMessageThreadInfo {
            id: header
            objectName: "messageHeader"
            visible: row.firstMessage
            width: parent.width
            row: row
            incoming: row.incoming
            inThreadView: row.inThreadView
            onShowTooltip: row.showTooltip(text)
            onHideTooltip: row.hideTooltip()
            onEntered: if (truncated) row.showTooltip(QmlHelper.toPlainText(headerText))
            onExited: if (truncated) row.hideTooltip()
        }

        Item {
            width: parent.width
            height: messageFlick.height

            Rectangle {
                objectName: "threadBar"
                visible: (row.inThreadView && !row.threadParent) || (row.threadReply && row.replyToPrevMsg)
                x: -8
                width: 2
                height: parent.height
                color: newZulkStyle.getColor("Separators")
            }
            Rectangle {
                objectName: "disconnectedThreadBar"
                visible: !row.inThreadView && row.disconnectedReply
                x: -6
                width: 2
                height: parent.height
                color: newZulkStyle.getColor("ChatButton")
            }

            Flickable {
                id: messageFlick
                width: parent.width
                height: messageText.height + (hBar.visible ? hBar.height : 0)
                contentWidth: Math.max(width, messageText.width)
                contentHeight: messageText.height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                clip: interactive
                ScrollBar.horizontal: ScrollBar {
                    id: hBar
                    policy: messageFlick.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    visible: messageFlick.interactive
                }

                function ensureVisible(r) {
                    if (contentX >= r.x)
                        contentX = r.x
                    else if (contentX + width <= r.x + r.width)
                        contentX = r.x + r.width - width
                }

                TextEdit {
                    id: messageText
                    objectName: "messageText"
                    width: Math.max(messageFlick.width, Math.min(implicitWidth, 4 * messageFlick.width))
                    readOnly: true
                    selectByMouse: false
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 14
                    color: newZulkStyle.getColor("PrimaryContentText")
                    selectionColor: newZulkStyle.getColor("HighlightedBackground")
                    selectedTextColor: color
                    text: QmlHelper.processPluvoMentionsInMessage(row.messageMarkup, messageFlick.width, font, color,
                                                                  false)
                    onLinkActivated: row.handleLink(link)
                    onCursorRectangleChanged: messageFlick.ensureVisible(cursorRectangle)
                    onHoveredLinkChanged: {
                        if (hoveredLink !== "") {
                            linkRest.restart()
                        } else {
                            linkRest.stop()
                            row.hideTooltip()
                        }
                    }
                    Timer {
                        id: linkRest
                        interval: 500
                        onTriggered: {
                            var link = String(messageText.hoveredLink)
                            var mentionPrefix = "glimra-mention:"
                            if (AppInfo.isPluvoVariant && link.indexOf(mentionPrefix) === 0) {
                                if (row.uiData)
                                    row.uiData.showParticipantMouseOverFromGuid(link.substring(mentionPrefix.length))
                            } else if (link !== "") {
                                row.showTooltip(link)
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: messageText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                    }
                }
            }
        }

        Row {
            objectName: "unsupportedFeatureLine"
            visible: !!model.unsupportedFeatureMessage
            height: visible ? 18 : 0
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                source: brandedImgs && parent.visible
                        ? brandedImgs.pathPrefix() + "windows/Chat/unsupported_feature_normal.png" : ""
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - 18
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 12
                color: newZulkStyle.getColor("ErrorText")
                text: QmlHelper.getUnsupportedFeatureText() + rootWindow.languageChangeProperty
            }
        }
    }

    ChatFlagDeleteButton {
        id: actions
        objectName: "messageActions"
        visible: row.showActions
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 0
        z: 2
        flagSelected: row.flaggedMessage
        showThread: !row.inThreadView && row.inAThread
        startThread: !row.inThreadView && !row.inAThread
        showEdit: !row.incoming && !row.inThreadView
        allowEdit: !row.sharedContent
        showDelete: !row.incoming
        onShowTooltip: row.showTooltip(text)
        onHideTooltip: row.hideTooltip()
        onFlagMessage: {
            row.hideTooltip()
            if (row.chat)
                row.chat.toggleMessageFlag(row.myMessageId)
            row.buttonClicked()
        }
        onCreateThread: {
            row.hideTooltip()
            row.createThread(row.myMessageId)
            row.buttonClicked()
        }
        onShowThreadView: {
            row.hideTooltip()
            row.showThreadView(model.parentId || row.myMessageId)
            row.buttonClicked()
        }
        onEditMessage: {
            row.hideTooltip()
            row.editMessage(row.myMessageId, messageText.text)
            row.buttonClicked()
        }
        onDeleteMessage: {
            row.hideTooltip()
            if (row.uiData)
                row.uiData.deletePluvoMessage(row.myMessageId)
            row.buttonClicked()
        }
    }
}
