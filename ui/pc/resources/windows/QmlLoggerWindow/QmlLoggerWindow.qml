import QtQuick 2.12
import QtQuick.Controls 1.4

Rectangle {
    id: root
    width: 600
    height: 800
    color: "white"

    TextArea {
        id: logText
        objectName: "logText"
        anchors.fill: parent
        anchors.margins: 12
        readOnly: true
    }
}
