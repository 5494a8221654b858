import QtQuick 2.15
import Quorvane.Controls 2.0

// The header of a row that opens a column: its text, an arrow and a separator, then the
// item's inactive text or "ON". Open means "on".
Item {
    id: dropDown

    property QtObject settingsItem: null
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool open: settingsItem ? settingsItem.on : false
    readonly property string inactiveText: settingsItem ? settingsItem.inactiveText : ""
    readonly property string stateText: settingsItem && !settingsItem.active ? inactiveText : qsTr("ON")

    signal controlFocused(real controlY, real controlHeight)

    function flip() {
        if (settingsItem && enabled)
            settingsItem.on = !settingsItem.on
    }

    implicitHeight: header.y + header.height + (stateLine.visible ? stateLine.implicitHeight + 4 : 0)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: title.text + "," + (stateLine.visible ? stateLine.text : "")

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            flip()
            event.accepted = true
        }
    }
    onActiveFocusChanged: if (activeFocus) controlFocused(mapToItem(null, 0, 0).y, height)

    Item {
        id: header
        objectName: "dropDownHeader"
        y: 28
        width: dropDown.width
        height: 28

        TextLabel {
            id: title
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.NoWrap
            font.pixelSize: 14
            color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
            text: dropDown.settingsItem ? dropDown.settingsItem.description : ""
        }
        Image {
            id: arrow
            objectName: "dropDownArrow"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            sourceSize: Qt.size(12, 12)
            rotation: dropDown.open ? 180 : 0
            source: brandedImgs ? brandedImgs.pathPrefix() + "components/arrows/header_arrow.png" : ""
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: -16
            width: parent.width + 32
            height: 1
            color: newZulkStyle.getColor(_inContentBackground ? "Separators" : "PrimarySeparator")
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: dropDown.flip()
        }
    }

    TextLabel {
        id: stateLine
        objectName: "dropDownState"
        anchors.top: header.bottom
        anchors.topMargin: 4
        width: dropDown.width
        visible: dropDown.inactiveText !== ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "SecondaryContentText" : "SecondaryText")
        text: dropDown.stateText
    }
}
