import QtQuick 2.15

// A rounded outline button of the popover's pages; filled while hovered.
Rectangle {
    id: button

    property string text: ""
    signal clicked()


    width: 100
    height: 32
    radius: 16
    activeFocusOnTab: true
    color: hover.containsMouse ? newZulkStyle.getColor("PrimaryButton") : "transparent"
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? newZulkStyle.getColor("FocusRing") : newZulkStyle.getColor("PrimaryButton")
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    Text {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 14
        color: hover.containsMouse ? newZulkStyle.getColor("PrimaryButtonReverse")
                                   : newZulkStyle.getColor("PrimaryButton")
        text: button.text
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
