import QtQuick 2.12

// A bubble whose corners can each be round or square; a square corner is a filler of the
// bubble's colour over the rounding.
Rectangle {
    id: bubble
    width: 200
    height: 200
    radius: 4

    readonly property real bubbleRadius: radius
    property bool topLeftRound: true
    property bool topRightRound: true
    property bool bottomLeftRound: true
    property bool bottomRightRound: true

    Rectangle {
        objectName: "topFiller"
        visible: !bubble.topLeftRound || !bubble.topRightRound
        color: bubble.color
        x: bubble.topLeftRound ? bubble.width / 2 : 0
        y: 0
        width: (bubble.topRightRound ? bubble.width / 2 : bubble.width) - x
        height: bubble.radius
    }
    Rectangle {
        objectName: "bottomFiller"
        visible: !bubble.bottomLeftRound || !bubble.bottomRightRound
        color: bubble.color
        x: bubble.bottomLeftRound ? bubble.width / 2 : 0
        y: bubble.height - height
        width: (bubble.bottomRightRound ? bubble.width / 2 : bubble.width) - x
        height: bubble.radius
    }
}
