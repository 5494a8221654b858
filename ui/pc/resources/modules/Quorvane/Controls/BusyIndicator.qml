import QtQuick 2.15

// A spinner that turns while waiting.
Item {
    id: indicator

    property bool waiting: false

    implicitWidth: 20
    implicitHeight: 20
    visible: waiting

    Image {
        id: spinner
        anchors.centerIn: parent
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        source: indicator.waiting && brandedImgs ? brandedImgs.pathPrefix() + "components/spinners/loading_spinner_20.png" : ""
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: indicator.waiting && indicator.visible
        }
    }
}
