import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// A row's text; also the row text of other delegates.
TextLabel {
    id: label

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    objectName: "settingsItem_" + settingsTextId
    visible: text !== ""
    height: visible ? contentHeight + 16 : 0
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    activeFocusOnTab: visible
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    lineHeight: 1.4
    font.pixelSize: 12
    color: newZulkStyle.getColor(_inContentBackground ? "SecondaryContentText" : "SecondaryText")
    horizontalAlignment: settingsTextId === SettingsItemTextId.LinkVestoDesc ? Text.AlignHCenter : Text.AlignLeft
    text: settingsItem ? settingsItem.description : ""
}
