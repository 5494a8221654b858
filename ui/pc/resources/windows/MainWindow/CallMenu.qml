import QtQuick 2.15

// The menu of a call's further actions.
Rectangle {
    id: menu
    width: 220
    height: 160
    radius: 4
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"
    border.color: newZulkStyle ? newZulkStyle.getColor("PrimarySeparator") : "grey"

    property QtObject session: null
    property QtObject audioHelper: null
    property int maxHeight: 0

    signal closeRequested()
}
