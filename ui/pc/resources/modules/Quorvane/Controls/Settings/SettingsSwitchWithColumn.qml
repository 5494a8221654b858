import QtQuick 2.15
import Quorvane.Controls 2.0

// A switch above a column of the item's children; the column shows while the switch is on,
// or always when the item says so. The item's error text shows under the column, or under
// the switch while the column is hidden.
Item {
    id: switchColumn

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool busy: settingsItem ? settingsItem.waiting : false
    readonly property bool columnShown: settingsItem !== null
                                        && ((!settingsItem.showColumnOnToggle && settingsItem.on)
                                            || settingsItem.showColumnContentAlways)

    signal controlFocused(real controlY, real controlHeight)
    signal showTooltip(string text)
    signal hideTooltip()

    objectName: "settingsItem_" + settingsTextId + "_column"
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: busy ? 0.5 : 1.0
    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: switchColumn.width

        SettingsSwitch {
            width: content.width
            // A column without rows shows nothing under the switch, which then heads nothing.
            headsVisibleColumn: switchColumn.columnShown && switchColumn.settingsItem.childItems.length > 0
            onControlFocused: switchColumn.controlFocused(controlY, controlHeight)
            onShowTooltip: switchColumn.showTooltip(text)
            onHideTooltip: switchColumn.hideTooltip()
        }
        // While the column is hidden its error text would be too: a refused switch shows why here.
        SettingsErrorLabel {
            id: switchErrorLabel
            objectName: "switchErrorLabel"
            width: content.width
            owner: switchColumn.settingsItem
            visible: !switchColumn.columnShown && switchErrorLabel.errorText !== ""
            onControlFocused: switchColumn.controlFocused(controlY, controlHeight)
        }
        SettingsColumn {
            objectName: "childColumn"
            width: content.width
            visible: switchColumn.columnShown
            useBusyIndicator: false
            owner: switchColumn.settingsItem
            model: switchColumn.settingsItem ? switchColumn.settingsItem.childItems : null
            onControlFocused: switchColumn.controlFocused(controlY, controlHeight)
            onShowTooltip: switchColumn.showTooltip(text)
            onHideTooltip: switchColumn.hideTooltip()
        }
    }

    SettingsBusyIndicator {
        anchors.centerIn: parent
        owner: switchColumn.settingsItem
    }
}
