import QtQuick 2.15

// The panel to set availability for chosen contacts.
Rectangle {
    id: panel
    width: 360
    height: 420
    radius: 4
    color: newZulkStyle.getColor("ContentBackground")

    Text {
        anchors.top: parent.top
        anchors.margins: 16
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Advanced presence")
    }
}
