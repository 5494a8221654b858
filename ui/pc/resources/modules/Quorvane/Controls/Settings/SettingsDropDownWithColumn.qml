import QtQuick 2.15
import Quorvane.Controls 2.0

// A header that opens and closes a column of the item's children.
Item {
    id: dropDownRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool busy: settingsItem ? settingsItem.waiting : false

    signal controlFocused(real controlY, real controlHeight)
    signal showTooltip(string text)
    signal hideTooltip()

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: !enabled || busy ? 0.5 : 1.0
    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: dropDownRow.width

        SettingsDropDown {
            id: header
            width: content.width
            settingsItem: dropDownRow.settingsItem
            onControlFocused: dropDownRow.controlFocused(controlY, controlHeight)
        }
        SettingsColumn {
            objectName: "childColumn"
            width: content.width
            visible: header.open
            useBusyIndicator: false
            owner: dropDownRow.settingsItem
            model: dropDownRow.settingsItem ? dropDownRow.settingsItem.childItems : null
            onControlFocused: dropDownRow.controlFocused(controlY, controlHeight)
            onShowTooltip: dropDownRow.showTooltip(text)
            onHideTooltip: dropDownRow.hideTooltip()
        }
    }

    SettingsBusyIndicator {
        anchors.centerIn: parent
        owner: dropDownRow.settingsItem
    }

    Connections {
        target: dropDownRow.settingsItem
        function onActivated() { header.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
