import QtQuick 2.12

// A small flat button of the session debug rows; a switch shows its value in colour.
Rectangle {
    id: button
    property alias text: label.text
    // A switch shows its value in colour; the others stay in the off colour.
    property bool switchedOn: false
    signal clicked()

    height: 15
    // Centred in the 17-pixel row.
    y: 1
    radius: 2
    border.width: 1
    border.color: newZulkStyle.getColor("Gray30")
    color: newZulkStyle.getColor(switchedOn ? "WidgetOn" : "WidgetOff")

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: button.clicked()

    Text {
        id: label
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 10
        color: "black"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
