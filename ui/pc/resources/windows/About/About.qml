import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 360
    height: 200
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
    readonly property string fontFamily: newZulkStyle ? newZulkStyle.fontFamily : ""

    Column {
        anchors.centerIn: parent
        spacing: 8

        Text {
            objectName: "productName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: productName
            font.pixelSize: 20
            font.family: root.fontFamily
            color: root.textColor
        }

        Text {
            objectName: "productVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Version %1").arg(productVersion) + languageChangeProperty
            font.pixelSize: 14
            font.family: root.fontFamily
            color: root.textColor

            // Support staff open the session details from here.
            MouseArea {
                anchors.fill: parent
                onDoubleClicked: showSessionDebugWindow()
            }
        }
    }
}
