import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0 as QC

// The buttons under a conversation's title: the conversation's own actions (chat, calls,
// files, rooms) while they are enabled, the participants and portal panes, and moving the
// conversation between its own window and a tab of the main window. They wrap onto more
// lines where the header is narrow.
CenteredFlow {
    id: buttons
    objectName: "conversationHeaderButtons"

    property QtObject uiData: null
    // The view runs in a window of its own rather than in a tab of the main window.
    property bool inOwnWindow: false

    readonly property QtObject session: uiData ? uiData.session : null
    readonly property bool groupConversation: session !== null && session.isGroup && !session.isCrossLaunchSession
    readonly property bool participantsShown: uiData !== null && uiData.infoPaneView === CommsUIDefs.RoomInfo
    readonly property bool portalOffered: uiData !== null && uiData.vestoUrlLoader !== null && uiData.vestoEnabled
    readonly property QtObject tabs: typeof rootWindow !== "undefined" && rootWindow
                                     && rootWindow.tabbedCommunicationsModel !== undefined
                                     ? rootWindow.tabbedCommunicationsModel : null

    // The conversation's actions that have a button here, by action id.
    function actionLabel(id) {
        switch (id) {
        case Action.Chat: return qsTr("Chat")
        case Action.AudioCall: return qsTr("Call")
        case Action.VideoCall: return qsTr("Video Call")
        case Action.SendFile: return qsTr("Send File")
        case Action.JoinRoom: return qsTr("Join Room")
        case Action.InviteToMyRoom: return qsTr("Invite to My Room")
        }
        return ""
    }

    spacing: 8

    Repeater {
        model: buttons.uiData ? buttons.uiData.actionsProvider : null
        delegate: QC.TextButton {
            readonly property QtObject coreAction: model.action
            readonly property string caption: coreAction ? buttons.actionLabel(coreAction.actionId) : ""
            objectName: coreAction ? "headerAction" + coreAction.actionId : ""
            // The flow places every child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            visible: caption !== "" && coreAction.enabled
            label: caption + languageChangeProperty
            onClicked: coreAction.trigger()
        }
    }

    QC.TextButton {
        objectName: "headerParticipantsButton"
        width: visible ? implicitWidth : 0
        visible: buttons.groupConversation
        label: (buttons.participantsShown ? qsTr("Hide Participants") : qsTr("View Participants")) + languageChangeProperty
        onClicked: buttons.uiData.infoPaneView = buttons.participantsShown ? CommsUIDefs.None : CommsUIDefs.RoomInfo
    }

    QC.TextButton {
        objectName: "headerPortalButton"
        width: visible ? implicitWidth : 0
        visible: buttons.portalOffered
        label: (buttons.uiData && buttons.uiData.vestoVisible ? qsTr("Hide Portal") : qsTr("View Portal"))
               + languageChangeProperty
        onClicked: buttons.uiData.vestoVisible = !buttons.uiData.vestoVisible
    }

    // Back into the main window as its first tab, as dragging the window onto the tabs does.
    QC.TextButton {
        objectName: "headerPopInButton"
        width: visible ? implicitWidth : 0
        visible: buttons.inOwnWindow && buttons.tabs !== null
        label: qsTr("Pop In") + languageChangeProperty
        onClicked: {
            buttons.tabs.setDraggedTabData(buttons.uiData)
            buttons.tabs.finalizeDragAsync()
        }
    }

    QC.TextButton {
        objectName: "headerDetachButton"
        width: visible ? implicitWidth : 0
        visible: !buttons.inOwnWindow && buttons.uiData !== null
        label: qsTr("Open in Window") + languageChangeProperty
        onClicked: buttons.uiData.detachTab()
    }
}
