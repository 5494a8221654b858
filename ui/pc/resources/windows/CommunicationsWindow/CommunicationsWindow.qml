import QtQuick 2.15

// The conversation window: its full view comes with the conversation's own issue.
Rectangle {
    width: 756
    height: 598
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    Text {
        anchors.centerIn: parent
        text: rootWindow.title
    }
}
