import QtQuick 2.15

// A cloud attachment's still picture, as the service made it; nothing while it has none.
Item {
    id: thumbnail
    objectName: "pluvoThumbnail"

    // The attachment's transfer.
    property QtObject pluvoFT: null
    // The largest width the picture is drawn at.
    property real maxThumbnailSize: 324
    property real bubbleRadius: 0
    readonly property bool thumbnailLoaded: picture.status === Image.Ready
    // Width by height; 0 while unknown.
    readonly property real thumbnailAspect: thumbnailLoaded && picture.implicitHeight > 0
                                            ? picture.implicitWidth / picture.implicitHeight : 0

    Image {
        id: picture
        objectName: "thumbnailPicture"
        anchors.fill: parent
        source: thumbnail.pluvoFT && thumbnail.pluvoFT.hasPreview ? thumbnail.pluvoFT.previewSource : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
