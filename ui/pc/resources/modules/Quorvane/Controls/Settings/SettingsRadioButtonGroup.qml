import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0

// The row's text and one exclusive group of the children; some children carry a field or a
// check box of their own, bound to their first child and usable only while chosen.
Column {
    id: groupRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    signal controlFocused(real controlY, real controlHeight)

    function reportFocus(item, reason) {
        if (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason || reason === Qt.OtherFocusReason)
            controlFocused(item.mapToItem(null, 0, 0).y, item.height)
    }

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 2

    QQC2.ButtonGroup { id: group }

    TextLabel {
        width: groupRow.width
        visible: text !== ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: groupRow.settingsItem ? groupRow.settingsItem.description : ""
    }

    Repeater {
        model: groupRow.settingsItem ? groupRow.settingsItem.childItems : null
        delegate: Column {
            id: choice
            readonly property QtObject choiceItem: modelData
            readonly property int choiceType: choiceItem ? choiceItem.type : -1
            readonly property QtObject extraItem: choiceItem && choiceItem.childItems.length > 0 ? choiceItem.childItems[0] : null
            readonly property bool withField: choiceType === SettingsItemType.RadioButtonWithPhoneNumberEdit
                                              || choiceType === SettingsItemType.RadioButtonWithEditOnSeparateLine
                                              || choiceType === SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine
            readonly property bool fieldBeside: choiceType === SettingsItemType.RadioButtonWithPhoneNumberEdit
            readonly property bool shown: choiceType === SettingsItemType.RadioButton || withField
                                          || choiceType === SettingsItemType.RadioButtonWithCheckBox
            width: groupRow.width
            visible: shown
            spacing: 2

            Row {
                width: choice.width
                spacing: 0
                SettingsRadioButton {
                    id: radio
                    width: choice.fieldBeside ? choice.width * 0.6 : choice.width
                    settingsItem: choice.choiceItem
                    QQC2.ButtonGroup.group: group
                    onClicked: if (choice.withField && checked) field.forceActiveFocus(Qt.OtherFocusReason)
                    onActiveFocusChanged: if (activeFocus) groupRow.reportFocus(radio, focusReason)
                }
                // Beside the button, or on the next line below.
                Item {
                    width: choice.fieldBeside ? choice.width * 0.4 : 0
                    height: 28
                    visible: choice.fieldBeside
                    SettingsTextField {
                        id: besideField
                        anchors.fill: parent
                        settingsItem: choice.fieldBeside ? choice.extraItem : null
                        enabled: radio.checked && choice.extraItem !== null && choice.extraItem.enabled
                        maximumLength: QmlHelper.getPhoneNumberMaxLength()
                        onActiveFocusChanged: if (activeFocus) groupRow.reportFocus(besideField, focusReason)
                    }
                }
            }

            SettingsTextField {
                id: field
                readonly property bool onSeparateLine: choice.withField && !choice.fieldBeside
                x: 24
                width: choice.width - 24
                visible: onSeparateLine && !(readOnly && text === "")
                height: visible ? 28 : 0
                settingsItem: onSeparateLine ? choice.extraItem : null
                enabled: radio.checked && choice.extraItem !== null && choice.extraItem.enabled
                maximumLength: {
                    if (choice.choiceType === SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine)
                        return QmlHelper.getPhoneNumberMaxLength()
                    if (choice.extraItem && choice.extraItem.type === SettingsItemType.UrlInputField)
                        return QmlHelper.getWebURLMaxLength()
                    return QmlHelper.getTextFieldMaxLength()
                }
                onActiveFocusChanged: if (activeFocus) groupRow.reportFocus(field, focusReason)
            }

            SettingsCheckBox {
                id: extraBox
                x: 24
                width: choice.width - 24
                visible: choice.choiceType === SettingsItemType.RadioButtonWithCheckBox && choice.extraItem !== null
                settingsItem: visible ? choice.extraItem : null
                enabled: radio.checked && choice.extraItem !== null && choice.extraItem.enabled
                onActiveFocusChanged: if (activeFocus) groupRow.reportFocus(extraBox, focusReason)
            }
        }
    }
}
