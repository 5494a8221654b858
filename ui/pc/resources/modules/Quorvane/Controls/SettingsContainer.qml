import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 2.15 as QQC2
import QtQuick.Layouts 1.15
import Quorvane 2.0

// The preferences: the model's pages on the left, the active page's sections and items on the right.
FocusScope {
    id: container

    // A Utils::Settings::SettingsModel (list of pages with the property activePage).
    property QtObject settingsModel: null

    readonly property QtObject activePage: settingsModel ? settingsModel.activePage : null
    readonly property string fontFamily: newZulkStyle ? newZulkStyle.fontFamily : ""
    // In a narrow window (the sign-in window) the page list sits above the page.
    readonly property bool narrow: width < 440

    implicitWidth: 560
    implicitHeight: 420

    function textOf(value) {
        return value === undefined || value === null ? "" : value
    }

    // A reopened view returns to the page shown last; providers learn when no view shows them.
    Component.onCompleted: {
        if (settingsModel)
            settingsModel.activatePage(activePage ? activePage.type : SettingsPageType.General)
    }
    Component.onDestruction: {
        if (settingsModel)
            settingsModel.activatePage(SettingsPageType.Invalid)
    }

    GridLayout {
        anchors.fill: parent
        flow: container.narrow ? GridLayout.TopToBottom : GridLayout.LeftToRight
        rowSpacing: 0
        columnSpacing: 0

        ListView {
            id: pageList
            objectName: "settingsPageList"
            Layout.fillHeight: !container.narrow
            Layout.fillWidth: container.narrow
            Layout.preferredWidth: container.narrow ? container.width : 160
            Layout.preferredHeight: container.narrow ? contentHeight : -1
            interactive: !container.narrow
            clip: true
            model: container.settingsModel
            currentIndex: -1
            delegate: ItemDelegate {
                objectName: "settingsPage_" + model.type
                width: pageList.width
                font.family: container.fontFamily
                text: model.title
                highlighted: model.active
                onClicked: container.settingsModel.activatePage(model.type)
            }
        }

        Rectangle {
            Layout.fillHeight: !container.narrow
            Layout.fillWidth: container.narrow
            Layout.preferredWidth: 1
            Layout.preferredHeight: 1
            color: newZulkStyle ? newZulkStyle.getColor("Separators") : "#d0d0d0"
        }

        Flickable {
            id: pageView
            objectName: "settingsPageView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sectionColumn.implicitHeight + 24
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: sectionColumn
                x: 12
                y: 12
                width: pageView.width - 24
                spacing: 16

                Repeater {
                    model: container.activePage ? container.activePage.sections : []
                    delegate: Column {
                        id: sectionView
                        readonly property QtObject section: modelData
                        objectName: "settingsSection_" + (section ? section.type : -1)
                        width: sectionColumn.width
                        spacing: 6
                        visible: section ? section.visible : false

                        Label {
                            width: parent.width
                            visible: text.length > 0
                            wrapMode: Text.WordWrap
                            text: sectionView.section ? container.textOf(sectionView.section.header) : ""
                            font.family: container.fontFamily
                            font.bold: true
                        }

                        Repeater {
                            model: sectionView.section ? sectionView.section.items : []
                            delegate: Loader {
                                id: itemLoader
                                readonly property QtObject settingsItem: modelData
                                width: sectionView.width
                                // A page being replaced drops its items before its views.
                                sourceComponent: {
                                    if (!settingsItem)
                                        return null
                                    switch (settingsItem.type) {
                                    case SettingsItemType.Switch:
                                    case SettingsItemType.SwitchWithColumn: return switchRow
                                    case SettingsItemType.Checkbox:
                                    case SettingsItemType.RadioButtonWithCheckBox: return checkRow
                                    case SettingsItemType.RadioButton:
                                    case SettingsItemType.RadioButtonWithPhoneNumberEdit:
                                    case SettingsItemType.RadioButtonWithEditOnSeparateLine:
                                    case SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine: return radioRow
                                    case SettingsItemType.DropDown:
                                    case SettingsItemType.DropDownWithColumn:
                                    case SettingsItemType.NumberOfRingsDropDown: return comboRow
                                    case SettingsItemType.Button:
                                    case SettingsItemType.ButtonSecondary: return buttonRow
                                    case SettingsItemType.EmailInputField:
                                    case SettingsItemType.InputField:
                                    case SettingsItemType.PasswordInputField:
                                    case SettingsItemType.PhoneNumberInputField:
                                    case SettingsItemType.ShortcutInputField:
                                    case SettingsItemType.UrlInputField: return fieldRow
                                    default: return labelRow
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // One component per item kind; each reads its item from the enclosing loader.
    Component {
        id: switchRow
        Column {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            spacing: 2
            width: parent ? parent.width : 0
            Switch {
                id: switchControl
                objectName: "control"
                width: parent.width
                font.family: container.fontFamily
                contentItem: Label {
                    leftPadding: switchControl.indicator.width + switchControl.spacing
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: switchControl.text
                    font: switchControl.font
                }
                text: settingsItem ? container.textOf(settingsItem.description) : ""
                enabled: settingsItem ? settingsItem.enabled : false
                checked: settingsItem ? settingsItem.on : false
                onToggled: if (settingsItem) settingsItem.on = checked
            }
            Label {
                width: parent.width
                visible: text.length > 0
                color: newZulkStyle ? newZulkStyle.getColor("ErrorText") : "red"
                font.family: container.fontFamily
                wrapMode: Text.WordWrap
                text: settingsItem ? container.textOf(settingsItem.errorText) : ""
            }
        }
    }

    Component {
        id: checkRow
        Column {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            spacing: 2
            width: parent ? parent.width : 0
            CheckBox {
                id: checkControl
                objectName: "control"
                width: parent.width
                font.family: container.fontFamily
                contentItem: Label {
                    leftPadding: checkControl.indicator.width + checkControl.spacing
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: checkControl.text
                    font: checkControl.font
                }
                text: settingsItem ? container.textOf(settingsItem.description) : ""
                enabled: settingsItem ? settingsItem.enabled : false
                checked: settingsItem ? settingsItem.on : false
                onToggled: if (settingsItem) settingsItem.on = checked
            }
            Label {
                width: parent.width
                visible: text.length > 0
                color: newZulkStyle ? newZulkStyle.getColor("ErrorText") : "red"
                font.family: container.fontFamily
                wrapMode: Text.WordWrap
                text: settingsItem ? container.textOf(settingsItem.errorText) : ""
            }
        }
    }

    Component {
        id: comboRow
        Column {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            spacing: 2
            width: parent ? parent.width : 0
            Label {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.WordWrap
                font.family: container.fontFamily
                text: settingsItem ? container.textOf(settingsItem.description) : ""
            }
            ComboBox {
                objectName: "control"
                width: Math.min(240, parent.width)
                font.family: container.fontFamily
                enabled: settingsItem ? settingsItem.enabled : false
                model: settingsItem ? settingsItem.values : []
                currentIndex: settingsItem ? settingsItem.values.indexOf(settingsItem.value) : -1
                onActivated: function(index) { if (settingsItem) settingsItem.value = settingsItem.values[index] }
            }
        }
    }

    Component {
        id: buttonRow
        QQC2.Button {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            // As wide as its text, never wider than the page: a long label elides.
            width: parent ? Math.min(implicitWidth, parent.width) : implicitWidth
            font.family: container.fontFamily
            text: settingsItem ? container.textOf(settingsItem.description) : ""
            enabled: settingsItem ? settingsItem.enabled : false
            onClicked: if (settingsItem) settingsItem.clicked()
        }
    }

    Component {
        id: labelRow
        Label {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            font.family: container.fontFamily
            text: settingsItem ? container.textOf(settingsItem.description) : ""
        }
    }

    Component {
        id: radioRow
        RadioButton {
            id: radioControl
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            width: parent ? parent.width : 0
            font.family: container.fontFamily
            contentItem: Label {
                leftPadding: radioControl.indicator.width + radioControl.spacing
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: radioControl.text
                font: radioControl.font
            }
            text: settingsItem ? container.textOf(settingsItem.description) : ""
            enabled: settingsItem ? settingsItem.enabled : false
            checked: settingsItem ? settingsItem.on : false
            onToggled: if (settingsItem) settingsItem.on = checked
        }
    }

    Component {
        id: fieldRow
        Column {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
            width: parent ? parent.width : 0
            spacing: 2
            Label {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.WordWrap
                font.family: container.fontFamily
                text: settingsItem ? container.textOf(settingsItem.description) : ""
            }
            QQC2.TextField {
                objectName: "control"
                width: parent.width
                font.family: container.fontFamily
                enabled: settingsItem ? settingsItem.enabled : false
                echoMode: settingsItem && settingsItem.type === SettingsItemType.PasswordInputField
                          ? TextInput.Password : TextInput.Normal
                text: settingsItem ? settingsItem.value : ""
                onEditingFinished: if (settingsItem) settingsItem.value = text
            }
            Label {
                width: parent.width
                visible: text.length > 0
                color: newZulkStyle ? newZulkStyle.getColor("ErrorText") : "red"
                font.family: container.fontFamily
                wrapMode: Text.WordWrap
                text: settingsItem ? container.textOf(settingsItem.errorText) : ""
            }
        }
    }
}
