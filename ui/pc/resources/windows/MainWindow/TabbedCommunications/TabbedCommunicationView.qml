import QtQuick 2.15

// The open conversations as tabs.
Rectangle {
    id: view
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    property Item videoContainer: null

    function showCallControls() {}

    ListView {
        id: tabs
        objectName: "communicationTabs"
        width: parent.width
        height: 36
        orientation: ListView.Horizontal
        model: rootWindow.tabbedCommunicationsModel
        delegate: Text {
            height: tabs.height
            leftPadding: 12
            rightPadding: 12
            verticalAlignment: Text.AlignVCenter
            text: model.display !== undefined ? String(model.display) : ""
        }
    }
}
