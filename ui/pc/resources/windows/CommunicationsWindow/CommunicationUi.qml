import QtQuick 2.15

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
