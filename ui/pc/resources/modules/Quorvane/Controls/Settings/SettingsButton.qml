import QtQuick 2.15
import Quorvane.Controls 2.0

// A 28 px row with a framed button that fills on hover; a click emits the item's clicked().
Item {
    id: buttonRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    property int buttonHeight: 22
    property int textSize: 12
    property string fontFamily: newZulkStyle.fontFamily

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    implicitHeight: 28

    TextButton {
        id: button
        objectName: "control"
        readonly property int settingsTextId: buttonRow.settingsTextId
        anchors.centerIn: parent
        height: buttonRow.buttonHeight
        width: Math.min(Math.max(56, buttonText.implicitWidth + 24), 220, buttonRow.width)
        radius: 4
        activeFocusOnTab: true
        color: hovered ? (newZulkStyle.getColor("PrimaryButton")) : "transparent"
        border.width: activeFocus ? 2 : 1
        border.color: newZulkStyle.getColor(activeFocus ? "FocusRing" : "PrimaryButton")
        hoverColor: "transparent"
        useHoverBackgroundAnimation: false
        label: ""
        Accessible.role: Accessible.Button
        Accessible.name: buttonText.text
        onClicked: if (buttonRow.settingsItem) buttonRow.settingsItem.clicked()

        TextLabel {
            id: buttonText
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            font.pixelSize: buttonRow.textSize
            font.family: buttonRow.fontFamily
            color: newZulkStyle.getColor(button.hovered ? "PrimaryButtonReverse" : "PrimaryButton")
            text: buttonRow.settingsItem ? buttonRow.settingsItem.description : ""
        }
    }

    Connections {
        target: buttonRow.settingsItem
        function onActivated() { button.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
