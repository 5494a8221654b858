import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// One history row: the kind icon, the party, the direction with its mark, the time, and for a
// voicemail its length with play and delete (and full screen for a video message); a fax is
// opened, not played.
Item {
    id: row

    property bool selected: false
    property bool listFocused: false
    // The search results hand their entry over themselves.
    property QtObject entry: model.entry !== undefined ? model.entry : null
    readonly property int entryType: entry ? entry.type : -1
    readonly property bool isCall: entryType === TimelineEntry.Call
    readonly property bool isVoicemail: entryType === TimelineEntry.VoiceMail
    readonly property bool incoming: isCall && entry.direction === 1
    readonly property bool missed: incoming && entry.missed
    readonly property bool isFax: isVoicemail && entry.mediaKind === TimelineEntry.Fax
    readonly property bool playing: isVoicemail && entry.playing
    readonly property string statusImage: isCall ? QmlHelper.getTimelineStatusImageSource(entry) : ""

    signal clicked(int modifiers)
    signal menuRequested()
    signal doubleClicked()
    signal deleteRequested()
    signal fullScreenRequested(QtObject entry, bool wasPlaying)

    function styleColor(name) { return newZulkStyle.getColor(name) }

    function kindText() {
        if (isVoicemail)
            return entry.mediaKind === 0 ? qsTr("Voicemail")
                 : entry.mediaKind === 1 ? qsTr("Video voicemail") : qsTr("Fax")
        if (isCall)
            return entry.mediaKind === 1 ? qsTr("Video call") : qsTr("Audio call")
        return ""
    }
    function directionText() {
        if (!isCall)
            return ""
        if (missed)
            return qsTr("Missed")
        return incoming ? qsTr("Incoming") : qsTr("Outgoing")
    }
    function durationText() {
        return entry && !isFax && entry.durationSeconds > 0
                ? QmlHelper.formatDurationinMsecs(entry.durationSeconds * 1000, false) : ""
    }
    // The call kind's icon sits beside the direction images the helper names.
    function callKindImage() {
        if (statusImage === "")
            return ""
        const file = entry.mediaKind === 1 ? "history_kind_video_normal.png" : "history_kind_call_normal.png"
        return statusImage.substring(0, statusImage.lastIndexOf("/") + 1) + file
    }

    height: 56
    Accessible.role: Accessible.ListItem
    Accessible.name: [nameText.text, detailText.text, timeText.text].filter(function(t) { return t !== "" }).join(", ")

    Rectangle {
        anchors.fill: parent
        color: row.styleColor("HoverBackground")
        opacity: row.selected ? 0.1 : (rowArea.containsMouse ? 0.05 : 0)
    }
    Rectangle {
        objectName: "selectionBar"
        width: 3
        height: parent.height
        color: row.styleColor("FocusRing")
        visible: row.selected && row.listFocused
    }

    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            if (mouse.button === Qt.RightButton)
                row.menuRequested()
            else
                row.clicked(mouse.modifiers)
        }
        onDoubleClicked: if (mouse.button !== Qt.RightButton) row.doubleClicked()
    }

    Image {
        id: kindIcon
        objectName: "historyKindIcon"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: row.isVoicemail ? QmlHelper.getVoicemailTypeIndicatorImage(row.entry) : row.callKindImage()
    }

    TextLabel {
        id: nameText
        objectName: "historyName"
        anchors.left: kindIcon.right
        anchors.leftMargin: 12
        anchors.right: timeText.left
        anchors.rightMargin: 8
        y: 9
        font.pixelSize: 14
        font.bold: row.entry !== null && row.entry.newComms
        text: model.display !== undefined ? String(model.display) : ""
    }

    TextLabel {
        id: timeText
        objectName: "historyTime"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.baseline: nameText.baseline
        font.pixelSize: 12
        color: row.styleColor("SecondaryText")
        text: row.entry ? QmlHelper.formatHistoryEntryTime(row.entry.time) : ""
    }

    Row {
        anchors.left: nameText.left
        anchors.right: buttons.left
        anchors.rightMargin: 8
        y: 32
        spacing: 4

        Image {
            objectName: row.missed ? "missedMark" : "directionMark"
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            sourceSize: Qt.size(14, 14)
            visible: row.statusImage !== ""
            source: row.statusImage
        }
        TextLabel {
            id: detailText
            objectName: "historyDetail"
            width: parent.width - x
            font.pixelSize: 12
            color: row.styleColor("SecondaryText")
            text: [row.directionText(), row.kindText(), row.durationText()]
                      .filter(function(t) { return t !== "" }).join(" · ")
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 28
        spacing: 6
        visible: row.isVoicemail

        TextButton {
            objectName: "faxOpen"
            height: 22
            visible: row.isFax
            label: qsTr("Open")
            onClicked: {
                row.clicked(Qt.NoModifier)
                row.entry.openFaxMessage()
            }
        }
        TextButton {
            objectName: "voicemailPlay"
            height: 22
            visible: !row.isFax
            label: row.playing ? qsTr("Pause") : qsTr("Play")
            onClicked: {
                row.clicked(Qt.NoModifier)
                if (row.playing)
                    row.entry.pauseMedia()
                else
                    row.entry.playMedia()
            }
        }
        TextButton {
            objectName: "voicemailFullScreen"
            height: 22
            visible: row.isVoicemail && row.entry.mediaKind === 1
            label: qsTr("Full screen")
            onClicked: {
                const wasPlaying = row.playing
                row.entry.pauseMedia()
                row.fullScreenRequested(row.entry, wasPlaying)
            }
        }
        TextButton {
            objectName: "voicemailDelete"
            height: 22
            label: qsTr("Delete")
            onClicked: row.deleteRequested()
        }
    }
}
