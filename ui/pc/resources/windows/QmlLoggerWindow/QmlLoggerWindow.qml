import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls 2.12 as QQC2
import Quorvane 2.0

Rectangle {
    id: root
    width: 600
    height: 800
    color: newZulkStyle.getColor("ContentBackground")

    TextArea {
        id: logText
        objectName: "logText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: showOnStartup.top
        anchors.margins: 12
        readOnly: true
        // Warnings quote document text: never let it render as markup.
        textFormat: TextEdit.PlainText
    }

    QQC2.CheckBox {
        id: showOnStartup
        objectName: "alwaysShowOnStartup"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 12
        text: qsTr("Always show on startup") + languageChangeProperty
        checked: alwaysShowOnStartup
        onClicked: alwaysShowOnStartup = checked
    }

    Connections {
        target: Logger
        function onQmlWarningMessageAdded(message) {
            logText.append(message + "\n")
        }
    }
    Connections {
        target: rootWindow
        function onAlwaysShowOnStartupChanged(show) { showOnStartup.checked = show }
    }
}
