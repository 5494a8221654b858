import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// A masked field for "value": every key writes "editedText", finishing the edit writes "value".
Column {
    id: passwordRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    signal controlFocused(real controlY, real controlHeight)

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 2

    TextField {
        id: field
        objectName: "control"
        readonly property int settingsTextId: passwordRow.settingsTextId
        width: passwordRow.width
        height: 28
        font.pixelSize: 12
        echoMode: TextInput.Password
        maximumLength: QmlHelper.getTextFieldMaxLength()
        actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
        readOnly: passwordRow.settingsItem ? passwordRow.settingsItem.readOnly : false
        text: passwordRow.settingsItem ? passwordRow.settingsItem.value : ""
        placeholderText: passwordRow.settingsItem ? passwordRow.settingsItem.description : ""
        background: SettingsTextFieldBackground { control: field }
        onTextChanged: if (passwordRow.settingsItem) passwordRow.settingsItem.editedText = text
        onEditingFinished: if (passwordRow.settingsItem && passwordRow.settingsItem.value !== text) passwordRow.settingsItem.value = text
    }

    SettingsErrorLabel {
        width: passwordRow.width
        owner: passwordRow.settingsItem
        onControlFocused: passwordRow.controlFocused(controlY, controlHeight)
    }

    Connections {
        target: passwordRow.settingsItem
        function onActivated() { field.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
