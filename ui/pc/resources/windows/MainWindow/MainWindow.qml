import QtQuick 2.15
import Quorvane 2.0
import "ErrorInfo"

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

        ErrorInfo {
            objectName: "errorInfo"
            width: parent.width
        }

        Text {
            visible: mainWindow.dialpadVisible
            text: mainWindow.dialpadText
        }
    }
}
