import QtQuick 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 360
    height: 160
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
    readonly property string fontFamily: newZulkStyle ? newZulkStyle.fontFamily : ""

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        Text {
            objectName: "callState"
            text: qsTr("Call state: %1").arg(debugInfo ? debugInfo.state : "-") + languageChangeProperty
            color: root.textColor
            font.family: root.fontFamily
        }
        Text {
            objectName: "callType"
            text: qsTr("Call type: %1").arg(debugInfo ? debugInfo.type : "-") + languageChangeProperty
            color: root.textColor
            font.family: root.fontFamily
        }
        Text {
            objectName: "microphone"
            text: (debugInfo && debugInfo.microphoneMuted ? qsTr("Microphone muted") : qsTr("Microphone on"))
                  + languageChangeProperty
            color: root.textColor
            font.family: root.fontFamily
        }
    }
}
