import QtQuick 2.15
import Quorvane 2.0

// The top of the action list: the conversation's picture, its name and, for a one-to-one
// conversation, the other party's status.
Item {
    id: header
    objectName: "popoverHeader"

    property QtObject conversation: null
    readonly property QtObject contact: conversation ? conversation.contact : null
    readonly property bool oneToOne: conversation !== null && conversation.type === PluvoConversation.One2One
    readonly property QtObject presence: contact ? contact.presenceData : null


    implicitHeight: avatar.height + 16 + labels.height

    PluvoConversationAvatar {
        id: avatar
        objectName: "headerAvatar"
        width: 80
        height: 80
        anchors.horizontalCenter: parent.horizontalCenter
        conversation: header.conversation
    }
    Column {
        id: labels
        y: avatar.height + 16
        width: Math.round(header.width * 0.8)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        Text {
            objectName: "headerName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 16
            font.bold: true
            color: newZulkStyle.getColor("PrimaryContentText")
            text: header.contact ? header.contact.displayName
                                 : header.conversation ? header.conversation.title : ""
        }
        Text {
            objectName: "headerStatus"
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("SecondaryContentText")
            text: header.oneToOne && header.presence ? header.presence.statusText : ""
        }
    }
}
