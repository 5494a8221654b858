import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// A check box with the row's text; it shows and writes "on".
QQC2.CheckBox {
    id: box

    property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    padding: 4
    spacing: 8
    checked: settingsItem ? settingsItem.on : false
    text: settingsItem ? settingsItem.description : ""
    font.family: newZulkStyle.fontFamily
    font.pixelSize: 12

    ControlStyles { id: controlStyles }

    indicator: Loader {
        readonly property Item control: box
        x: box.leftPadding
        y: (box.height - height) / 2
        sourceComponent: controlStyles.checkBoxStyle
    }
    contentItem: TextLabel {
        leftPadding: box.indicator.width + box.spacing
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: box.text
    }

    onToggled: if (settingsItem) settingsItem.on = checked
    Keys.onReturnPressed: { toggle(); toggled() }
    Keys.onEnterPressed: { toggle(); toggled() }
}
