import QtQuick 2.15

// The preference pages as a list, for single-click mode.
ListView {
    id: pages
    clip: true
    property QtObject settingsModel: null
    model: settingsModel
    delegate: Text {
        width: pages.width
        height: 32
        leftPadding: 12
        verticalAlignment: Text.AlignVCenter
        text: model.display !== undefined ? String(model.display) : ""
    }
}
