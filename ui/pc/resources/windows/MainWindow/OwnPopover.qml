import QtQuick 2.15

// The user's own contact card with its availability.
Rectangle {
    id: popover
    width: 280
    height: 120
    radius: 4
    visible: false
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"
    border.color: newZulkStyle ? newZulkStyle.getColor("PrimarySeparator") : "grey"

    function open() { visible = true }
    function close() { visible = false }

    Text {
        anchors.centerIn: parent
        text: rootWindow.ownContact && rootWindow.ownContact.displayName !== undefined
              ? String(rootWindow.ownContact.displayName) : ""
    }
}
