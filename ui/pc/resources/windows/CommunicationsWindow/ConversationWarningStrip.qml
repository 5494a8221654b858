import QtQuick 2.15
import Quorvane 2.0

// What went wrong with the conversation's share or conference, over the top of its content.
Rectangle {
    id: strip
    objectName: "conversationWarningStrip"

    property QtObject uiData: null
    property QtObject session: null

    readonly property string shareError: uiData !== null && session !== null && session.share !== null
                                         ? uiData.brixError : ""
    readonly property string conferenceError: uiData !== null ? uiData.meetMeError : ""

    visible: shareError !== "" || conferenceError !== ""
    implicitHeight: visible ? texts.implicitHeight + 12 : 0
    color: newZulkStyle.getColor("ErrorBackground")

    Accessible.role: Accessible.AlertMessage
    Accessible.name: [shareError, conferenceError].filter(function(t) { return t !== "" }).join("\n")

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 4

        Text {
            objectName: "shareErrorText"
            width: parent.width
            visible: strip.shareError !== ""
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: newZulkStyle.getColor("Gray100")
            text: strip.shareError
        }
        Text {
            objectName: "conferenceErrorText"
            width: parent.width
            visible: strip.conferenceError !== ""
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: newZulkStyle.getColor("Gray100")
            text: strip.conferenceError
        }
    }
}
