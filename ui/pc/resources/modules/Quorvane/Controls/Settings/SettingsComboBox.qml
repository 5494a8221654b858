import QtQuick 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import Quorvane.Controls 2.0

// The row's text above a combo box over "values". Choosing writes "currentIndex", then
// "value". The list is read again at once and 300 ms later on creation, when the list
// changes and when a file dialog is cancelled, as providers fill it late.
Column {
    id: comboRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    // The entry shown: "currentIndex", or the entry equal to "value" when there is none.
    function shownIndex() {
        if (!settingsItem)
            return -1
        if (settingsItem.currentIndex >= 0)
            return settingsItem.currentIndex
        return settingsItem.values.indexOf(settingsItem.value)
    }
    function reset() {
        combo.model = []
        combo.currentIndex = -1
        combo.model = settingsItem ? settingsItem.values : []
        combo.currentIndex = shownIndex()
    }
    function rereadList() {
        reset()
        rereadTimer.restart()
    }

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 4

    Component.onCompleted: rereadList()

    Timer {
        id: rereadTimer
        objectName: "rereadTimer"
        interval: 300
        onTriggered: comboRow.reset()
    }

    TextLabel {
        width: comboRow.width
        visible: text !== ""
        wrapMode: Text.NoWrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: comboRow.settingsItem ? comboRow.settingsItem.description : ""
    }

    ComboBoxBase {
        id: combo
        objectName: "control"
        readonly property int settingsTextId: comboRow.settingsTextId
        width: comboRow.width
        height: 28
        // A value outside the list (a hot key stored by hand, say) is shown as it is.
        displayText: currentIndex >= 0 ? currentText : (comboRow.settingsItem ? comboRow.settingsItem.value : "")
        Accessible.name: comboRow.settingsItem ? comboRow.settingsItem.description : ""
        onActivated: {
            if (!comboRow.settingsItem)
                return
            comboRow.settingsItem.currentIndex = index
            comboRow.settingsItem.value = textAt(index)
        }
    }

    Connections {
        target: comboRow.settingsItem
        function onValueChanged() { combo.currentIndex = comboRow.shownIndex() }
        function onCurrentIndexChanged() { combo.currentIndex = comboRow.shownIndex() }
        function onValuesChanged() { comboRow.rereadList() }
        function onActivated() { combo.forceActiveFocus(Qt.OtherFocusReason) }
        function onOpenFileDialog(title, path, nameFilters) {
            fileDialogLoader.active = true
            var dialog = fileDialogLoader.item
            dialog.title = title
            dialog.folder = path
            dialog.nameFilters = nameFilters
            dialog.open()
        }
    }

    Loader {
        id: fileDialogLoader
        objectName: "fileDialogLoader"
        active: false
        sourceComponent: Dialogs.FileDialog {
            selectExisting: true
            selectMultiple: false
            selectFolder: false
            onAccepted: if (comboRow.settingsItem) comboRow.settingsItem.fileSelected(fileUrl)
            onRejected: comboRow.rereadList()
        }
    }
}
