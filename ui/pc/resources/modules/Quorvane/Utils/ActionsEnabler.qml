import QtQuick 2.15
import Quorvane 2.0

// Keeps the actions of one communication enabled by its state.
QtObject {
    property int row: -1
    property QtObject communication: null

    // Send File and the Sharing entries of the conversation's bar, voted from its share.
    property ShareEnabler shareEnabler: ShareEnabler {
        id: actionsShareEnabler
        readonly property QtObject uiData: communication && communication.menuBarHandler !== undefined
                                           ? communication
                                           : typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
        readonly property QtObject bar: uiData ? uiData.menuBarHandler : null
        readonly property bool viewingShare: shareState === ShareBase.ViewingShare
        readonly property string floorHolderName: share && uiData && uiData.commsSessionUiHelper
                                                  ? uiData.commsSessionUiHelper.getDisplayNameFromJid(share.floorHolderJid)
                                                  : ""
        session: uiData ? uiData.session : null

        function voteOn(id, property, condition) {
            const voter = bar ? bar.getVoterObject(id, actionsShareEnabler) : null
            if (voter)
                voter[property] = Qt.binding(condition)
        }
        function bindShareVotes() {
            const e = actionsShareEnabler
            voteOn(MenuBarActionId.ESendFile, "visible",
                   function() { return e.session !== null && !e.session.isGroup && e.session.chatActive })
            voteOn(MenuBarActionId.EStartShare, "visible", function() { return e.canShare })
            voteOn(MenuBarActionId.EStartShare, "enabled", function() {
                return e.connected && (e.externalShare !== null || !(e.shareOngoing || e.isBroadcastChat))
            })
            voteOn(MenuBarActionId.EPauseShare, "visible", function() { return e.canPause })
            voteOn(MenuBarActionId.EResumeShare, "visible", function() { return e.canResume })
            voteOn(MenuBarActionId.EStopShare, "visible", function() { return e.canStop })
            voteOn(MenuBarActionId.EStopParticipantShare, "visible", function() { return e.canStopParticipant })
            voteOn(MenuBarActionId.EShowAppWhenSharing, "visible", function() { return e.canShare })
            voteOn(MenuBarActionId.EAllowParticipantShare, "visible", function() { return e.canEnableParticipantShare })
            voteOn(MenuBarActionId.EFitToScreenShare, "enabled",
                   function() { return e.viewingShare && !e.share.fitToScreenMode })
            voteOn(MenuBarActionId.E50PercentShare, "enabled",
                   function() { return e.viewingShare && e.share.scalePercentage !== 50 })
            voteOn(MenuBarActionId.E100PercentShare, "enabled",
                   function() { return e.viewingShare && e.share.scalePercentage !== 100 })
            voteOn(MenuBarActionId.E200PercentShare, "enabled",
                   function() { return e.viewingShare && e.share.scalePercentage !== 200 })
            voteOn(MenuBarActionId.EZoomInShare, "enabled",
                   function() { return e.viewingShare && e.share.scalePercentage < e.share.maxScalePercentage })
            voteOn(MenuBarActionId.EZoomOutShare, "enabled",
                   function() { return e.viewingShare && e.share.scalePercentage > e.share.minScalePercentage })
            const stopParticipant = bar ? bar.getMenuItem(MenuBarActionId.EStopParticipantShare) : null
            if (stopParticipant)
                stopParticipant.text = Qt.binding(function() {
                    return qsTr("&End %1's Share", "In ../Sharing/ menu").arg(e.floorHolderName)
                           + (typeof rootWindow !== "undefined" && rootWindow ? rootWindow.languageChangeProperty : "")
                })
        }
        onBarChanged: bindShareVotes()
        Component.onCompleted: bindShareVotes()
    }
}
