import QtQuick 2.12
import QtQuick.Controls 1.4

Rectangle {
    id: root
    width: 375
    height: 400
    color: "white"

    Label {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
        text: qsTr("Style view")
    }
}
