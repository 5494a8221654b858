import QtQuick 2.15

// The creation form of a creation tab: its fields come with the creation tabs' own issue.
Rectangle {
    id: creationUi
    objectName: "creationUi"

    // The form runs in a window of its own rather than in a tab of the main window.
    property bool usedInCommsWindow: false

    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    Text {
        anchors.centerIn: parent
        color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
        text: tabData ? tabData.title : ""
    }
}
