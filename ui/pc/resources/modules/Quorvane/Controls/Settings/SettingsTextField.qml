import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// A text field for "value", with the row's text as placeholder; finishing the edit writes it.
TextField {
    id: field

    property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property int itemType: settingsItem ? settingsItem.type : -1

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    readOnly: settingsItem ? settingsItem.readOnly : false
    // A read-only field with nothing to show takes no room.
    visible: !(readOnly && text === "")
    height: visible ? 28 : 0
    font.pixelSize: 12
    actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
    text: settingsItem ? settingsItem.value : ""
    placeholderText: settingsItem ? settingsItem.description : ""
    maximumLength: itemType === SettingsItemType.PhoneNumberInputField ? QmlHelper.getPhoneNumberMaxLength()
                 : itemType === SettingsItemType.UrlInputField ? QmlHelper.getWebURLMaxLength()
                 : QmlHelper.getTextFieldMaxLength()
    validator: SpaceRemoverRegExpValidator {
        regExp: field.settingsItem ? field.settingsItem.validatorRegExp : /.*/
    }
    background: SettingsTextFieldBackground { control: field }

    onEditingFinished: if (settingsItem && settingsItem.value !== text) settingsItem.value = text

    Connections {
        target: field.settingsItem
        function onActivated() { field.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
