import QtQuick 2.15
import Quorvane.Controls 2.0

// The row's text and a meter of "level" from 0 to 32768, drawn as bars.
Column {
    id: levelRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property real fraction: settingsItem ? Math.max(0, Math.min(1, settingsItem.level / 32768)) : 0

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 4

    TextLabel {
        width: levelRow.width
        wrapMode: Text.NoWrap
        font.pixelSize: 14
        text: levelRow.settingsItem ? levelRow.settingsItem.description : ""
    }

    Item {
        id: track
        objectName: "levelMeter"
        width: levelRow.width
        height: 8
        readonly property int barCount: Math.floor(width / 5)
        Repeater {
            model: Math.round(track.barCount * levelRow.fraction)
            delegate: Rectangle {
                x: index * 5
                width: 3
                height: track.height
                radius: 2
                color: newZulkStyle.getColor("PrimaryButton")
            }
        }
    }
}
