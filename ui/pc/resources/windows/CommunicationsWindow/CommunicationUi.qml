import QtQuick 2.15
import QtQuick.Window 2.15

// The conversation view: its panes come with the conversation's own issue.
Rectangle {
    id: communicationUi
    objectName: "communicationUi"

    // The view runs in a window of its own rather than in a tab of the main window.
    property bool usedInCommsWindow: false

    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    Text {
        anchors.centerIn: parent
        color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
        text: commsSessionUiData ? commsSessionUiData.title : ""
    }

    // The web portal beside the conversation; made again when the conversation asks for a reload.
    Loader {
        id: portalPane
        objectName: "vestoPane"
        property bool reloading: false
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: commsSessionUiData ? commsSessionUiData.rightPaneWidth : 0
        active: !reloading && commsSessionUiData !== null && commsSessionUiData.vestoUrlLoader !== null
                && commsSessionUiData.vestoEnabled
        // Full screen leaves the whole window to the conversation.
        visible: active && commsSessionUiData.vestoVisible && !commsSessionUiData.infoPaneVisible
                 && communicationUi.Window.visibility !== Window.FullScreen
        source: "qrc:/windows/MainWindow/Vesto/VestoView.qml"
        onLoaded: {
            item.uiData = commsSessionUiData
            item.urlLoader = commsSessionUiData.vestoUrlLoader
        }
        Connections {
            target: commsSessionUiData
            function onReloadComponent() {
                portalPane.reloading = true
                portalPane.reloading = false
            }
        }
    }

    // The debug windows the conversation's own window asks for.
    Connections {
        target: communicationUi.usedInCommsWindow ? rootWindow : null
        ignoreUnknownSignals: true
        function onShowCallDebugInfoWindow() {
            if (commsSessionUiData)
                commsSessionUiData.showCallDebugInfoWindow()
        }
        function onShowOndSessionDebugWindow() {
            if (commsSessionUiData)
                commsSessionUiData.showOndSessionDebugWindow()
        }
    }
}
