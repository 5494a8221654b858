import QtQuick 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 360
    height: 120
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    Text {
        objectName: "sessionText"
        anchors.fill: parent
        anchors.margins: 12
        wrapMode: Text.Wrap
        text: (ondSession ? qsTr("Meeting session: %1").arg(ondSession.objectName)
                                     : qsTr("No meeting session")) + languageChangeProperty
        color: root.textColor
        font.family: newZulkStyle ? newZulkStyle.fontFamily : ""
    }
}
