import QtQuick 2.15
import Quorvane 2.0

// Keeps the menu-bar entries of one communication shown, enabled and named by its state.
// The main window makes one per communication; a meeting's window loads its own.
QtObject {
    id: enabler

    property int row: -1
    property QtObject communication: null

    // The communication's state object: given, else the one of the window that loads us.
    readonly property QtObject uiData: communication ? communication
                                     : (typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null)
    readonly property QtObject menuBar: uiData ? uiData.menuBarHandler : null
    readonly property QtObject hostWindow: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property string languageChange: hostWindow ? hostWindow.languageChangeProperty : ""

    // What the votes are made of; each is false while what it reads is missing.
    readonly property QtObject session: uiData ? uiData.session : null
    readonly property QtObject call: session ? session.call : null
    readonly property QtObject chat: session ? session.chat : null
    readonly property QtObject share: session ? session.share : null
    readonly property QtObject shareHandler: session && session.shareHandler ? session.shareHandler : null
    readonly property QtObject configXML: uiData ? uiData.configXML : null
    readonly property QtObject participants: session ? session.participants : null
    readonly property bool inActiveCall: !!call && call.state === Call.Connected
    readonly property bool inVideoCall: !!call && call.type === Call.Video
    readonly property bool myRoomOwner: !!session && session.isOwnMyRoom
    readonly property bool myRoomSession: !!session && session.isMyRoom
    readonly property bool groupSession: !!session && session.isGroup
    readonly property bool groupMessagingSession: !!chat && chat.isBroadcast()
    readonly property bool isCrossLaunchSession: !!session && session.isCrossLaunchSession
    readonly property bool sessionOwner: shareHandler ? (shareHandler.isSessionOwner || shareHandler.isRoomOwner)
                                                      : (!!session && session.isSessionOwner)
    readonly property bool isSessionOwnerWithControls: sessionOwner && !!configXML
                                                       && configXML.conferenceModeratorControls
    readonly property bool groupSessionRoomOwnerOrModerator: groupSession
                                                             && (myRoomOwner || isSessionOwnerWithControls)
    readonly property int shareState: share ? share.state : ShareBase.None
    readonly property bool wcActive: shareState !== ShareBase.None && shareState !== ShareBase.Error
    readonly property bool meetMeConferenceLocked: !!session && session.meetMeConferenceLocked
    readonly property bool meetMeConferenceStarted: !!session && session.meetMeConferenceStarted
    readonly property bool ondrelConferenceStarted: !!session && session.ondrelConferenceStarted
    readonly property bool isOndSessionOwner: !!session && session.isOndrel && session.isSessionOwner
    readonly property bool shownInWindow: !!uiData && uiData.uiShowMode === CommsUIDefs.ShownInWindow
    readonly property bool infoPaneVisible: !!uiData && uiData.infoPaneVisible
    readonly property bool hostFullscreen: !!hostWindow && !!hostWindow.isFullscreen
    readonly property QtObject audioCallAction: uiData && uiData.actionsProvider
                                                ? uiData.actionsProvider.getActionById(Action.AudioCall) : null

    function voter(id) {
        return menuBar ? menuBar.getVoterObject(id, enabler) : null
    }
    function menuItem(id) {
        return menuBar ? menuBar.getMenuItem(id) : null
    }

    // Calls and conferences.
    readonly property QtObject toggleAudioCallVoter: voter(MenuBarActionId.EToggleAudioCall)
    readonly property QtObject toggleAudioCallItem: menuItem(MenuBarActionId.EToggleAudioCall)
    readonly property QtObject showVideoPreviewVoter: voter(MenuBarActionId.EShowVideoPreview)
    readonly property QtObject showVideoPreviewItem: menuItem(MenuBarActionId.EShowVideoPreview)
    readonly property QtObject hideVideoPreviewVoter: voter(MenuBarActionId.EHideVideoPreview)
    readonly property QtObject hideVideoPreviewItem: menuItem(MenuBarActionId.EHideVideoPreview)
    readonly property QtObject endMeetingVoter: voter(MenuBarActionId.EEndMeeting)
    readonly property QtObject endMeetingItem: menuItem(MenuBarActionId.EEndMeeting)
    readonly property QtObject inCallDialpadVoter: voter(MenuBarActionId.EShowInCallDialpad)
    readonly property QtObject lockConferenceVoter: voter(MenuBarActionId.ELockAudioConference)
    readonly property QtObject unlockConferenceVoter: voter(MenuBarActionId.EUnlockAudioConference)
    readonly property QtObject dismissAllVoter: voter(MenuBarActionId.EDismissAllParticipants)
    readonly property QtObject muteAllVoter: voter(MenuBarActionId.EMuteAllParticipants)
    readonly property QtObject unmuteAllVoter: voter(MenuBarActionId.EUnmuteAllParticipants)
    readonly property QtObject copyAttendeesVoter: voter(MenuBarActionId.ECopyMyRoomAttendees)

    // The conversation's window, tab, full screen and participants.
    readonly property QtObject showWindowVoter: voter(MenuBarActionId.EShowCommsWindow)
    readonly property QtObject hideWindowVoter: voter(MenuBarActionId.EHideCommsWindow)
    readonly property QtObject openTabVoter: voter(MenuBarActionId.EOpenCommsTab)
    readonly property QtObject enterFullScreenVoter: voter(MenuBarActionId.EEnterFullScreen)
    readonly property QtObject enterFullScreenItem: menuItem(MenuBarActionId.EEnterFullScreen)
    readonly property QtObject exitFullScreenVoter: voter(MenuBarActionId.EExitFullScreen)
    readonly property QtObject exitFullScreenItem: menuItem(MenuBarActionId.EExitFullScreen)
    readonly property QtObject viewParticipantsVoter: voter(MenuBarActionId.EViewParticipants)
    readonly property QtObject hideParticipantsVoter: voter(MenuBarActionId.EHideParticipants)
    readonly property QtObject showOndCommsWindowItem: menuItem(MenuBarActionId.EShowOndCommsWindow)
    readonly property QtObject participantsTextVoter: voter(MenuBarTextId.EParticipants)
    readonly property QtObject participantsTextItem: menuItem(MenuBarTextId.EParticipants)

    // The conversation's core actions and sub-menus.
    readonly property QtObject audioCallVoter: voter(Action.AudioCall)
    readonly property QtObject qorxCallVoter: voter(Action.QorxCall)
    readonly property QtObject videoCallVoter: voter(Action.VideoCall)
    readonly property QtObject chatVoter: voter(Action.Chat)
    readonly property QtObject viewVestoVoter: voter(Action.ViewVesto)
    readonly property QtObject hideVestoVoter: voter(Action.HideVesto)
    readonly property QtObject inviteToMyRoomVoter: voter(Action.InviteToMyRoom)
    readonly property QtObject sharingMenuVoter: voter(MenuBarMenuId.ESharing)
    readonly property QtObject transferToMenuVoter: voter(MenuBarMenuId.ETransferTo)
    readonly property QtObject conferenceWithMenuVoter: voter(MenuBarMenuId.EConferenceWith)
    readonly property QtObject callRecordingMenuVoter: voter(MenuBarMenuId.ECallRecording)

    readonly property bool callsOffered: !groupMessagingSession && !isCrossLaunchSession
    readonly property bool conferenceMuteOffered: (meetMeConferenceStarted || ondrelConferenceStarted)
                                                  && groupSessionRoomOwnerOrModerator

    property list<QtObject> bindings: [
        Binding { target: enabler.toggleAudioCallVoter; property: "visible"; value: !!enabler.session },
        Binding {
            target: enabler.toggleAudioCallVoter; property: "enabled"
            value: !!enabler.audioCallAction && enabler.audioCallAction.enabled
        },
        Binding {
            target: enabler.toggleAudioCallItem; property: "text"
            value: (enabler.call
                    //: In Meeting/ menu
                    ? qsTr("Disconnect Audio")
                    //: In Meeting/ menu
                    : qsTr("Connect Audio")) + enabler.languageChange
        },
        Binding {
            target: enabler.showVideoPreviewVoter; property: "visible"
            value: enabler.inVideoCall && !enabler.uiData.previewing
        },
        Binding { target: enabler.showVideoPreviewVoter; property: "enabled"; value: enabler.inActiveCall },
        Binding {
            target: enabler.hideVideoPreviewVoter; property: "visible"
            value: enabler.inVideoCall && enabler.uiData.previewing
        },
        Binding { target: enabler.hideVideoPreviewVoter; property: "enabled"; value: enabler.inActiveCall },
        Binding { target: enabler.endMeetingVoter; property: "visible"; value: enabler.isOndSessionOwner },
        Binding { target: enabler.inCallDialpadVoter; property: "visible"; value: enabler.callsOffered },
        Binding {
            target: enabler.lockConferenceVoter; property: "visible"
            value: enabler.meetMeConferenceStarted && !enabler.meetMeConferenceLocked
        },
        Binding {
            target: enabler.unlockConferenceVoter; property: "visible"
            value: enabler.meetMeConferenceStarted && enabler.meetMeConferenceLocked
        },
        Binding {
            target: enabler.dismissAllVoter; property: "visible"
            value: !!enabler.session && enabler.groupSessionRoomOwnerOrModerator && !!enabler.participants
                   && enabler.participants.hasParticipants
                   && (enabler.session.chatActive || enabler.wcActive || enabler.meetMeConferenceStarted)
        },
        Binding { target: enabler.muteAllVoter; property: "visible"; value: enabler.conferenceMuteOffered },
        Binding { target: enabler.unmuteAllVoter; property: "visible"; value: enabler.conferenceMuteOffered },
        Binding { target: enabler.copyAttendeesVoter; property: "visible"; value: enabler.myRoomOwner },

        Binding { target: enabler.showWindowVoter; property: "visible"; value: enabler.shownInWindow },
        Binding { target: enabler.hideWindowVoter; property: "visible"; value: enabler.shownInWindow },
        Binding { target: enabler.hideWindowVoter; property: "enabled"; value: !!enabler.uiData && enabler.uiData.uiVisible },
        Binding { target: enabler.openTabVoter; property: "visible"; value: !!enabler.uiData && !enabler.shownInWindow },
        Binding { target: enabler.openTabVoter; property: "enabled"; value: !!enabler.uiData && !enabler.uiData.isActiveTab },
        Binding { target: enabler.enterFullScreenVoter; property: "visible"; value: !enabler.hostFullscreen },
        Binding { target: enabler.exitFullScreenVoter; property: "visible"; value: enabler.hostFullscreen },
        Binding {
            target: enabler.viewParticipantsVoter; property: "visible"
            value: enabler.groupSession && !enabler.isCrossLaunchSession && !enabler.infoPaneVisible
        },
        Binding {
            target: enabler.hideParticipantsVoter; property: "visible"
            value: enabler.groupSession && enabler.infoPaneVisible
        },
        Binding {
            target: enabler.showOndCommsWindowItem; property: "text"
            value: enabler.uiData ? enabler.uiData.title : ""
        },
        Binding {
            target: enabler.participantsTextVoter; property: "visible"
            value: (enabler.groupSession || enabler.groupMessagingSession) && !enabler.isCrossLaunchSession
        },
        Binding {
            target: enabler.participantsTextItem; property: "text"
            //: In ../any_communication/ menu
            value: qsTr("Participants") + enabler.languageChange
        },

        Binding { target: enabler.audioCallVoter; property: "visible"; value: enabler.callsOffered },
        Binding { target: enabler.qorxCallVoter; property: "visible"; value: enabler.callsOffered },
        Binding { target: enabler.videoCallVoter; property: "visible"; value: enabler.callsOffered },
        Binding {
            target: enabler.chatVoter; property: "visible"
            value: !!enabler.session && !enabler.session.chatActive
        },
        Binding {
            target: enabler.viewVestoVoter; property: "visible"
            value: !!enabler.session && !!enabler.uiData
                   && (!enabler.session.ownContactSession || enabler.session.isGroup)
                   && !!enabler.uiData.vestoUrlLoader && !enabler.uiData.vestoVisible
        },
        Binding { target: enabler.hideVestoVoter; property: "visible"; value: !!enabler.uiData && enabler.uiData.vestoVisible },
        Binding {
            target: enabler.inviteToMyRoomVoter; property: "visible"
            value: !!enabler.uiData && enabler.uiData.myroomMeetingMethod
        },
        Binding {
            target: enabler.sharingMenuVoter; property: "visible"
            value: enabler.callsOffered && !!enabler.session && (!enabler.session.isGroup || !!enabler.chat)
        },
        Binding {
            target: enabler.transferToMenuVoter; property: "visible"
            value: !enabler.isCrossLaunchSession && !enabler.myRoomSession
        },
        Binding {
            target: enabler.conferenceWithMenuVoter; property: "visible"
            value: !enabler.isCrossLaunchSession && !enabler.myRoomSession
        },
        Binding { target: enabler.callRecordingMenuVoter; property: "visible"; value: !enabler.isCrossLaunchSession },

        Connections {
            target: enabler.toggleAudioCallItem
            function onTriggered() {
                if (enabler.audioCallAction)
                    enabler.audioCallAction.trigger()
            }
        },
        Connections {
            target: enabler.showVideoPreviewItem
            function onTriggered() { enabler.uiData.previewing = true }
        },
        Connections {
            target: enabler.hideVideoPreviewItem
            function onTriggered() { enabler.uiData.previewing = false }
        },
        Connections {
            target: enabler.endMeetingItem
            function onTriggered() { enabler.session.closeConference() }
        },
        Connections {
            target: enabler.enterFullScreenItem
            function onTriggered() { enabler.hostWindow.setFullscreen(true) }
        },
        Connections {
            target: enabler.exitFullScreenItem
            function onTriggered() { enabler.hostWindow.setFullscreen(false) }
        }
    ]

    // Screen-share votes: Send File and the Sharing entries, from the share and its handler.
    readonly property ShareEnabler shareEnabler: ShareEnabler { session: enabler.session }
    readonly property bool viewingShare: shareState === ShareBase.ViewingShare
    readonly property string floorHolderName: share && uiData && uiData.commsSessionUiHelper
                                              ? uiData.commsSessionUiHelper.getDisplayNameFromJid(share.floorHolderJid)
                                              : ""
    readonly property QtObject sendFileVoter: voter(MenuBarActionId.ESendFile)
    readonly property QtObject startShareVoter: voter(MenuBarActionId.EStartShare)
    readonly property QtObject pauseShareVoter: voter(MenuBarActionId.EPauseShare)
    readonly property QtObject resumeShareVoter: voter(MenuBarActionId.EResumeShare)
    readonly property QtObject stopShareVoter: voter(MenuBarActionId.EStopShare)
    readonly property QtObject stopParticipantShareVoter: voter(MenuBarActionId.EStopParticipantShare)
    readonly property QtObject stopParticipantShareItem: menuItem(MenuBarActionId.EStopParticipantShare)
    readonly property QtObject showAppWhenSharingVoter: voter(MenuBarActionId.EShowAppWhenSharing)
    readonly property QtObject allowParticipantShareVoter: voter(MenuBarActionId.EAllowParticipantShare)
    readonly property QtObject fitToScreenVoter: voter(MenuBarActionId.EFitToScreenShare)
    readonly property QtObject scale50Voter: voter(MenuBarActionId.E50PercentShare)
    readonly property QtObject scale100Voter: voter(MenuBarActionId.E100PercentShare)
    readonly property QtObject scale200Voter: voter(MenuBarActionId.E200PercentShare)
    readonly property QtObject zoomInVoter: voter(MenuBarActionId.EZoomInShare)
    readonly property QtObject zoomOutVoter: voter(MenuBarActionId.EZoomOutShare)

    property list<QtObject> shareBindings: [
        Binding {
            target: enabler.sendFileVoter; property: "visible"
            value: !enabler.groupSession && !!enabler.session && enabler.session.chatActive
        },
        Binding { target: enabler.startShareVoter; property: "visible"; value: enabler.shareEnabler.canShare },
        Binding {
            target: enabler.startShareVoter; property: "enabled"
            value: enabler.shareEnabler.connected
                   && (!!enabler.shareEnabler.externalShare
                       || !(enabler.shareEnabler.shareOngoing || enabler.shareEnabler.isBroadcastChat))
        },
        Binding { target: enabler.pauseShareVoter; property: "visible"; value: enabler.shareEnabler.canPause },
        Binding { target: enabler.resumeShareVoter; property: "visible"; value: enabler.shareEnabler.canResume },
        Binding { target: enabler.stopShareVoter; property: "visible"; value: enabler.shareEnabler.canStop },
        Binding {
            target: enabler.stopParticipantShareVoter; property: "visible"
            value: enabler.shareEnabler.canStopParticipant
        },
        Binding {
            target: enabler.stopParticipantShareItem; property: "text"
            //: In ../Sharing/ menu
            value: qsTr("&End %1's Share").arg(enabler.floorHolderName) + enabler.languageChange
        },
        Binding { target: enabler.showAppWhenSharingVoter; property: "visible"; value: enabler.shareEnabler.canShare },
        Binding {
            target: enabler.allowParticipantShareVoter; property: "visible"
            value: enabler.shareEnabler.canEnableParticipantShare
        },
        Binding {
            target: enabler.fitToScreenVoter; property: "enabled"
            value: enabler.viewingShare && !enabler.share.fitToScreenMode
        },
        Binding {
            target: enabler.scale50Voter; property: "enabled"
            value: enabler.viewingShare && enabler.share.scalePercentage !== 50
        },
        Binding {
            target: enabler.scale100Voter; property: "enabled"
            value: enabler.viewingShare && enabler.share.scalePercentage !== 100
        },
        Binding {
            target: enabler.scale200Voter; property: "enabled"
            value: enabler.viewingShare && enabler.share.scalePercentage !== 200
        },
        Binding {
            target: enabler.zoomInVoter; property: "enabled"
            value: enabler.viewingShare && enabler.share.scalePercentage < enabler.share.maxScalePercentage
        },
        Binding {
            target: enabler.zoomOutVoter; property: "enabled"
            value: enabler.viewingShare && enabler.share.scalePercentage > enabler.share.minScalePercentage
        }
    ]
}
