import QtQuick 2.15
import Quorvane 2.0

// The signed-in window; the panes follow in later work.
Rectangle {
    id: root
    width: 360
    height: 640
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Repeater {
            model: errorInfoModel
            delegate: Text {
                width: root.width - 24
                wrapMode: Text.WordWrap
                text: model.text + languageChangeProperty
            }
        }

        Text {
            visible: mainWindow.dialpadVisible
            text: mainWindow.dialpadText
        }
    }
}
