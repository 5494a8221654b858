import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0 as QC

// A strip over the conversation while the user waits to be admitted to a moderated room:
// the user's answer goes to the room.
Rectangle {
    id: question
    objectName: "roomApprovalQuestion"

    property QtObject uiData: null

    visible: uiData !== null && uiData.roomApprovalState === RoomApprovalState.Pending
    implicitHeight: visible ? content.implicitHeight + 16 : 0
    color: newZulkStyle.getColor("ContentBackground")
    border.width: 1
    border.color: newZulkStyle.getColor("PrimarySeparator")

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8

        Text {
            objectName: "roomApprovalText"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: newZulkStyle.getColor("PrimaryContentText")
            text: qsTr("This room's owner admits participants on request. Ask to join the room?")
                  + languageChangeProperty
        }
        Row {
            spacing: 8
            QC.TextButton {
                objectName: "roomApprovalAsk"
                label: qsTr("Ask to Join") + languageChangeProperty
                onClicked: question.uiData.handleChangeRoomApprovalState(true)
            }
            QC.TextButton {
                objectName: "roomApprovalDecline"
                label: qsTr("Leave") + languageChangeProperty
                onClicked: question.uiData.handleChangeRoomApprovalState(false)
            }
        }
    }
}
