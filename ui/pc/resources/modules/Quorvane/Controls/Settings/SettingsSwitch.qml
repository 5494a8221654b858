import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// A row's text at the left and a switch at the right; the switch shows and writes "on".
Item {
    id: switchRow

    // Set by a row that heads a column: the text is primary while that column shows.
    property bool headsVisibleColumn: false
    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool singleLine: typeof rootWindow !== "undefined" && rootWindow !== null
                                       && rootWindow.singleClickMode === true
    readonly property string tooltipText: settingsItem ? settingsItem.tooltipText : ""

    signal controlFocused(real controlY, real controlHeight)
    signal showTooltip(string text)
    signal hideTooltip()

    function toggleSwitch() {
        if (!switchRow.enabled)
            return
        toggle.toggle()
        toggle.toggled()
    }

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    implicitHeight: Math.max(label.implicitHeight + 16, 40)

    ControlStyles { id: controlStyles }

    TextLabel {
        id: label
        objectName: "switchText"
        anchors.left: parent.left
        anchors.right: info.visible ? info.left : toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: switchRow.singleLine ? Text.NoWrap : Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(switchRow.headsVisibleColumn
                                                   ? (_inContentBackground ? "PrimaryContentText" : "PrimaryText")
                                                   : (_inContentBackground ? "SecondaryContentText" : "SecondaryText"))
        text: switchRow.settingsItem ? switchRow.settingsItem.description : ""
        MouseArea {
            anchors.fill: parent
            onClicked: switchRow.toggleSwitch()
        }
    }

    Item {
        id: info
        objectName: "infoIcon"
        visible: switchRow.tooltipText !== ""
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: label.verticalCenter
        width: 20
        height: 20
        Image {
            anchors.centerIn: parent
            width: 12
            height: 12
            sourceSize: Qt.size(12, 12)
            source: info.visible && brandedImgs ? brandedImgs.pathPrefix() + "windows/Settings/settings_info_normal.png" : ""
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: switchRow.showTooltip(switchRow.tooltipText)
            onExited: switchRow.hideTooltip()
            onClicked: switchRow.toggleSwitch()
        }
    }

    QQC2.Switch {
        id: toggle
        objectName: "control"
        readonly property int settingsTextId: switchRow.settingsTextId
        anchors.right: parent.right
        anchors.rightMargin: 3
        anchors.top: parent.top
        anchors.topMargin: 11
        padding: 0
        checked: switchRow.settingsItem ? switchRow.settingsItem.on : false
        Accessible.name: label.text
        indicator: Loader {
            readonly property Item control: toggle
            sourceComponent: controlStyles.settingsSwitchStyle
        }
        // A provider that refuses sets "on" back, and the binding follows it.
        onToggled: if (switchRow.settingsItem) switchRow.settingsItem.on = checked
        onActiveFocusChanged: if (activeFocus) switchRow.controlFocused(mapToItem(null, 0, 0).y, height)
        Keys.onReturnPressed: switchRow.toggleSwitch()
        Keys.onEnterPressed: switchRow.toggleSwitch()
    }

    Connections {
        target: switchRow.settingsItem
        function onActivated() { toggle.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
