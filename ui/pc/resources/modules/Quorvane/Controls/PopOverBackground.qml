import QtQuick 2.15

// The frame of a pop-over list or panel.
Rectangle {
    radius: 4
    color: newZulkStyle.getColor("ContentBackground")
    border.width: 1
    border.color: newZulkStyle.getColor("Separators")
}
