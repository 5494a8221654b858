import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0
import "Chat"

// The conversation view: its panes come with the conversation's own issue.
Rectangle {
    id: communicationUi
    objectName: "communicationUi"

    // The view runs in a window of its own rather than in a tab of the main window.
    property bool usedInCommsWindow: false

    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    readonly property QtObject session: commsSessionUiData ? commsSessionUiData.session : null
    readonly property QtObject call: session ? session.call : null
    readonly property int callState: call ? call.state : 0
    readonly property bool connected: call !== null && !isNaN(call.connectedTime.getTime())
    // Milliseconds since the call connected, holds included; read again every half second.
    property real connectedMs: 0

    function refreshConnectedTime() {
        connectedMs = call ? call.getConnectedDuration() : 0
    }

    readonly property string contactFormat: "application/zulk.contact"
    readonly property QtObject dragDropHandler: typeof commsDragDropHandler !== "undefined"
                                                ? commsDragDropHandler : null
    // The service offers no video calls with more than two parties.
    readonly property bool groupVideoCallsEnabled: false

    // Contacts dragged from this client's own lists; another application's drag has no source.
    function dropAllowed(event) {
        if (!session || !dragDropHandler || event.source === null || event.source === undefined)
            return false
        var ids = event.getDataAsString(contactFormat)
        if (ids === "" || !session.isAllowedToInvite())
            return false
        if (!session.isGroupChatEnabled() && session.chatActive)
            return false
        if (session.chat && session.chat.isBroadcast())
            return false
        if (dragDropHandler.isAnyContactOffline(ids))
            return false
        if (!call || session.isMyRoom)
            return true
        return ids.indexOf(",") < 0 && (!call.offersVideo || groupVideoCallsEnabled)
    }
    function dropContacts(ids) {
        // A one-to-one call with a chat asks whether the contact joins the call or the chat.
        if (AppInfo.isUCaaSVariant && !session.isGroup && !session.isMyRoom && call && session.chat) {
            dragDropHandler.handleDropOnCommunication(session, ids, true)
            return
        }
        session.addParticipants(ids, "")
        if (commsSessionUiData)
            commsSessionUiData.dropped()
    }

    DropArea {
        objectName: "conversationDropArea"
        anchors.fill: parent
        keys: [communicationUi.contactFormat]
        onEntered: drag.accepted = communicationUi.dropAllowed(drag)
        onDropped: {
            if (!communicationUi.dropAllowed(drop))
                return
            communicationUi.dropContacts(drop.getDataAsString(communicationUi.contactFormat))
            drop.accept()
        }
    }
    onCallChanged: refreshConnectedTime()
    onCallStateChanged: refreshConnectedTime()

    Timer {
        interval: 500
        repeat: true
        running: communicationUi.connected && communicationUi.callState !== Call.Disconnected && communicationUi.visible
        onTriggered: communicationUi.refreshConnectedTime()
    }

    // The conversation's title, the call's state and how long it has run; the call controls under it.
    Column {
        id: header
        objectName: "conversationHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: portalPane.visible ? portalPane.left : parent.right
        anchors.topMargin: 24
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 6

        Text {
            objectName: "conversationTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 20
            color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
            text: commsSessionUiData ? commsSessionUiData.title : ""
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            visible: communicationUi.call !== null
            Text {
                objectName: "callStateText"
                font.pixelSize: 14
                color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
                text: communicationUi.call && commsSessionUiData && commsSessionUiData.commsSessionUiHelper
                      ? commsSessionUiData.commsSessionUiHelper.getCallStateText(communicationUi.callState) : ""
            }
            Text {
                objectName: "callDurationText"
                visible: communicationUi.connected
                font.pixelSize: 14
                color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
                text: QmlHelper.formatDurationinMsecs(communicationUi.connectedMs)
            }
        }
        Item {
            width: 1
            height: 12
        }
        CallControls {
            width: parent.width
            session: communicationUi.session
            uiData: commsSessionUiData
        }
    }

    // The conversation's chat history under its header.
    ChatWidget {
        id: chatWidget
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: portalPane.visible ? portalPane.left : parent.right
        anchors.topMargin: 8
        messageModel: commsSessionUiData ? commsSessionUiData.messageModel : null
        textSelectionHelper: commsSessionUiData ? commsSessionUiData.textSelectionHelper : null
        conversationShown: communicationUi.visible
        chatShown: communicationUi.visible
    }

    // The web portal beside the conversation; made again when the conversation asks for a reload.
    Loader {
        id: portalPane
        objectName: "vestoPane"
        property bool reloading: false
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: commsSessionUiData ? commsSessionUiData.rightPaneWidth : 0
        active: !reloading && commsSessionUiData !== null && commsSessionUiData.vestoUrlLoader !== null
                && commsSessionUiData.vestoEnabled
        // Full screen leaves the whole window to the conversation.
        visible: active && commsSessionUiData.vestoVisible && !commsSessionUiData.infoPaneVisible
                 && communicationUi.Window.visibility !== Window.FullScreen
        source: "qrc:/windows/MainWindow/Vesto/VestoView.qml"
        onLoaded: {
            item.uiData = commsSessionUiData
            item.urlLoader = commsSessionUiData.vestoUrlLoader
        }
        Connections {
            target: commsSessionUiData
            function onReloadComponent() {
                portalPane.reloading = true
                portalPane.reloading = false
            }
        }
    }

    // The debug windows the conversation's own window asks for.
    Connections {
        target: communicationUi.usedInCommsWindow ? rootWindow : null
        ignoreUnknownSignals: true
        function onShowCallDebugInfoWindow() {
            if (commsSessionUiData)
                commsSessionUiData.showCallDebugInfoWindow()
        }
        function onShowOndSessionDebugWindow() {
            if (commsSessionUiData)
                commsSessionUiData.showOndSessionDebugWindow()
        }
    }
}
