import QtQuick 2.12
import QtMultimedia 5.5

// A voicemail video continued full screen. The window (the context object) gives the
// media and the position to start at, and takes the position back when the user leaves.
Rectangle {
    id: root
    width: 640
    height: 360
    color: newZulkStyle.getColor("CallBackground")
    focus: true

    // Escape, a double click and the end of the media all come here.
    function leave(reachedEnd) {
        var wasPlaying = player.playbackState === MediaPlayer.PlayingState
        if (wasPlaying)
            player.pause()
        var position = reachedEnd ? player.duration : player.position
        setMediaPosition(position)
        exitFullScreenAndHide(wasPlaying, reachedEnd || (player.duration > 0 && position === player.duration))
    }

    function togglePlayback() {
        if (player.playbackState === MediaPlayer.PlayingState)
            player.pause()
        else
            player.play()
    }

    MediaPlayer {
        id: player
        objectName: "player"
        source: mediaSource
        onStopped: {
            if (status === MediaPlayer.EndOfMedia)
                root.leave(true)
        }
    }

    VideoOutput {
        anchors.fill: parent
        source: player
    }

    MouseArea {
        anchors.fill: parent
        onDoubleClicked: root.leave(false)
    }

    Connections {
        target: rootWindow
        function onMediaPositionChanged(mediaPosition) { player.seek(mediaPosition) }
        function onPlayMedia() { player.play() }
    }

    Keys.onSpacePressed: togglePlayback()
    Keys.onEscapePressed: root.leave(false)
}
