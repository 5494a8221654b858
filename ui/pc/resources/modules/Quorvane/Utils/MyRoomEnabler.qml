import QtQuick 2.15
import Quorvane 2.0

// Votes on the main window's My Room entry and the meeting-link actions, from the state of
// the user's personal room.
Item {
    id: enabler
    visible: false

    // The own contact's meeting platform when its room is on the cloud meeting service.
    readonly property int meetingPlatformPluvo: 2
    readonly property QtObject ownContact: rootWindow.ownContact
    readonly property bool myRoomEnabled: rootWindow.xmppConnected && rootWindow.myRoomReady
    readonly property bool ownContactUsePluvoMeetingPlatform: rootWindow.configXml.crossLaunchRoomEnabled
                                                              && AppInfo.networkAvailable
                                                              && ownContact !== null
                                                              && ownContact.meetingPlatform === meetingPlatformPluvo
    readonly property bool personalRoomUrlKnown: ownContact !== null && ownContact.pluvoMyPersonalRoomUrl !== ""

    readonly property QtObject myRoomVoter: menuBarHandler.getVoterObject(MenuBarActionId.EOpenMyRoom, enabler)
    readonly property QtObject copyLinkVoter: menuBarHandler.getVoterObject(MenuActionId.ActionCopyMeetingLink, enabler)
    readonly property QtObject emailLinkVoter: menuBarHandler.getVoterObject(MenuActionId.ActionEmailMeetingLink, enabler)
    readonly property QtObject inviteVoter: menuBarHandler.getVoterObject(Action.InviteToMyRoom, enabler)

    Binding {
        target: enabler.myRoomVoter
        property: "enabled"
        value: enabler.ownContactUsePluvoMeetingPlatform ? enabler.personalRoomUrlKnown : enabler.myRoomEnabled
    }
    Binding { target: enabler.copyLinkVoter; property: "visible"; value: enabler.ownContactUsePluvoMeetingPlatform }
    Binding {
        target: enabler.copyLinkVoter
        property: "enabled"
        value: enabler.ownContactUsePluvoMeetingPlatform && enabler.personalRoomUrlKnown
    }
    Binding { target: enabler.emailLinkVoter; property: "visible"; value: enabler.ownContactUsePluvoMeetingPlatform }
    Binding {
        target: enabler.emailLinkVoter
        property: "enabled"
        value: enabler.ownContactUsePluvoMeetingPlatform && enabler.personalRoomUrlKnown
    }
    Binding { target: enabler.inviteVoter; property: "visible"; value: !enabler.ownContactUsePluvoMeetingPlatform }
}
