import QtQuick 2.15
import Quorvane 2.0
import "delegate_files.js" as DelegateFiles

// A list of rows (a section's rows or a row's children), each drawn by the delegate file of
// its type, then the owner's error text; a busy indicator covers it while the owner waits.
Item {
    id: settingsColumn

    property var model: null
    // The section or row whose rows these are.
    property QtObject owner: null
    property bool useBusyIndicator: true

    signal controlFocused(real controlY, real controlHeight)
    signal showTooltip(string text)
    signal hideTooltip()

    readonly property bool busy: useBusyIndicator && owner !== null && owner.waiting === true && rows.count > 0

    enabled: owner === null || owner.enabled === undefined || owner.enabled
    implicitHeight: content.implicitHeight

    Column {
        id: content
        width: settingsColumn.width
        opacity: settingsColumn.busy ? 0.5 : 1.0

        Repeater {
            id: rows
            model: settingsColumn.model
            delegate: Loader {
                id: rowLoader
                readonly property QtObject settingsItem: modelData
                readonly property int rowType: settingsItem ? settingsItem.type : -1
                width: content.width
                source: settingsItem ? DelegateFiles.fileFor(SettingsItemType, rowType, false) : ""

                Component.onCompleted: {
                    console.log("type: " + rowType)
                    if (settingsItem && source == "")
                        console.log("no file for type: " + rowType)
                }
                onLoaded: {
                    // A nested column lists the row's children.
                    if (rowType === SettingsItemType.Column) {
                        item.owner = settingsItem
                        item.model = Qt.binding(function() { return rowLoader.settingsItem ? rowLoader.settingsItem.childItems : null })
                    }
                }
                onActiveFocusChanged: {
                    if (activeFocus && item && !DelegateFiles.reportsOwnFocus(SettingsItemType, rowType))
                        settingsColumn.controlFocused(mapToItem(null, 0, 0).y, height)
                }

                Connections {
                    target: rowLoader.item
                    ignoreUnknownSignals: true
                    function onControlFocused(controlY, controlHeight) { settingsColumn.controlFocused(controlY, controlHeight) }
                    function onShowTooltip(text) { settingsColumn.showTooltip(text) }
                    function onHideTooltip() { settingsColumn.hideTooltip() }
                }
            }
        }

        SettingsErrorLabel {
            width: content.width
            owner: settingsColumn.owner
            onControlFocused: settingsColumn.controlFocused(controlY, controlHeight)
        }
    }

    SettingsBusyIndicator {
        anchors.centerIn: parent
        owner: settingsColumn.owner
        visible: settingsColumn.busy
    }
}
