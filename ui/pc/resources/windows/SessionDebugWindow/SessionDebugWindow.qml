import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 480
    height: 320
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    ListView {
        id: list
        objectName: "sessionList"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        model: sessionModel
        ScrollBar.vertical: ScrollBar {}

        delegate: Text {
            width: list.width
            text: model.display !== undefined ? String(model.display) : ""
            color: root.textColor
            elide: Text.ElideRight
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: list.count === 0
        text: qsTr("No session information") + languageChangeProperty
        color: root.textColor
    }
}
