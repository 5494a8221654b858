import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0
import "delegate_files.js" as DelegateFiles

// The row's text above its children side by side, each as wide as its share of the row.
Item {
    id: sideBySide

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
        width: sideBySide.width
        spacing: 4

        TextLabel {
            width: content.width
            visible: text !== ""
            wrapMode: Text.NoWrap
            font.pixelSize: 14
            color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
            text: sideBySide.settingsItem ? sideBySide.settingsItem.description : ""
        }

        // Not named "row": a cell's binding would find the list model's "row" before it.
        Row {
            id: cellRow
            objectName: "sideBySideRow"
            width: content.width
            spacing: 12
            height: {
                var tallest = 0
                for (var i = 0; i < cells.count; ++i) {
                    var cell = cells.itemAt(i)
                    if (cell && cell.visible)
                        tallest = Math.max(tallest, cell.height)
                }
                return tallest
            }

            Repeater {
                id: cells
                model: sideBySide.settingsItem ? sideBySide.settingsItem.childItems : null
                delegate: Loader {
                    id: cellLoader
                    readonly property QtObject settingsItem: modelData
                    readonly property int rowType: settingsItem ? settingsItem.type : -1
                    width: settingsItem ? cellRow.width * settingsItem.widthRatio - cellRow.spacing / Math.max(cells.count, 1) : 0
                    source: settingsItem ? DelegateFiles.fileFor(SettingsItemType, rowType, true) : ""

                    Component.onCompleted: {
                        console.log("type: " + rowType)
                        if (settingsItem && source == "")
                            console.log("no file for type: " + rowType)
                    }
                    onLoaded: {
                        if (rowType === SettingsItemType.Column) {
                            item.owner = settingsItem
                            item.model = Qt.binding(function() { return cellLoader.settingsItem ? cellLoader.settingsItem.childItems : null })
                        }
                    }
                    onActiveFocusChanged: {
                        if (activeFocus && item && !DelegateFiles.reportsOwnFocus(SettingsItemType, rowType))
                            sideBySide.controlFocused(mapToItem(null, 0, 0).y, height)
                    }

                    Connections {
                        target: cellLoader.item
                        ignoreUnknownSignals: true
                        function onControlFocused(controlY, controlHeight) { sideBySide.controlFocused(controlY, controlHeight) }
                        function onShowTooltip(text) { sideBySide.showTooltip(text) }
                        function onHideTooltip() { sideBySide.hideTooltip() }
                    }
                }
            }
        }

        SettingsErrorLabel {
            width: content.width
            owner: sideBySide.settingsItem
            onControlFocused: sideBySide.controlFocused(controlY, controlHeight)
        }
    }

    SettingsBusyIndicator {
        anchors.centerIn: parent
        owner: sideBySide.settingsItem
    }
}
