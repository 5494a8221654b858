import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The row's text drawn as a link; a click emits the item's clicked().
Item {
    id: linkRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    implicitHeight: link.implicitHeight + 8

    TextLabel {
        id: link
        objectName: "control"
        readonly property int settingsTextId: linkRow.settingsTextId
        anchors.verticalCenter: parent.verticalCenter
        x: linkRow.settingsTextId === SettingsItemTextId.LinkVesto ? (linkRow.width - width) / 2 : 0
        width: Math.min(implicitWidth, linkRow.width)
        activeFocusOnTab: true
        font.pixelSize: linkRow.settingsTextId === SettingsItemTextId.HighlightCallServicesLinkText ? 14 : 12
        font.underline: linkMouse.containsMouse || activeFocus
        color: newZulkStyle.getColor("PrimaryButton")
        text: linkRow.settingsItem ? linkRow.settingsItem.description : ""
        Accessible.role: Accessible.Link
        Keys.onReturnPressed: linkRow.settingsItem.clicked()
        Keys.onEnterPressed: linkRow.settingsItem.clicked()
        MouseArea {
            id: linkMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: if (linkRow.settingsItem) linkRow.settingsItem.clicked()
        }
    }

    Connections {
        target: linkRow.settingsItem
        function onActivated() { link.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
