import QtQuick 2.15
import Quorvane.Controls 2.0 as QC

// The preferences window: the shared settings container over the application's model.
Item {
    id: root
    width: 560
    height: 480

    readonly property bool showTitleLine: Qt.platform.os !== "windows"

    QC.TextLabel {
        id: titleLine
        objectName: "titleLine"
        visible: root.showTitleLine
        width: parent.width
        height: visible ? 22 : 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("%1 - %2").arg(rootWindow.productName).arg(qsTr("Preferences")) + languageChangeProperty
    }

    QC.SettingsContainer {
        id: container
        objectName: "settingsContainer"
        anchors.fill: parent
        anchors.topMargin: root.showTitleLine ? 22 : 0
        focus: true
        model: settingsModel
    }

    // A click on the window frame closes the page drop-down.
    Connections {
        target: rootWindow
        function onNcAreaClicked() { container.closePageSelector() }
    }
}
