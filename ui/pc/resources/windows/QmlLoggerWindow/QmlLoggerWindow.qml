import QtQuick 2.12
import QtQuick.Controls 1.4
import Quorvane 2.0

Rectangle {
    id: root
    width: 600
    height: 800
    color: "white"

    TextArea {
        id: logText
        objectName: "logText"
        anchors.fill: parent
        anchors.margins: 12
        readOnly: true
        // Warnings quote document text: never let it render as markup.
        textFormat: TextEdit.PlainText
    }

    Connections {
        target: Logger
        function onQmlWarningMessageAdded(message) {
            logText.append(message + "\n")
        }
    }
}
