import QtQuick 2.15
import Quorvane 2.0

// The cloud presence of the people a conversation shows: the contact in its header and the
// senders of the messages on screen, reported 300 ms after the history last moved or changed.
PresenceWatcherContext {
    id: watch

    // The history's list view; its rows carry their sender as senderContact.
    property Item history: null
    property QtObject headerContact: null
    readonly property bool watching: typeof presenceHelper !== "undefined" && presenceHelper !== null
                                     && presenceHelper.usePluvoPresence

    function report() {
        var contacts = headerContact ? [headerContact] : []
        if (history && history.contentItem) {
            var rows = history.contentItem.children
            for (var i = 0; i < rows.length; ++i) {
                var row = rows[i]
                if (row.senderContact && row.y + row.height > history.contentY
                        && row.y < history.contentY + history.height)
                    contacts.push(row.senderContact)
            }
        }
        updateVisibleContacts(contacts)
    }
    function reportLater() {
        if (watching)
            timer.restart()
    }

    onHeaderContactChanged: reportLater()
    onHistoryChanged: reportLater()
    Component.onCompleted: reportLater()

    Connections {
        target: watch.history
        ignoreUnknownSignals: true
        function onCountChanged() { watch.reportLater() }
        function onContentYChanged() { watch.reportLater() }
    }
    Timer {
        id: timer
        interval: 300
        onTriggered: watch.report()
    }
}
