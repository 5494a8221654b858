import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0
import "../CommunicationsWindow"

// The calls and conversations under way, above the active view.
Item {
    id: container
    clip: true
    // Whole rows only: a list longer than the area scrolls, and no row is cut at its bottom.
    height: list.count > 0 ? Math.min(list.contentHeight, wholeRowsHeight) : 0

    property int windowAreaHeight: 252
    // The bottom of the last row that ends within the area.
    property real wholeRowsHeight: windowAreaHeight
    function fitWholeRows() {
        var bottom = 0
        var rows = list.contentItem.children
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].objectName !== "activeCommunication" || !rows[i].visible)
                continue
            var end = rows[i].y + rows[i].height
            if (end <= windowAreaHeight && end > bottom)
                bottom = end
        }
        wholeRowsHeight = bottom > 0 ? bottom : windowAreaHeight
    }
    onWindowAreaHeightChanged: Qt.callLater(fitWholeRows)
    property Item videoContainer: null
    // The window's one tooltip, which the call controls ask for their texts.
    property QtObject toolTip: null
    // The session of the call whose controls show, if any, among the calls that have no
    // conversation view of its own: the call the user last clicked, else the call not on hold.
    property QtObject callControlsSession: null
    // The call row the user clicked; a change of any call's state gives the choice back.
    property QtObject chosenCallSession: null

    signal callMenuRequested(Item button, real buttonY)
    // A call whose controls are in its conversation's tab was clicked: that tab shows them.
    signal showCallControlsInConversation(QtObject session)

    readonly property QtObject uiHelper: typeof rootWindow !== "undefined" && rootWindow
                                         ? rootWindow.commsSessionUiHelper : null

    readonly property string contactFormat: "application/zulk.contact"
    readonly property string activeCommFormat: "application/zulk.activecomm.contact"
    readonly property QtObject dragDropHandler: typeof commsDragDropHandler !== "undefined"
                                                ? commsDragDropHandler : null
    // The service offers no video calls with more than two parties.
    readonly property bool groupVideoCallsEnabled: false

    function selectionText(handler) {
        return handler ? handler.selectionAsString() : ""
    }
    // The selected conversations and contacts; the pressed row when nothing is selected.
    function dragText(rowSession) {
        var actives = selectionText(typeof activeSelectionHandler !== "undefined" ? activeSelectionHandler : null)
        var contacts = selectionText(typeof contactSelectionHandler !== "undefined" ? contactSelectionHandler : null)
        if (actives === "" && contacts === "" && rowSession && rowSession.contact)
            actives = String(rowSession.contact.contactId)
        return dragDropHandler ? dragDropHandler.mergeSelections(actives, contacts) : actives
    }
    // Another application's drag has no source: its ids are not taken.
    function fromThisApplication(event) {
        return event.source !== null && event.source !== undefined
    }
    function draggedText(event) {
        if (event.formats.indexOf(activeCommFormat) >= 0)
            return event.getDataAsString(activeCommFormat)
        return event.getDataAsString(contactFormat)
    }
    function draggedContacts(event) {
        var contacts = typeof contactSelectionHandler !== "undefined" && contactSelectionHandler
                       && contactSelectionHandler.selection.length > 0
        return contacts || event.formats.indexOf(contactFormat) >= 0
    }
    function dropAllowed(rowSession, event) {
        if (!dragDropHandler || !rowSession || !fromThisApplication(event) || !rowSession.isAllowedToInvite())
            return false
        var call = rowSession.call
        if (call && !rowSession.isMyRoom && call.offersVideo && !groupVideoCallsEnabled)
            return false
        return dragDropHandler.checkDropAllowed(rowSession, draggedText(event), draggedContacts(event))
    }

    function clearSelection() {
        if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler)
            activeSelectionHandler.clearSelection()
    }

    function refreshCallControlsSession() {
        var chosen = null
        var running = null
        var held = null
        var rows = list.contentItem.children
        for (var i = 0; i < rows.length; ++i) {
            if (!rows[i].wantsCallControls)
                continue
            if (rows[i].session === chosenCallSession)
                chosen = rows[i].session
            else if (!rows[i].onHold && !running)
                running = rows[i].session
            else if (!held)
                held = rows[i].session
        }
        callControlsSession = chosen || running || held
    }
    function chooseCallControlsSession(session) {
        chosenCallSession = session
        refreshCallControlsSession()
    }
    // The row's conversation comes forward as its "Show Tab" entry brings it: its own window
    // when it has one, else its tab made the current one. A live call's controls in its tab
    // take the keyboard; a call without a view of its own keeps its controls here, in its row.
    function showConversation(row) {
        if (row.controlsInTab) {
            showCallControlsInConversation(row.session)
            return
        }
        if (row.wantsCallControls) {
            chooseCallControlsSession(row.session)
            return
        }
        var show = typeof menuHandler !== "undefined" && menuHandler
                   ? menuHandler.getCommsWindowAction(row.session,
                                                      CommunicationsWindowMenuActions.ActionOpenTabOrWindow)
                   : null
        if (show)
            show.trigger()
    }

    ListView {
        id: list
        objectName: "activeCommunications"
        anchors.fill: parent
        model: rootWindow.activeCommsFilter
        interactive: contentHeight > height
        onContentHeightChanged: Qt.callLater(container.fitWholeRows)
        onCountChanged: Qt.callLater(container.fitWholeRows)
        delegate: Item {
            id: row
            objectName: "activeCommunication"

            readonly property QtObject session: model.conversation !== undefined ? model.conversation : null
            readonly property QtObject call: session ? session.call : null
            readonly property int callState: call ? call.state : 0
            readonly property bool liveCall: call !== null && callState !== Call.Idle && callState !== Call.Disconnected
            readonly property bool connected: call !== null && !isNaN(call.connectedTime.getTime())
            readonly property bool onHold: callState === Call.OnHold || callState === Call.BothHold
            // The conversation of the live call shows in a tab of this window, with its controls.
            readonly property bool controlsInTab: {
                if (!liveCall || callState === Call.WaitingForUs || !container.uiHelper)
                    return false
                var state = container.uiHelper.getSessionUiData(session)
                return state !== null && state.uiShowMode === CommsUIDefs.ShownInTab
            }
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
            // A title of two lines (an executive's call names the caller and the executive)
            // makes the row taller.
            height: Math.max(56, info.y + info.height + 8) + (showsCallControls ? controls.height + 12 : 0) + (answers.visible ? answers.height + 12 : 0)

            onWantsCallControlsChanged: Qt.callLater(container.refreshCallControlsSession)
            onCallStateChanged: {
                refreshConnectedTime()
                // Holding or resuming moves the controls to the call that now runs.
                container.chosenCallSession = null
                Qt.callLater(container.refreshCallControlsSession)
            }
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
                color: newZulkStyle.getColor("HoverBackground")
                opacity: dragArea.containsMouse ? 0.06 : 0
            }

            DragArea {
                id: dragArea
                anchors.fill: parent
                hoverEnabled: true
                mimeType: container.activeCommFormat
                contacts: row.session && row.session.contact ? [row.session.contact] : []
                // Read when the drag starts: the selection may have changed since.
                onStartDrag: data = container.dragText(row.session)
                onClicked: {
                    if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler)
                        activeSelectionHandler.select(index, modifiers)
                    if (typeof focusHelper !== "undefined" && focusHelper)
                        focusHelper.activeCommsItemSelected()
                    // A plain click shows the conversation; Control and Shift only change the
                    // selection.
                    if (modifiers === Qt.NoModifier)
                        container.showConversation(row)
                }
            }

            // The selection's context menu; a row outside the selection is selected first.
            MouseArea {
                objectName: "activeCommunicationMenuArea"
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: {
                    if (typeof activeSelectionHandler === "undefined" || !activeSelectionHandler
                            || typeof menuHandler === "undefined" || !menuHandler)
                        return
                    if (activeSelectionHandler.selection.indexOf(row.session) < 0)
                        activeSelectionHandler.select(index, Qt.NoModifier)
                    menuHandler.showActiveCommsPopupMenu()
                }
            }

            DropArea {
                objectName: "activeCommunicationDropArea"
                anchors.fill: parent
                keys: [container.contactFormat, container.activeCommFormat]
                onEntered: drag.accepted = container.dropAllowed(row.session, drag)
                onDropped: {
                    if (!container.dropAllowed(row.session, drop))
                        return
                    container.dragDropHandler.handleDropOnCommunication(row.session, container.draggedText(drop),
                                                                        container.draggedContacts(drop))
                    drop.accept()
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
                id: info
                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 10
                spacing: 2

                Text {
                    objectName: "activeCommunicationName"
                    width: parent.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    color: newZulkStyle.getColor("PrimaryContentText")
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
                    color: newZulkStyle.getColor("PrimaryContentText")
                    visible: row.call !== null
                    text: {
                        if (!row.call || !container.uiHelper)
                            return ""
                        var state = container.uiHelper.getCallStateText(row.callState)
                        return row.connected ? state + "  " + QmlHelper.formatDurationinMsecs(row.connectedMs) : state
                    }
                }
            }

            // Made only while the row shows its call's controls: most rows never do.
            Loader {
                id: controls
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                active: row.showsCallControls
                sourceComponent: CallControls {
                    objectName: "activeCallControls"
                    session: row.session
                    hasCallMenu: true
                    toolTip: container.toolTip
                    // The menu opens below a button in the window's upper half, else above it.
                    onCallMenuRequested: function(button) {
                        var top = button.mapToItem(null, 0, 0).y
                        var windowHeight = container.Window.window ? container.Window.window.height : 0
                        container.callMenuRequested(button, top + button.height < windowHeight / 2
                                                            ? top + button.height : top)
                    }
                    // The conversation's own menu, under the button; the row is selected first,
                    // since the menu acts on the selection.
                    onMoreRequested: function(button) {
                        if (typeof menuHandler === "undefined" || !menuHandler)
                            return
                        if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler
                                && (activeSelectionHandler.selection.length !== 1
                                    || activeSelectionHandler.selection[0] !== row.session))
                            activeSelectionHandler.select(index, Qt.NoModifier)
                        const below = button.mapToItem(null, 0, button.height)
                        menuHandler.showActiveCommsPopupMenu(true, Qt.point(Math.round(below.x), Math.round(below.y)))
                    }
                }
            }

            // A ringing call is answered from its row.
            CallAnswerButtons {
                id: answers
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                anchors.left: parent.left
                anchors.leftMargin: 54
                anchors.right: parent.right
                anchors.rightMargin: 12
                inMainWindow: true
                session: row.session
                uiData: row.session && container.uiHelper ? container.uiHelper.getSessionUiData(row.session) : null
            }
        }
    }
}
