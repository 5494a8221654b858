import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0

// The conversation's stage: the peer's video with the own picture over it, or a screen the
// peer shares. It tells the conversation what the view shows, and takes the content area
// (the whole window in full screen) while that is video or a share.
Item {
    id: stage
    objectName: "conversationStage"

    property QtObject uiData: null
    property QtObject session: null
    // The view's one tooltip, handed to the call controls over the stage.
    property QtObject toolTip: null

    readonly property QtObject call: session ? session.call : null
    readonly property QtObject share: session ? session.share : null
    readonly property bool fullScreen: Window.visibility === Window.FullScreen
    readonly property bool shareViewed: share !== null && share.state === ShareBase.ViewingShare
    readonly property QtObject remoteVideo: videos.item ? videos.item.remote : null
    readonly property QtObject localVideo: videos.item ? videos.item.local : null
    readonly property bool remoteVideoShown: remoteVideo !== null && remoteVideo.videoAspectRatio > 0
    readonly property bool localVideoShown: uiData !== null && uiData.showOwnVideo && videos.item !== null
                                            && videos.item.ownVideoRuns && localVideo.videoAspectRatio > 0

    readonly property int viewState: {
        if (session === null)
            return CommsUIDefs.CommsNone
        if (shareViewed)
            return CommsUIDefs.CommsShare
        if (remoteVideoShown)
            return CommsUIDefs.CommsRemoteVideo
        if (localVideoShown)
            return CommsUIDefs.CommsLocalVideo
        if (call !== null)
            return CommsUIDefs.CommsAudioCall
        if (session.chat !== null)
            return CommsUIDefs.CommsChat
        return CommsUIDefs.CommsNone
    }
    readonly property bool shown: viewState === CommsUIDefs.CommsShare || viewState === CommsUIDefs.CommsRemoteVideo
                                  || viewState === CommsUIDefs.CommsLocalVideo

    onViewStateChanged: if (uiData) uiData.commsUIState = viewState
    onUiDataChanged: if (uiData) uiData.commsUIState = viewState
    Component.onCompleted: if (uiData) uiData.commsUIState = viewState

    visible: shown
    clip: true

    Rectangle {
        anchors.fill: parent
        color: newZulkStyle.getColor("Gray90")
    }

    // The call's two pictures; a new call gets new renderers.
    Loader {
        id: videos
        anchors.fill: parent
        active: stage.call !== null
        sourceComponent: ConversationVideos {
            uiData: stage.uiData
            session: stage.session
            placeholderText: stage.uiData ? stage.uiData.title : ""
            remoteShown: !stage.shareViewed
        }
    }

    // A peer's screen, made while the share is viewed.
    Loader {
        id: shareLoader
        anchors.fill: parent
        active: stage.shareViewed
        sourceComponent: ViewShareBrix {
            id: shareView
            objectName: "viewShareBrix"
            backgroundColor: newZulkStyle.getColor("Gray90")
            Component.onCompleted: {
                share = stage.share
                resizeViewShare(width, height)
            }
            onWidthChanged: resizeViewShare(width, height)
            onHeightChanged: resizeViewShare(width, height)
            onShareStarted: {
                if (stage.fullScreen || stage.Window.visibility === Window.Maximized)
                    resizeViewShare(width, height)
                if (stage.uiData)
                    stage.uiData.handleShareChanged(true)
            }
        }
    }

    // Full screen leaves the window to the stage; the call's controls stay over it.
    Loader {
        id: fullScreenControls
        objectName: "stageCallControls"
        active: stage.fullScreen && stage.shown && stage.call !== null
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 560)
        sourceComponent: Rectangle {
            implicitHeight: controls.implicitHeight + 16
            radius: 8
            color: newZulkStyle.getColor("ContentBackground")
            CallControls {
                id: controls
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 8
                session: stage.session
                uiData: stage.uiData
                toolTip: stage.toolTip
            }
        }
    }
}
