import QtQuick 2.15
import "../../MainWindow"

// A cloud conversation's round picture: the other party's in a one-to-one conversation, else
// the picture given (a file not yet saved), the space's own, or its initial.
Item {
    id: avatar
    implicitWidth: 80
    implicitHeight: 80

    property QtObject conversation: null
    property url source: ""

    readonly property QtObject contact: conversation ? conversation.contact : null
    readonly property url shownPicture: source.toString() !== "" ? source
                                        : conversation && !conversation.isDefaultAvatar ? conversation.avatar : ""


    ContactAvatar {
        objectName: "contactAvatar"
        anchors.fill: parent
        visible: avatar.contact !== null && avatar.shownPicture.toString() === ""
        contact: avatar.contact
        showPresence: false
    }
    Rectangle {
        objectName: "defaultAvatar"
        anchors.fill: parent
        radius: width / 2
        visible: avatar.contact === null && avatar.shownPicture.toString() === ""
        color: newZulkStyle.getColor("PrimaryButton")
        Text {
            anchors.centerIn: parent
            font.family: newZulkStyle.fontFamily
            font.pixelSize: Math.round(parent.height * 0.4)
            color: newZulkStyle.getColor("PureWhite")
            text: avatar.conversation && avatar.conversation.title !== ""
                  ? avatar.conversation.title.charAt(0).toUpperCase() : ""
        }
    }
    // Drawn round on any scene graph, the software one included.
    Canvas {
        id: picture
        objectName: "pictureAvatar"
        anchors.fill: parent
        visible: avatar.shownPicture.toString() !== ""
        property url loaded: ""
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (loaded.toString() === "" || !isImageLoaded(loaded))
                return
            ctx.save()
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
            ctx.closePath()
            ctx.clip()
            ctx.drawImage(loaded, 0, 0, width, height)
            ctx.restore()
        }
        onImageLoaded: requestPaint()
        function show(url) {
            if (loaded.toString() !== "")
                unloadImage(loaded)
            loaded = url
            if (url.toString() !== "")
                loadImage(url)
            requestPaint()
        }
        Component.onCompleted: show(avatar.shownPicture)
        Connections {
            target: avatar
            function onShownPictureChanged() { picture.show(avatar.shownPicture) }
        }
    }
}
