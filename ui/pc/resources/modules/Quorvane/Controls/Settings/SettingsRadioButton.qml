import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// A radio button with the row's text; it shows and writes "on". The item may be handed in
// by a radio group; a row of a column takes its own.
QQC2.RadioButton {
    id: radio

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
        readonly property Item control: radio
        x: radio.leftPadding
        y: (radio.height - height) / 2
        sourceComponent: controlStyles.settingsRadioButtonStyle
    }
    contentItem: TextLabel {
        leftPadding: radio.indicator.width + radio.spacing
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: radio.text
    }

    // Every change is written, the previous choice of a group too.
    onCheckedChanged: {
        if (settingsItem && settingsItem.on !== checked)
            settingsItem.on = checked
    }
    Keys.onReturnPressed: if (!checked) { toggle(); toggled() }
    Keys.onEnterPressed: if (!checked) { toggle(); toggled() }
}
