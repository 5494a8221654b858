import QtQuick 2.15
import QtGraphicalEffects 1.15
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
    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software

    function styleColor(name, fallback) { return newZulkStyle ? newZulkStyle.getColor(name) : fallback }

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
        color: avatar.styleColor("PrimaryButton", "#2f6fd0")
        Text {
            anchors.centerIn: parent
            font.family: newZulkStyle ? newZulkStyle.fontFamily : ""
            font.pixelSize: Math.round(parent.height * 0.4)
            color: avatar.styleColor("PureWhite", "white")
            text: avatar.conversation && avatar.conversation.title !== ""
                  ? avatar.conversation.title.charAt(0).toUpperCase() : ""
        }
    }
    Image {
        id: picture
        objectName: "pictureAvatar"
        anchors.fill: parent
        source: avatar.shownPicture
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectCrop
        visible: avatar.shownPicture.toString() !== "" && avatar.softwareRenderer
    }
    Rectangle {
        id: roundMask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    Loader {
        anchors.fill: parent
        active: avatar.shownPicture.toString() !== "" && !avatar.softwareRenderer
        sourceComponent: OpacityMask {
            source: picture
            maskSource: roundMask
        }
    }
}
