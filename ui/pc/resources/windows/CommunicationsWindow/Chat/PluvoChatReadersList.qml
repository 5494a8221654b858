import QtQuick 2.15
import Quorvane 2.0
import "../../MainWindow"

// Who has read a cloud conversation, under its history: small avatars, dimmed and animated
// while the reader types, at most ten places, the last one a badge counting the readers that
// do not fit. At least two places of the available width stay free.
ListView {
    id: readers
    objectName: "pluvoChatReadersList"

    readonly property int avatarSize: 20
    // Set by the history view.
    property real availableWidth: 0
    readonly property real idealWidth: Math.min(10, count) * (avatarSize + spacing) - spacing
    readonly property real widthToUse: idealWidth >= availableWidth - 2 * avatarSize
                                       ? (Math.floor((availableWidth + spacing) / (avatarSize + spacing)) - 2)
                                         * (avatarSize + spacing) - spacing
                                       : idealWidth
    readonly property int avatarsVisible: Math.floor((width + spacing) / (avatarSize + spacing))
    readonly property int avatarsHidden: count - avatarsVisible + 1
    readonly property bool badgeShown: avatarsHidden > 1
    // The names behind the badge, as the model joins them.
    property string hiddenReaders: ""
    readonly property bool highDensity: typeof rootWindow !== "undefined" && rootWindow
                                        && rootWindow.windowPixelRatio > 1

    signal showTooltip(string text)
    signal hideTooltip()

    function fetchHiddenReaders() {
        hiddenReaders = model && typeof model.getNames === "function" ? model.getNames(avatarsVisible - 1) : ""
    }

    width: Math.max(widthToUse, avatarSize)
    height: avatarSize
    orientation: ListView.Horizontal
    spacing: 12
    interactive: false
    boundsBehavior: Flickable.StopAtBounds

    Component.onCompleted: fetchHiddenReaders()
    onCountChanged: {
        fetchHiddenReaders()
        hideTooltip()
    }
    onAvatarsVisibleChanged: {
        fetchHiddenReaders()
        hideTooltip()
    }

    delegate: Item {
        id: reader
        objectName: "readerAvatar"
        readonly property QtObject participantObject: model.participant || null
        readonly property QtObject contactObject: model.contactOnDemand || null
        readonly property bool typing: !!participantObject && !!participantObject.isTyper
        readonly property string contactName: contactObject && contactObject.displayName
                                              ? String(contactObject.displayName) : ""
        readonly property bool hidden: (readers.badgeShown && index >= readers.avatarsVisible - 1)
                                       || index >= readers.avatarsVisible
        width: readers.avatarSize
        height: readers.avatarSize
        opacity: hidden ? 0 : 1

        ContactAvatar {
            anchors.fill: parent
            contact: reader.contactObject
            showPresence: false
        }
        Rectangle {
            objectName: "typingShade"
            anchors.fill: parent
            visible: reader.typing
            radius: width / 2
            color: "black"
            opacity: 0.5
        }
        AnimatedSprite {
            objectName: "typingSprite"
            anchors.centerIn: parent
            width: 17
            height: 5
            visible: reader.typing
            running: reader.typing
            source: readers.highDensity ? "qrc:/retina/loading_sprite.png" : "qrc:/loading_sprite.png"
            frameWidth: readers.highDensity ? 34 : 17
            frameHeight: readers.highDensity ? 10 : 5
            frameCount: 11
            frameDuration: 100
            loops: AnimatedSprite.Infinite
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: !reader.hidden
            onEntered: {
                leaveDelay.stop()
                restDelay.restart()
            }
            onExited: {
                restDelay.stop()
                leaveDelay.restart()
            }
        }
        Timer {
            id: restDelay
            interval: 150
            onTriggered: readers.showTooltip(reader.typing
                                             ? qsTr("%1 is typing").arg(reader.contactName)
                                               + rootWindow.languageChangeProperty
                                             : reader.contactName)
        }
        Timer {
            id: leaveDelay
            interval: 150
            onTriggered: readers.hideTooltip()
        }
    }

    Rectangle {
        objectName: "readersBadge"
        visible: readers.badgeShown
        z: 2
        x: readers.contentX + readers.width - readers.avatarSize
        width: badgeText.implicitWidth + 16
        height: readers.avatarSize
        radius: height / 2
        color: newZulkStyle.getColor("InfoButton")

        Text {
            id: badgeText
            objectName: "readersBadgeText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: newZulkStyle.getColor("InfoButtonReverse")
            text: "+" + readers.avatarsHidden
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: readers.showTooltip(readers.hiddenReaders)
            onExited: readers.hideTooltip()
        }
    }
}
