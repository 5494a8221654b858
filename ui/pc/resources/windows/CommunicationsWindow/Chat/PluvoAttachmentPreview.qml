import QtQuick 2.15

// A cloud attachment's moving picture; it plays only while asked to.
Item {
    id: preview
    objectName: "pluvoAttachmentPreview"

    // The attachment's transfer.
    property QtObject pluvoFT: null
    // The service keeps one moving picture per attachment: index 0.
    property int previewIndex: 0
    property size availableSize: Qt.size(width, height)
    property bool playing: false
    property bool paused: false
    readonly property bool previewLoaded: animation.status === Image.Ready
    // Width by height while a picture is shown; 0 otherwise.
    readonly property real previewAspect: animation.visible && animation.sourceSize.height > 0
                                          ? animation.sourceSize.width / animation.sourceSize.height : 0

    AnimatedImage {
        id: animation
        objectName: "previewAnimation"
        anchors.fill: parent
        source: preview.pluvoFT && preview.pluvoFT.isAnimated && preview.pluvoFT.hasPreview
                ? preview.pluvoFT.animatedSource : ""
        visible: String(source) !== ""
        fillMode: Image.PreserveAspectFit
        playing: preview.playing
        paused: preview.paused
    }
}
