import QtQuick 2.15
import QtGraphicalEffects 1.15
import Quorvane 2.0

// A contact's picture from the avatar provider, round, with its presence mark at the lower
// right. The mark follows the contact's presence object.
Item {
    id: avatar
    implicitWidth: 32
    implicitHeight: 32

    // A contact of the core library (its contactId and presenceData).
    property QtObject contact: null
    property bool showPresence: true
    // The colour behind the avatar, drawn as a ring around the mark.
    property color ringColor: "white"
    readonly property QtObject presence: contact ? contact.presenceData : null
    readonly property int presenceState: presence ? presence.state : -1
    // The mark's kind: presence_present, presence_away, presence_busy, presence_inactive...
    readonly property string presenceKind: presenceState >= 0 ? QmlHelper.getAvatarPresenceIcon(presenceState) : ""
    readonly property bool softwareRenderer: GraphicsInfo.api === GraphicsInfo.Software

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function markColor(kind) {
        if (kind === "presence_present")
            return styleColor("SymbolicGreen")
        if (kind === "presence_away")
            return styleColor("SymbolicOrange")
        if (kind === "presence_busy" || kind === "presence_incall" || kind === "presence_inmeeting")
            return styleColor("SymbolicRed")
        return styleColor("Gray40")
    }

    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        // The size word picks the default artwork's size when the contact has no picture.
        source: avatar.contact ? "image://avatars/" + avatar.contact.contactId
                                 + (avatar.width > 40 ? "/_large" : "/_small") + "/avatar" : ""
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectCrop
        // The 2D renderer gets the picture masked by the provider.
        visible: avatar.softwareRenderer
    }
    Rectangle {
        id: roundMask
        anchors.fill: parent
        radius: width / 2
        visible: false
    }
    Loader {
        anchors.fill: parent
        active: !avatar.softwareRenderer
        sourceComponent: OpacityMask {
            source: picture
            maskSource: roundMask
        }
    }

    Rectangle {
        id: mark
        objectName: "presenceMark"
        visible: avatar.showPresence && avatar.presenceKind !== ""
        width: Math.max(8, Math.round(avatar.width * 0.34))
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -1
        anchors.bottomMargin: -1
        color: avatar.markColor(avatar.presenceKind)
        border.width: 2
        border.color: avatar.ringColor
    }
}
