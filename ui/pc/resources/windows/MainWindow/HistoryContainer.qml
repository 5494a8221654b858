import QtQuick 2.15

// The call history with its filter, on the window's history list.
FocusScope {
    id: history

    readonly property alias list: entries.list
    readonly property alias entries: entries

    signal dialpadRequested()

    ContactListContainer {
        id: entries
        objectName: "historyList"
        anchors.fill: parent
        focus: true
        listModel: proxyTimelineModel
        selectionHandler: timelineSelectionHandler
    }
}
