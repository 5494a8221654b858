import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane.Controls 2.0 as QC

// The preferences window: the shared settings container over the application's model.
Rectangle {
    id: root
    width: 560
    height: 480
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property bool showTitleLine: Qt.platform.os !== "windows"
    // The window's context property, named apart from the container's own property.
    readonly property QtObject windowSettingsModel: settingsModel

    Label {
        id: titleLine
        objectName: "titleLine"
        visible: root.showTitleLine
        width: parent.width
        height: visible ? 22 : 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 12
        color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
        text: qsTr("%1 - %2").arg(rootWindow.productName).arg(qsTr("Preferences")) + languageChangeProperty
    }

    QC.SettingsContainer {
        objectName: "settingsContainer"
        anchors.fill: parent
        anchors.topMargin: titleLine.height
        focus: true
        settingsModel: root.windowSettingsModel
    }
}
