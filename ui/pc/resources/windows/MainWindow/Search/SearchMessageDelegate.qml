import QtQuick 2.15
import Quorvane 2.0
import ".."
import "../../CommunicationsWindow/Chat"
import "../../CommunicationsWindow/Pluvo"

// One message search hit: the conversation it belongs to, the message (or file or space) and
// when it was sent. Activating it opens the conversation.
Item {
    id: row

    // The hit (Utils::Search::Message) and the core's result behind it.
    property QtObject modelItem: null
    readonly property QtObject result: modelItem ? modelItem.result : null
    // The window that shows the hover cards and decides single-click activation.
    property QtObject window: null
    property string searchText: ""
    property string highlightStyle: "font-weight:bold;"
    property bool filesPage: false
    property bool spacesPage: false
    property string languageChangeProperty: window && window.languageChangeProperty !== undefined
                                            ? window.languageChangeProperty : ""

    // Chat types of the core (Zelq::Controllers::ChatType).
    readonly property int chat1To1: 0
    readonly property int chatBroadcastIncoming: 2
    readonly property int chatBroadcastOutgoing: 3
    readonly property int chatGroupAlias: 4
    readonly property int chatPluvo: 5

    readonly property string fontFamily: newZulkStyle.fontFamily
    readonly property QtObject contactObject: result ? result.contextContact : null
    readonly property QtObject conversationObject: result ? result.pluvoConversation : null
    readonly property string timeText: result && !isNaN(result.timeStamp.getTime())
                                       ? qsTr("%1, %2").arg(QmlHelper.formatHistoryEntryDay(result.timeStamp))
                                                       .arg(QmlHelper.formatTime(result.timeStamp)) + languageChangeProperty
                                       : ""
    readonly property string senderName: {
        const name = result ? QmlHelper.getSenderSimpleName(result.senderContact) : ""
        return name !== "" ? name + " \u2022 " : ""
    }
    readonly property bool threeLines: filesPage && result !== null && result.secondaryContent !== ""
    readonly property bool showAvatar: !filesPage && (contactObject !== null || conversationObject !== null)
                                       && typeof profilePictureHelper !== "undefined" && profilePictureHelper !== null
                                       && !!profilePictureHelper.showProfilePictures
    // A file's thumbnail, once its transfer is complete.
    readonly property QtObject transfer: result ? result.transfer : null
    readonly property QtObject completeTransfer: transfer && transfer.state === FileTransfer.SSuccess ? transfer : null
    readonly property bool showThumbnail: filesPage && transfer !== null

    signal clicked()
    signal doubleClicked()

    function styleColor(name) { return newZulkStyle.getColor(name) }

    function highlighted(text, size, width) {
        return QmlHelper.modifyStyle(text, searchText, highlightStyle, fontFamily, size, Math.max(width, 0))[0]
    }

    function titleText() {
        if (!result)
            return ""
        const names = result.participantNames
        if (result.chatType === chatGroupAlias)
            return names !== "" ? qsTr("Chat (%1)").arg(names) : qsTr("Chat")
        if (result.chatType === chatBroadcastIncoming || result.chatType === chatBroadcastOutgoing)
            return names !== "" ? qsTr("Broadcast (%1)").arg(names) : qsTr("Broadcast")
        if (contactObject) {
            const context = result.conversationContext
            if (QmlHelper.isAdhoc(context))
                return qsTr("Group Chat")
            if (QmlHelper.isMyRoom(context))
                return QmlHelper.isOwnContact(contactObject) ? qsTr("My Room")
                                                             : qsTr("Room (%1)").arg(contactObject.displayName)
            return contactObject.displayName
        }
        return result.title
    }

    // The message as a preview after the sender's name, within the row.
    function messagePreview(text) {
        if (text === "")
            return ""
        const senderWidth = QmlHelper.calcTextWidth(senderName, Qt.font({ family: fontFamily, pixelSize: 12 }))
        return QmlHelper.getMessagePreview(senderName, highlighted(text, 12, row.width - senderWidth))
    }

    function detailsText() {
        if (!result)
            return ""
        const count = result.participants.length
        if (spacesPage)
            return senderName !== ""
                    ? qsTr("%1 + %2 others").arg(highlighted(senderName, 12, row.width)).arg(count - 1)
                    : qsTr("%1 people").arg(count)
        return filesPage ? highlighted(result.content, 12, row.width) : messagePreview(result.content)
    }

    function showHoverCard() {
        if (!window || !result)
            return
        const preview = spacesPage ? "" : messagePreview(result.content)
        const myRoom = QmlHelper.isMyRoom(result.conversationContext)
        if (contactObject) {
            const cloudOnly = AppInfo.isPluvoVariant && typeof configXml !== "undefined" && configXml
                              && configXml.isPluvoOnlyChat
            const archived = cloudOnly && !myRoom
                             && ((contactObject.pluvoGuid !== undefined && contactObject.pluvoGuid !== "")
                                 || (result.chatType !== chat1To1 && result.chatType !== chatBroadcastIncoming
                                     && result.chatType !== chatPluvo))
            window.showChatContactMouseOver(contactObject, preview, timeText, archived, myRoom)
        } else if (conversationObject) {
            window.showSpaceMouseOver(conversationObject, preview, timeText, false, true)
        }
    }

    height: threeLines ? 72 : 56
    Accessible.role: Accessible.ListItem
    Accessible.name: QmlHelper.toPlainText(titleLabel.text)

    Rectangle {
        anchors.fill: parent
        color: row.styleColor("HoverBackground")
        opacity: rowArea.containsMouse ? 0.05 : 0
    }

    MouseArea {
        id: rowArea
        objectName: "messageRowArea"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            row.clicked()
            if (row.window && row.window.singleClickMode && row.modelItem)
                row.modelItem.openConversation()
        }
        onDoubleClicked: {
            row.doubleClicked()
            if (!(row.window && row.window.singleClickMode) && row.modelItem)
                row.modelItem.openConversation()
        }
        onEntered: row.showHoverCard()
        onExited: {
            if (row.window)
                row.window.hideContactMouseOver()
        }
    }

    Item {
        id: picture
        x: 12
        width: row.showAvatar || row.showThumbnail ? 32 : 0
        height: 32
        anchors.verticalCenter: parent.verticalCenter
        visible: width > 0

        ContactAvatar {
            objectName: "messageAvatar"
            anchors.fill: parent
            visible: row.showAvatar && row.contactObject !== null
            contact: visible ? row.contactObject : null
            ringColor: row.styleColor("MainBackground")
        }
        Loader {
            anchors.fill: parent
            active: row.showAvatar && row.contactObject === null
            sourceComponent: PluvoConversationAvatar {
                objectName: "messageConversationAvatar"
                conversation: row.conversationObject
            }
        }
        PluvoThumbnail {
            objectName: "messageThumbnail"
            anchors.fill: parent
            visible: row.showThumbnail
            pluvoFT: row.completeTransfer
        }
    }

    Column {
        anchors.left: picture.visible ? picture.right : parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Row {
            width: parent.width
            spacing: 8
            Text {
                id: titleLabel
                objectName: "messageTitle"
                width: parent.width - timeLabel.width - parent.spacing
                textFormat: Text.RichText
                font.family: row.fontFamily
                font.pixelSize: 14
                color: row.styleColor("PrimaryText")
                text: row.highlighted(row.titleText() + row.languageChangeProperty, 14, width)
            }
            Text {
                id: timeLabel
                objectName: "messageTime"
                font.family: row.fontFamily
                font.pixelSize: 12
                color: row.styleColor("SecondaryText")
                text: row.timeText
            }
        }
        Text {
            objectName: "messageSecondRow"
            width: parent.width
            textFormat: Text.RichText
            elide: Text.ElideRight
            font.family: row.fontFamily
            font.pixelSize: 12
            color: row.styleColor("SecondaryText")
            text: row.threeLines ? row.highlighted(row.result.secondaryContent, 12, width) : row.detailsText()
        }
        Text {
            objectName: "messageThirdRow"
            width: parent.width
            visible: row.threeLines
            textFormat: Text.RichText
            elide: Text.ElideRight
            font.family: row.fontFamily
            font.pixelSize: 12
            color: row.styleColor("SecondaryText")
            text: row.threeLines ? row.detailsText() : ""
        }
    }
}
