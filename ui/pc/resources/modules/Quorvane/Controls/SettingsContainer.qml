import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Quorvane 2.0

// The preferences: the model's pages on the left, the active page's sections and items on the right.
FocusScope {
    id: container

    // A Utils::Settings::SettingsModel (list of pages with the property activePage).
    property QtObject settingsModel: null

    readonly property QtObject activePage: settingsModel ? settingsModel.activePage : null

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

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: pageList
            objectName: "settingsPageList"
            Layout.fillHeight: true
            Layout.preferredWidth: 160
            clip: true
            model: container.settingsModel
            currentIndex: -1
            delegate: ItemDelegate {
                objectName: "settingsPage_" + model.type
                width: pageList.width
                text: model.title
                highlighted: model.active
                onClicked: container.settingsModel.activatePage(model.type)
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: "#d0d0d0"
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
                            visible: text.length > 0
                            text: sectionView.section ? container.textOf(sectionView.section.header) : ""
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
                                    case SettingsItemType.Switch: return switchRow
                                    case SettingsItemType.Checkbox: return checkRow
                                    case SettingsItemType.DropDown: return comboRow
                                    case SettingsItemType.Button:
                                    case SettingsItemType.ButtonSecondary: return buttonRow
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
            Switch {
                objectName: "control"
                text: settingsItem ? container.textOf(settingsItem.description) : ""
                enabled: settingsItem ? settingsItem.enabled : false
                checked: settingsItem ? settingsItem.on : false
                onToggled: if (settingsItem) settingsItem.on = checked
            }
            Label {
                visible: text.length > 0
                color: "red"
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
            CheckBox {
                objectName: "control"
                text: settingsItem ? container.textOf(settingsItem.description) : ""
                enabled: settingsItem ? settingsItem.enabled : false
                checked: settingsItem ? settingsItem.on : false
                onToggled: if (settingsItem) settingsItem.on = checked
            }
            Label {
                visible: text.length > 0
                color: "red"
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
            Label {
                visible: text.length > 0
                text: settingsItem ? container.textOf(settingsItem.description) : ""
            }
            ComboBox {
                objectName: "control"
                width: 240
                enabled: settingsItem ? settingsItem.enabled : false
                model: settingsItem ? settingsItem.values : []
                currentIndex: settingsItem ? settingsItem.values.indexOf(settingsItem.value) : -1
                onActivated: function(index) { if (settingsItem) settingsItem.value = settingsItem.values[index] }
            }
        }
    }

    Component {
        id: buttonRow
        Button {
            readonly property QtObject settingsItem: parent ? parent.settingsItem : null
            readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
            objectName: "settingsItem_" + settingsTextId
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
            wrapMode: Text.WordWrap
            text: settingsItem ? container.textOf(settingsItem.description) : ""
        }
    }
}
