import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0
import "ContactCard"

// The right pane of a conversation: the contact card, the participants or the chat, one at a
// time as the conversation's state says. Its left edge can be dragged to resize it.
Item {
    id: pane
    objectName: "conversationSidePane"

    property QtObject uiData: null
    // The view's chat history and input, moved here while the chat shows in this pane.
    property Item chatView: null
    property Item chatInput: null

    readonly property int paneView: uiData ? uiData.infoPaneView : CommsUIDefs.None
    readonly property bool showsCard: paneView === CommsUIDefs.VCard && uiData.contactCardData !== null
    readonly property bool showsParticipants: paneView === CommsUIDefs.RoomInfo
    readonly property bool showsChat: uiData !== null && uiData.rightPaneChatVisible
    readonly property int minimumWidth: 200

    width: uiData ? uiData.rightPaneWidth : 0
    visible: (showsCard || showsParticipants || showsChat) && Window.visibility !== Window.FullScreen

    Rectangle {
        objectName: "sidePaneSeparator"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 1
        color: newZulkStyle.getColor("PrimarySeparator")
    }

    Loader {
        objectName: "sidePaneCard"
        anchors.fill: parent
        anchors.leftMargin: 1
        active: pane.showsCard
        visible: active
        sourceComponent: ContactCard {
            inInfoPane: true
            cardData: pane.uiData ? pane.uiData.contactCardData : null
        }
    }

    Loader {
        objectName: "sidePaneParticipants"
        anchors.fill: parent
        anchors.leftMargin: 1
        active: pane.showsParticipants
        visible: active
        sourceComponent: ParticipantsPane {
            uiData: pane.uiData
        }
    }

    // The left edge: dragging it gives the pane the width left of the pointer.
    MouseArea {
        id: edge
        objectName: "sidePaneResizeEdge"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: -3
        width: 6
        z: 2
        cursorShape: Qt.SplitHCursor
        property real pressX: 0
        property int pressWidth: 0
        onPressed: function(mouse) {
            pressX = mapToItem(null, mouse.x, 0).x
            pressWidth = pane.width
        }
        onPositionChanged: function(mouse) {
            if (!pressed || !pane.uiData)
                return
            const room = pane.parent ? pane.parent.width / 2 : pressWidth
            const wanted = pressWidth + pressX - mapToItem(null, mouse.x, 0).x
            pane.uiData.rightPaneWidth = Math.round(Math.max(pane.minimumWidth, Math.min(wanted, Math.max(room, pane.minimumWidth))))
        }
    }

    states: State {
        name: "chat"
        when: pane.showsChat && pane.chatView !== null && pane.chatInput !== null
        AnchorChanges {
            target: pane.chatView
            anchors.top: pane.top
            anchors.left: pane.left
            anchors.right: pane.right
        }
        PropertyChanges {
            target: pane.chatView
            anchors.topMargin: 0
            anchors.leftMargin: 1
            anchors.rightMargin: 0
        }
        AnchorChanges {
            target: pane.chatInput
            anchors.left: pane.left
            anchors.right: pane.right
        }
        PropertyChanges {
            target: pane.chatInput
            anchors.leftMargin: 1
        }
    }
}
