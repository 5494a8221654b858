.pragma library

// The delegate file for a row type, or "" when the type is not drawn in that place. Rows in
// a side-by-side row leave out what does not fit in a narrow cell.
function fileFor(types, type, sideBySide) {
    switch (type) {
    case types.Switch: return "SettingsSwitch.qml"
    case types.Checkbox: return "SettingsCheckBox.qml"
    case types.RadioButtonGroup: return "SettingsRadioButtonGroup.qml"
    case types.RadioButton: return "SettingsRadioButton.qml"
    case types.DropDown: return "SettingsComboBox.qml"
    case types.Button:
    case types.ButtonSecondary: return sideBySide ? "SettingsSideBySideButton.qml" : "SettingsButton.qml"
    case types.Label: return "SettingsLabel.qml"
    case types.Link: return sideBySide ? "" : "SettingsLink.qml"
    case types.EmailInputField:
    case types.UrlInputField: return sideBySide ? "" : "SettingsTextField.qml"
    case types.InputField:
    case types.PhoneNumberInputField: return "SettingsTextField.qml"
    case types.PasswordInputField: return "SettingsPasswordTextField.qml"
    case types.LevelIndicator: return "SettingsLevelIndicator.qml"
    case types.SideBySideItems: return sideBySide ? "" : "SettingsSideBySideItems.qml"
    case types.Column: return "SettingsColumn.qml"
    case types.SwitchWithColumn: return "SettingsSwitchWithColumn.qml"
    case types.DropDownWithColumn: return "SettingsDropDownWithColumn.qml"
    case types.Credentials: return sideBySide ? "" : "SettingsCredentials.qml"
    case types.ProxySelection: return sideBySide ? "" : "SettingsProxySelection.qml"
    case types.NumberOfRingsDropDown: return sideBySide ? "" : "SettingsMiniComboBox.qml"
    case types.SelectableLabel: return sideBySide ? "" : "SettingsSelectableLabel.qml"
    case types.CallForwarding: return sideBySide ? "" : "SettingsCallForwarding.qml"
    case types.SimultaneousRingDetail: return sideBySide ? "" : "SettingsSimultaneousRingDetail.qml"
    case types.VarnholtAnywhereLocation: return sideBySide ? "" : "SettingsVarnholtAnywhereLocation.qml"
    default: return ""
    }
}

// Rows that hold controls of their own: those report their controls' focus themselves.
function reportsOwnFocus(types, type) {
    return type === types.Column || type === types.RadioButtonGroup || type === types.Switch
        || type === types.SwitchWithColumn || type === types.DropDownWithColumn
        || type === types.CallForwarding
}
