import QtQuick 2.15
import Quorvane 2.0

// What the user may do with a conversation's screen share, for its menus and buttons.
QtObject {
    property QtObject session: null
    // A share whose target selector is open is not operable unless this is turned off.
    property bool checkForPreparing: true

    readonly property QtObject chat: session ? session.chat : null
    readonly property QtObject share: session ? session.share : null
    readonly property QtObject externalShare: session ? session.externalShare : null
    readonly property QtObject shareHandler: session ? session.shareHandler : null
    readonly property QtObject contact: session ? session.contact : null

    readonly property bool isOndSession: session !== null && session.isOndrel
    readonly property bool connected: AppInfo.networkAvailable
                                      && (isOndSession || (session !== null && session.xmppConnected))
    readonly property bool sessionOwner: shareHandler !== null
                                         && (shareHandler.isSessionOwner || shareHandler.isRoomOwner)
    readonly property int shareState: share ? share.state : ShareBase.None
    readonly property bool shareHandlerActive: shareHandler !== null && shareHandler.isActive
    readonly property bool is1To1Session: session !== null && !session.isGroup
    readonly property bool isUCaaSNwayCall: AppInfo.isUCaaSVariant && session !== null && session.isGroup
                                            && session.call !== null && !session.isMyRoom
    readonly property bool isBroadcastChat: chat !== null && chat.isBroadcast()
    readonly property bool hasValidContactJid: contact !== null && contact.jid !== ""
    readonly property bool tessaroGroupChatSession: AppInfo.isTessaroVariant && !is1To1Session
    readonly property bool usingPluvoShare: share !== null && share.type === ShareBase.Pluvo
    readonly property bool shareOngoing: share !== null && share.otherShareOngoing
    readonly property bool sharePreparing: share !== null && share.preparingShare

    readonly property bool shareOperable: connected && share !== null && shareHandler !== null
                                          && !shareHandlerActive && !isBroadcastChat && !isUCaaSNwayCall
                                          && shareState !== ShareBase.Reconnecting
                                          && (!checkForPreparing || !sharePreparing)
                                          && (tessaroGroupChatSession || hasValidContactJid)
    readonly property bool canPluvoShare: usingPluvoShare && share.canStart
                                          && (shareState === ShareBase.ViewingShare || shareState === ShareBase.Joined)
    readonly property bool canStopPluvoShare: usingPluvoShare && shareState === ShareBase.Sharing

    readonly property bool canShare: connected
                                     && (externalShare !== null || canPluvoShare
                                         || (shareOperable && share.canStart
                                             && shareState !== ShareBase.Sharing
                                             && shareState !== ShareBase.SharePaused
                                             && (isOndSession ? share.canShareMss
                                                 : is1To1Session ? (sessionOwner || shareState === ShareBase.Error
                                                                    || shareState === ShareBase.None)
                                                 : (sessionOwner || shareHandler.isParticipantShareEnabled))))
    readonly property bool canPause: !usingPluvoShare && shareOperable && shareState === ShareBase.Sharing
    readonly property bool canResume: !usingPluvoShare && shareOperable && shareState === ShareBase.SharePaused
    readonly property bool canStop: canPause || canResume || canStopPluvoShare
    readonly property bool canStopParticipant: shareOperable && !is1To1Session && !share.useMss && sessionOwner
                                               && shareHandler.isParticipantShareEnabled && !share.isFloorHolder
                                               && (shareState === ShareBase.Joined
                                                   || shareState === ShareBase.ViewingShare)
    readonly property bool canEnableParticipantShare: shareOperable && sessionOwner
                                                      && shareHandler.isParticipantShareAvailable && !is1To1Session

    function trace(name, value) {
        if (Logger.isEnabled(Logger.ETrace))
            Logger.jsLog(Logger.ETrace, name + ": " + value)
    }

    onCanShareChanged: trace("canShare", canShare)
    onCanPauseChanged: trace("canPause", canPause)
    onCanResumeChanged: trace("canResume", canResume)
    onCanStopChanged: trace("canStop", canStop)
    onCanStopParticipantChanged: trace("canStopParticipant", canStopParticipant)
    onCanEnableParticipantShareChanged: trace("canEnableParticipantShare", canEnableParticipantShare)
    Component.onCompleted: {
        trace("canShare", canShare)
        trace("canPause", canPause)
        trace("canResume", canResume)
        trace("canStop", canStop)
        trace("canStopParticipant", canStopParticipant)
        trace("canEnableParticipantShare", canEnableParticipantShare)
    }
}
