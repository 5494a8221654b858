import QtQuick 2.15
import Quorvane 2.0
import "../CommunicationsWindow"

// The calls and conversations under way, above the active view.
Item {
    id: container
    clip: true
    height: list.count > 0 ? Math.min(list.contentHeight, windowAreaHeight) : 0

    property int windowAreaHeight: 252
    property Item videoContainer: null
    // The session of the call whose controls show, if any: the newest call that has no
    // conversation view of its own.
    property QtObject callControlsSession: null

    signal callMenuRequested(Item button, real buttonY)
    signal showCallControlsInConversation()

    readonly property QtObject uiHelper: typeof rootWindow !== "undefined" && rootWindow
                                         ? rootWindow.commsSessionUiHelper : null

    function clearSelection() {
        if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler)
            activeSelectionHandler.clearSelection()
    }

    function refreshCallControlsSession() {
        var found = null
        var rows = list.contentItem.children
        for (var i = 0; i < rows.length && !found; ++i) {
            if (rows[i].wantsCallControls)
                found = rows[i].session
        }
        callControlsSession = found
    }

    ListView {
        id: list
        objectName: "activeCommunications"
        anchors.fill: parent
        model: rootWindow.activeCommsFilter
        interactive: contentHeight > height
        delegate: Item {
            id: row
            objectName: "activeCommunication"

            readonly property QtObject session: model.conversation !== undefined ? model.conversation : null
            readonly property QtObject call: session ? session.call : null
            readonly property int callState: call ? call.state : 0
            readonly property bool liveCall: call !== null && callState !== Call.Idle && callState !== Call.Disconnected
            readonly property bool connected: call !== null && !isNaN(call.connectedTime.getTime())
            // A call whose conversation is shown in a window or tab has its controls there.
            readonly property bool wantsCallControls: {
                if (!liveCall || callState === Call.WaitingForUs || !container.uiHelper)
                    return false
                var state = container.uiHelper.getSessionUiData(session)
                return !state || state.uiShowMode === CommsUIDefs.NoUiShown
            }
            readonly property bool showsCallControls: wantsCallControls && container.callControlsSession === session
            property real connectedMs: 0

            function refreshConnectedTime() {
                connectedMs = call ? call.getConnectedDuration() : 0
            }

            width: list.width
            height: 56 + (showsCallControls ? controls.height + 12 : 0)

            onWantsCallControlsChanged: Qt.callLater(container.refreshCallControlsSession)
            onCallStateChanged: refreshConnectedTime()
            Component.onCompleted: {
                refreshConnectedTime()
                Qt.callLater(container.refreshCallControlsSession)
            }
            Component.onDestruction: Qt.callLater(container.refreshCallControlsSession)

            Timer {
                interval: 500
                repeat: true
                running: row.connected && row.liveCall
                onTriggered: row.refreshConnectedTime()
            }

            Rectangle {
                anchors.fill: parent
                color: newZulkStyle ? newZulkStyle.getColor("HoverBackground") : "black"
                opacity: dragArea.containsMouse ? 0.06 : 0
            }

            DragArea {
                id: dragArea
                anchors.fill: parent
                hoverEnabled: true
                mimeType: "application/zulk.activecomm.contact"
                // The dragged conversation by its address.
                data: model.display !== undefined ? String(model.display) : ""
                contacts: row.session && row.session.contact ? [row.session.contact] : []
                onClicked: {
                    if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler)
                        activeSelectionHandler.select(index, modifiers)
                    if (typeof focusHelper !== "undefined" && focusHelper)
                        focusHelper.activeCommsItemSelected()
                }
            }

            Image {
                id: avatar
                objectName: "activeCommunicationAvatar"
                x: 12
                y: 12
                width: 32
                height: 32
                sourceSize: Qt.size(32, 32)
                source: "image://avatars/" + (row.session && row.session.contact
                                              ? row.session.contact.blfContactId : "default") + "/avatar"
            }

            Column {
                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 10
                spacing: 2

                Text {
                    objectName: "activeCommunicationName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
                    text: {
                        // The conversation's state announces when its title changes.
                        var state = row.session && container.uiHelper ? container.uiHelper.getSessionUiData(row.session) : null
                        var current = state ? state.title : ""
                        return row.session && container.uiHelper
                               ? container.uiHelper.getFormCommunicationTitle(row.session) : ""
                    }
                }
                Text {
                    objectName: "activeCommunicationState"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
                    visible: row.call !== null
                    text: {
                        if (!row.call || !container.uiHelper)
                            return ""
                        var state = container.uiHelper.getCallStateText(row.callState)
                        return row.connected ? state + "  " + QmlHelper.formatDurationinMsecs(row.connectedMs) : state
                    }
                }
            }

            CallControls {
                id: controls
                objectName: "activeCallControls"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                session: row.showsCallControls ? row.session : null
            }
        }
    }
}
