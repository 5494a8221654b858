import QtQuick 2.15
import Quorvane 2.0

// A call's pictures on the stage: the peer's video in a box of its own proportions, and the own
// picture in a corner the user drags it to (kept relative, so it stays in its corner when the
// stage changes size).
Item {
    id: videos

    property QtObject uiData: null
    property QtObject session: null
    property string placeholderText: ""
    // A viewed share covers the peer's video.
    property bool remoteShown: true

    readonly property alias remote: remoteVideo
    readonly property alias local: localVideo

    readonly property real ratio: remoteVideo.videoAspectRatio
    readonly property QtObject remoteRenderer: remoteVideo.renderer
    readonly property QtObject localRenderer: localVideo.renderer
    readonly property real pipMargin: 12
    // The renderer keeps the last frame once the camera stops: the own picture shows only
    // while the call sends video.
    readonly property bool ownVideoRuns: session !== null && session.call !== null && session.call.videoState >= 2
    // A conversation of the cloud meeting service draws through that service's renderers.
    readonly property bool pluvo: session !== null && session.isPluvoSession()

    // Renderers are handed to the call once their kind is settled.
    function bindRenderers() {
        var helper = uiData ? uiData.commsSessionUiHelper : null
        if (!helper || !session)
            return
        helper.setVideoRenderer(false, remoteVideo, session)
        helper.setVideoRenderer(true, localVideo, session)
    }
    Component.onCompleted: bindRenderers()

    // Until the peer's first frame, the conversation's name stands where the video will be.
    Text {
        objectName: "remoteVideoPlaceholder"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        visible: videos.remoteShown && !(videos.remoteRenderer && videos.remoteRenderer.firstFrameRendered)
        font.pixelSize: 20
        color: newZulkStyle.getColor("NotificationText")
        text: videos.placeholderText
    }

    Item {
        id: remoteBox
        objectName: "remoteVideoBox"
        readonly property bool wide: videos.ratio > 0 && videos.width / Math.max(1, videos.height) > videos.ratio
        width: videos.ratio > 0 ? (wide ? videos.height * videos.ratio : videos.width) : 0
        height: videos.ratio > 0 ? (wide ? videos.height : videos.width / videos.ratio) : 0
        anchors.centerIn: parent
        visible: videos.remoteShown && videos.ratio > 0

        Video {
            id: remoteVideo
            objectName: "remoteVideo"
            anchors.fill: parent
            usePluvoRenderer: videos.pluvo
        }
    }

    Item {
        id: selfView
        objectName: "selfView"
        readonly property real ownRatio: localVideo.videoAspectRatio > 0 ? localVideo.videoAspectRatio : 16 / 9
        readonly property real roomX: Math.max(0, videos.width - width - 2 * videos.pipMargin)
        readonly property real roomY: Math.max(0, videos.height - height - 2 * videos.pipMargin)
        // While dragged it follows the pointer; the stored place takes over on release.
        property point dragLocation: Qt.point(1, 1)
        readonly property point location: dragArea.dragging ? dragLocation
                                           : videos.uiData ? videos.uiData.selfviewPipLocation : Qt.point(1, 1)
        width: Math.max(96, Math.min(240, videos.width / 4))
        height: width / ownRatio
        x: videos.pipMargin + Math.max(0, Math.min(1, location.x)) * roomX
        y: videos.pipMargin + Math.max(0, Math.min(1, location.y)) * roomY
        visible: videos.uiData !== null && videos.uiData.showOwnVideo && videos.ownVideoRuns
                 && localVideo.videoAspectRatio > 0

        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            color: "transparent"
            border.width: 1
            border.color: newZulkStyle.getColor("Gray40")
        }
        Video {
            id: localVideo
            objectName: "localVideo"
            anchors.fill: parent
            usePluvoRenderer: videos.pluvo
        }
        Binding {
            target: videos.localRenderer
            property: "previewing"
            value: videos.uiData !== null && videos.uiData.previewing
            when: videos.localRenderer !== null
        }

        MouseArea {
            id: dragArea
            objectName: "selfViewDragArea"
            anchors.fill: parent
            cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            drag.target: dragProxy
            drag.threshold: 4
            property point pressPoint: Qt.point(0, 0)
            property point startPlace: Qt.point(0, 0)
            property bool dragging: false
            onPressed: function(mouse) {
                dragging = false
                pressPoint = mapToItem(videos, mouse.x, mouse.y)
                startPlace = Qt.point(selfView.x, selfView.y)
                dragProxy.x = 0
                dragProxy.y = 0
            }
            onPositionChanged: function(mouse) {
                if (!drag.active && !dragging)
                    return
                var now = mapToItem(videos, mouse.x, mouse.y)
                dragging = true
                selfView.dragLocation = selfView.relativePlace(startPlace.x + now.x - pressPoint.x,
                                                               startPlace.y + now.y - pressPoint.y)
            }
            onReleased: function(mouse) {
                if (!dragging)
                    return
                var now = mapToItem(videos, mouse.x, mouse.y)
                if (videos.uiData)
                    videos.uiData.selfviewPipLocation = selfView.relativePlace(startPlace.x + now.x - pressPoint.x,
                                                                              startPlace.y + now.y - pressPoint.y)
                dragging = false
            }
        }
        function relativePlace(px, py) {
            var rx = roomX > 0 ? (px - videos.pipMargin) / roomX : 1
            var ry = roomY > 0 ? (py - videos.pipMargin) / roomY : 1
            return Qt.point(Math.max(0, Math.min(1, rx)), Math.max(0, Math.min(1, ry)))
        }
    }
    // Only lets the drag start; the self view places itself from the pointer.
    Item {
        id: dragProxy
        width: 1
        height: 1
        visible: false
    }
}
