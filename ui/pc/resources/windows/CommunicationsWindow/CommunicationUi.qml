import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0
import "Chat"
import "ContactCard"
import "../MainWindow" as MainWindowParts

// The conversation view: its panes come with the conversation's own issue.
Rectangle {
    id: communicationUi
    objectName: "communicationUi"

    // The view runs in a window of its own rather than in a tab of the main window.
    property bool usedInCommsWindow: false

    color: newZulkStyle.getColor("ContentBackground")

    readonly property QtObject session: commsSessionUiData ? commsSessionUiData.session : null
    readonly property QtObject cardData: commsSessionUiData ? commsSessionUiData.contactCardData : null
    // A conversation that is only a contact card (a profile, a new contact) shows the card
    // alone; any other shows it in its information pane.
    readonly property bool cardOnly: session !== null && session.call === null && session.chat === null
                                     && cardData !== null && cardData.mode !== ContactCardModes.None
                                     && commsSessionUiData.infoPaneView !== CommsUIDefs.VCard
    // The view's right edge left to the conversation: the portal or the card beside it.
    readonly property real paneLeft: portalPane.visible ? portalPane.x
                                     : sidePane.visible ? sidePane.x : width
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

    // Contacts and files dropped onto the conversation.
    ConversationDropArea {
        anchors.fill: parent
        uiData: commsSessionUiData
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
        anchors.right: parent.right
        anchors.rightMargin: communicationUi.width - communicationUi.paneLeft + 16
        anchors.topMargin: 24
        anchors.leftMargin: 16
        spacing: 6
        visible: !communicationUi.cardOnly

        Text {
            objectName: "conversationTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 20
            color: newZulkStyle.getColor("PrimaryContentText")
            text: commsSessionUiData ? commsSessionUiData.title : ""
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            visible: communicationUi.call !== null
            Text {
                objectName: "callStateText"
                font.pixelSize: 14
                color: newZulkStyle.getColor("PrimaryContentText")
                text: communicationUi.call && commsSessionUiData && commsSessionUiData.commsSessionUiHelper
                      ? commsSessionUiData.commsSessionUiHelper.getCallStateText(communicationUi.callState) : ""
            }
            Text {
                objectName: "callDurationText"
                visible: communicationUi.connected
                font.pixelSize: 14
                color: newZulkStyle.getColor("PrimaryContentText")
                text: QmlHelper.formatDurationinMsecs(communicationUi.connectedMs)
            }
        }
        ConversationHeaderButtons {
            width: parent.width
            uiData: commsSessionUiData
            inOwnWindow: communicationUi.usedInCommsWindow
        }
        Item {
            width: 1
            height: 12
        }
        CallControls {
            width: parent.width
            session: communicationUi.session
            uiData: commsSessionUiData
            hasCallMenu: true
            toolTip: viewToolTip
            onCallMenuRequested: function(button) {
                callMenu.active = true
                const below = button.mapToItem(communicationUi, 0, button.height)
                callMenu.x = Math.max(0, Math.min(below.x + (button.width - callMenu.item.width) / 2,
                                                  communicationUi.width - callMenu.item.width))
                callMenu.y = below.y
                callMenu.item.shown = !callMenu.item.shown
            }
        }
        CallAnswerButtons {
            anchors.horizontalCenter: parent.horizontalCenter
            session: communicationUi.session
            uiData: commsSessionUiData
        }
    }

    // The call's pickers and keypad, over the conversation under the header.
    CallPickers {
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: header.horizontalCenter
        width: Math.min(header.width, 360)
        z: 5
        uiData: commsSessionUiData
        toolTip: viewToolTip
    }

    ConversationShareButton {
        anchors.top: header.top
        anchors.right: header.right
        uiData: commsSessionUiData
        session: communicationUi.session
        toolTip: viewToolTip
    }

    // The call's further actions, over the conversation under the call controls; made the
    // first time it is asked for, and kept: most calls never open it.
    Loader {
        id: callMenu
        z: 10
        active: false
        sourceComponent: MainWindowParts.CallMenu {
            objectName: "conversationCallMenu"
            property bool shown: false
            session: communicationUi.session
            uiData: commsSessionUiData
            audioHelper: commsSessionUiData ? commsSessionUiData.mediaAudioHelper : null
            isInLeftPane: false
            maxMenuHeight: 7 * itemHeight
            visible: shown && session !== null && communicationUi.call !== null
            onVisibleChanged: if (visible) forceActiveFocus()
            onCloseRequested: shown = false
        }
    }

    // The conversation's chat history under its header.
    ChatWidget {
        id: chatWidget
        anchors.top: approvalQuestion.bottom
        anchors.bottom: chatInput.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: communicationUi.width - communicationUi.paneLeft
        anchors.topMargin: 8
        visible: !communicationUi.cardOnly
        messageModel: commsSessionUiData ? commsSessionUiData.messageModel : null
        textSelectionHelper: commsSessionUiData ? commsSessionUiData.textSelectionHelper : null
        cloudConversation: AppInfo.isPluvoVariant && communicationUi.session !== null
                           && communicationUi.session.isPluvoSession() && communicationUi.session.chat !== null
        coreChatModel: communicationUi.session !== null && communicationUi.session.chat !== null
                       ? communicationUi.session.chat.chatModel : null
        // Its own window or the active tab; the chat is out of sight under video or a viewed
        // share unless it sits in the right pane.
        conversationShown: communicationUi.visible
                           && (communicationUi.usedInCommsWindow
                               || (commsSessionUiData !== null && commsSessionUiData.isActiveTab))
        chatShown: communicationUi.visible && !communicationUi.cardOnly
                   && (!stage.shown || (commsSessionUiData !== null && commsSessionUiData.rightPaneChatVisible))
        onShowThreadView: function(messageId) { communicationUi.openThreadPopup(messageId) }
        onCreateThread: function(messageId) { communicationUi.openThreadPopup(messageId) }
        onEditMessage: function(messageId, richtext) { communicationUi.openEditPopup(messageId, richtext) }
    }

    // The header's contact; the history follows its own senders.
    ConversationPresenceWatch {
        headerContact: communicationUi.session ? communicationUi.session.contact : null
    }

    // Where the user writes to the conversation, under its history.
    ChatMessageInput {
        id: chatInput
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: sidePane.visible ? sidePane.left : portalPane.visible ? portalPane.left : parent.right
        height: implicitHeight
        visible: communicationUi.session !== null && communicationUi.session.chat !== null
        uiData: commsSessionUiData
        inputEnabled: !!commsSessionUiData && commsSessionUiData.chatInputAllowed
        messageModel: chatWidget.messagesView.chatModel
        maxMessageLength: messageModel ? messageModel.maxMessageLength : 0
        onSendMessage: function(text) {
            commsSessionUiData.sendMessage(text)
            chatWidget.messagesView.scrollToBottom()
        }
    }

    // The approval question while the user waits to be let into a moderated room.
    RoomApprovalQuestion {
        id: approvalQuestion
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: communicationUi.width - communicationUi.paneLeft
        height: implicitHeight
        uiData: commsSessionUiData
    }

    // The contact card, the participants or the chat beside the conversation.
    ConversationSidePane {
        id: sidePane
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        uiData: commsSessionUiData
        chatView: chatWidget
        chatInput: chatInput
    }

    // Video or a shared screen in place of the chat; in full screen over the whole view.
    ConversationStage {
        id: stage
        anchors.top: fullScreen ? parent.top : header.bottom
        anchors.topMargin: fullScreen ? 0 : 8
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: fullScreen ? parent.width : communicationUi.paneLeft
        uiData: commsSessionUiData
        session: communicationUi.session
        toolTip: viewToolTip
    }
    ConversationWarningStrip {
        anchors.top: stage.top
        anchors.left: stage.left
        anchors.right: stage.right
        uiData: commsSessionUiData
        session: communicationUi.session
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

    // The contact card alone, for a conversation that is only a card.
    Loader {
        id: cardPane
        objectName: "contactCardPane"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: communicationUi.width
        active: commsSessionUiData !== null && communicationUi.cardData !== null && communicationUi.cardOnly
        visible: active && communicationUi.Window.visibility !== Window.FullScreen
        sourceComponent: ContactCard {
            inInfoPane: false
            cardData: communicationUi.cardData
        }
    }

    // Cloud threads and corrections: one thread popup and one edit popup per view. An empty id
    // keeps the thread filter the preview set.
    function openThreadPopup(messageId) {
        var threadModel = commsSessionUiData ? commsSessionUiData.messageThreadModel : null
        if (messageId !== undefined && threadModel)
            threadModel.activeFilter = messageId
        threadPopup.item.open()
    }
    function openEditPopup(messageId, richtext) {
        editPopup.active = true
        editPopup.item.editMessageId = messageId
        editPopup.item.oldText = richtext
        editPopup.item.open()
    }

    // Swallows the mouse over the view while a popup shows.
    MouseArea {
        objectName: "popupDimmer"
        anchors.fill: parent
        z: 10
        visible: (threadPopup.item !== null && threadPopup.item.visible)
                 || (editPopup.item !== null && editPopup.item.visible)
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: function(wheel) { wheel.accepted = true }
        Rectangle {
            anchors.fill: parent
            color: newZulkStyle.getColor("Gray90")
            opacity: 0.5
        }
    }

    // The thread popup is made with the view, so that its reply field starts from the draft the
    // conversation kept when the view was made, not from what the view's own input holds when
    // the thread first opens. Its thread list is made only while it shows.
    Loader {
        id: threadPopup
        objectName: "threadPopupLoader"
        sourceComponent: PluvoThreadPopup {
            parent: communicationUi
            x: 16
            y: 0
            width: communicationUi.width - 32
            height: Math.max(0, communicationUi.height - 120)
        }
    }

    // The edit popup is made the first time it opens, and kept: most conversations never open one.
    Loader {
        id: editPopup
        active: false
        sourceComponent: PluvoEditMessagePopup {
            // The room left under the popup; animated as the text grows.
            readonly property real roomBelow: Math.max(communicationUi.height - heightRequired, 120)
            property real shownRoomBelow: roomBelow
            Behavior on shownRoomBelow {
                NumberAnimation {
                    duration: UxConstants.motionSmall
                    easing.type: UxConstants.easingOut
                }
            }
            parent: communicationUi
            x: 16
            y: 0
            width: communicationUi.width - 32
            height: Math.max(0, communicationUi.height - shownRoomBelow)
        }
    }

    // The one tooltip of the view's children.
    ConversationToolTip {
        id: viewToolTip
        sources: [chatWidget, chatInput, cardPane.item]
    }

    // The file the user picks to send.
    ConversationFileSending {
        uiData: commsSessionUiData
    }

    // The thread preview's "Reply to thread", from this view's window or, for the active tab,
    // from the main window.
    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onOpenThread() {
            if (communicationUi.usedInCommsWindow || (commsSessionUiData && commsSessionUiData.isActiveTab))
                communicationUi.openThreadPopup()
        }
    }

    // The debug windows the conversation's own window asks for; the call's also when the main
    // window asks while this is its active tab.
    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onShowCallDebugInfoWindow() {
            if (commsSessionUiData && (communicationUi.usedInCommsWindow || commsSessionUiData.isActiveTab))
                commsSessionUiData.showCallDebugInfoWindow()
        }
        function onShowOndSessionDebugWindow() {
            if (commsSessionUiData && communicationUi.usedInCommsWindow)
                commsSessionUiData.showOndSessionDebugWindow()
        }
    }
}
