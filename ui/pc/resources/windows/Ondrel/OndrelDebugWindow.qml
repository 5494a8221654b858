import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

Rectangle {
    id: root
    width: 550
    height: 650
    color: newZulkStyle.getColor("ContentBackground")

    readonly property bool moderator: !!ondSession && !!ondSession.ownParticipant && ondSession.ownParticipant.isOwner === true
    property string errorText: "Error: None"

    function field(name) {
        return ondSession && ondSession[name] !== undefined ? String(ondSession[name]) : ""
    }
    function list(name) {
        return ondSession && ondSession[name] !== undefined ? ondSession[name] : []
    }

    Connections {
        target: rootWindow
        function onOndrelSessionChanged() { root.errorText = "Error: None" }
    }
    Connections {
        target: ondSession
        ignoreUnknownSignals: true
        function onCommandError(command, code) {
            root.errorText = "Error: command: " + command + ", code: " + code
        }
    }

    Column {
        id: fields
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 5
        spacing: 5

        Repeater {
            model: [["MSS URL", "mssUrl"], ["SIP Request URI", "sipRequestUri"],
                    ["SIP Outbound Proxy", "sipOutboundProxy"], ["Participant ID", "participantId"],
                    ["Auth Token", "authToken"], ["Session Name", "sessionName"], ["Numbers URL", "numbersUrl"]]
            delegate: Column {
                width: fields.width
                Text { text: modelData[0] }
                TextField {
                    objectName: modelData[1]
                    width: parent.width
                    height: 24
                    topPadding: 2
                    bottomPadding: 2
                    readOnly: true
                    // The token admits to the meeting: shown masked, so it cannot be read off
                    // the screen, selected or copied.
                    readonly property bool secret: modelData[1] === "authToken"
                    echoMode: secret ? TextInput.Password : TextInput.Normal
                    selectByMouse: !secret
                    text: root.field(modelData[1])
                }
            }
        }

        Row {
            spacing: 5
            height: 25
            Button {
                objectName: "muteAllButton"
                height: 25
                text: "Mute All"
                enabled: root.moderator
                onClicked: ondSession.muteAll(true)
            }
            Button {
                objectName: "unmuteAllButton"
                height: 25
                text: "Unmute All"
                enabled: root.moderator
                onClicked: ondSession.muteAll(false)
            }
            Button {
                objectName: "closeConferenceButton"
                height: 25
                text: "Close Conference"
                enabled: root.moderator
                onClicked: ondSession.closeConference()
            }
        }

        Text { text: "PSTN Numbers" }
        Rectangle {
            width: fields.width
            height: 40
            border.width: 1
            color: "transparent"
            ListView {
                objectName: "pstnNumbers"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: root.list("pstnNumbers")
                delegate: Text { height: 25; text: modelData }
            }
        }
        Text { text: "Participants" }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: fields.bottom
        anchors.bottom: errorLine.top
        anchors.margins: 5
        border.width: 1
        color: "transparent"

        ListView {
            id: participants
            objectName: "participants"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: root.list("participants")
            delegate: Row {
                objectName: "participant_" + modelData
                height: 25
                spacing: 5
                Text {
                    width: 200
                    height: 25
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: modelData
                }
                Button {
                    objectName: "muteButton"
                    height: 25
                    text: "Mute"
                    enabled: root.moderator
                    onClicked: ondSession.muteParticipant(modelData, true)
                }
                Button {
                    objectName: "unmuteButton"
                    height: 25
                    text: "Unmute"
                    enabled: root.moderator
                    onClicked: ondSession.muteParticipant(modelData, false)
                }
                Button {
                    objectName: "dismissButton"
                    height: 25
                    text: "Dismiss"
                    enabled: root.moderator
                    onClicked: ondSession.dismissParticipant(modelData)
                }
            }
        }
    }

    Text {
        id: errorLine
        objectName: "errorLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        text: root.errorText
    }
}
