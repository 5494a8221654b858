import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 360
    height: 240
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    Text {
        id: heading
        objectName: "heading"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        text: qsTr("New Add-ins") + languageChangeProperty
        font.pixelSize: 16
        color: root.textColor
    }

    ListView {
        id: list
        objectName: "connectorList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        model: connectorModel

        delegate: Text {
            width: list.width
            text: model.display !== undefined ? String(model.display) : ""
            color: root.textColor
            elide: Text.ElideRight
        }
    }
}
