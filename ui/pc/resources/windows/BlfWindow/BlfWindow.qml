import QtQuick 2.12
import QtQuick.Controls 2.12

Rectangle {
    id: root
    width: 280
    height: 480
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    Text {
        id: heading
        objectName: "heading"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        text: qsTr("Team Telephony") + languageChangeProperty
        font.pixelSize: 16
        color: root.textColor
    }

    ListView {
        id: lines
        objectName: "lineList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        model: blfContactsModel

        delegate: Text {
            width: lines.width
            text: model.display !== undefined ? String(model.display) : ""
            color: root.textColor
            elide: Text.ElideRight
        }
    }
}
