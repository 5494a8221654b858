import QtQuick 2.15
import Quorvane 2.0
// Last so that its controls win over same-named native types.
import QtQuick.Controls 2.15

// The join window of the meeting-only edition.
Rectangle {
    id: root
    width: 492
    height: 380
    color: newZulkStyle.getColor("ContentBackground")

    readonly property color symbolicRed: newZulkStyle.getColor("SymbolicRed")
    readonly property color primaryButton: newZulkStyle.getColor("PrimaryButton")
    readonly property bool notStarted: ondSession !== null && ondSession.errorCode === OndrelSession.NotStarted
    readonly property string errorText: {
        switch (closeCode) {
        case Ondrel.Dismissed:
            return qsTr("The owner has dismissed you from the meeting.") + languageChangeProperty
        case Ondrel.Closed:
            return qsTr("The meeting was closed by the owner.") + languageChangeProperty
        case Ondrel.TimeLimitReached:
            return qsTr("Meeting ended. The meeting time limit was reached.") + languageChangeProperty
        case Ondrel.NotFound:
            return qsTr("Meeting cannot be found. Contact meeting organizer.") + languageChangeProperty
        case Ondrel.NotStarted:
            return qsTr("Meeting has not yet started.") + languageChangeProperty
        case Ondrel.NetworkLost:
            return qsTr("Cannot join meeting. Network connection problem.") + languageChangeProperty
        default:
            return notStarted ? qsTr("Meeting has not yet started.") + languageChangeProperty : ""
        }
    }
    readonly property bool joining: {
        if (errorText !== "" || ondSession === null || !connectingAnimationVisibility)
            return false
        var own = ondSession.ownParticipant
        return ondSession.state === SubSession.Connecting || (own !== null && own.name !== "")
    }
    property bool askingName: false

    function submitGuestName() {
        if (!joinButton.enabled)
            return
        rootWindow.guestName = nameField.text
        askingName = false
    }

    Connections {
        target: rootWindow
        function onAskForGuestName() {
            nameField.text = guestName
            root.askingName = true
            nameField.forceActiveFocus()
        }
        function onOndrelSessionChanged() { root.askingName = false }
    }

    Column {
        id: content
        width: 256
        anchors.top: parent.top
        anchors.topMargin: 36
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Rectangle {
            id: errorBox
            objectName: "errorBox"
            visible: root.errorText !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(340, errorLabel.width + 24)
            height: errorLabel.height + 16
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: root.symbolicRed

            Text {
                id: errorLabel
                font.family: newZulkStyle.fontFamily
                objectName: "errorText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, root.width - 80)
                text: root.errorText
                color: root.symbolicRed
                font.pixelSize: 14
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }

        Text {
            font.family: newZulkStyle.fontFamily
            objectName: "notStartedText"
            visible: root.notStarted
            width: parent.width
            text: qsTr("You will be taken to the meeting when it starts.") + languageChangeProperty
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            width: parent.width
            height: errorBox.visible || root.notStarted ? 24 : 0
        }

        Image {
            objectName: "logo"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/windows/LoginWindow/ondrel_login_logo.png"
        }

        Image {
            id: ball
            objectName: "ball"
            visible: !root.askingName
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/windows/LoginWindow/ondrel_login_ball.png"
            height: sourceSize.height / 2
            fillMode: Image.PreserveAspectFit
        }

        Column {
            objectName: "joiningArea"
            visible: root.joining
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6

            AnimatedImage {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/windows/LoginWindow/ondrel_loading_spinner.gif"
                width: sourceSize.width / 2
                height: sourceSize.height / 2
                playing: parent.visible
            }
            Text {
                font.family: newZulkStyle.fontFamily
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Joining Meeting...") + languageChangeProperty
                font.pixelSize: 12
                color: root.primaryButton
            }
        }

        Column {
            id: guestArea
            objectName: "guestArea"
            visible: root.askingName
            width: parent.width
            spacing: 8

            Text {
                font.family: newZulkStyle.fontFamily
                width: parent.width
                text: qsTr("Enter your name to join the meeting") + languageChangeProperty
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                font.family: newZulkStyle.fontFamily
                objectName: "meetingName"
                width: parent.width
                text: ondSession !== null && ondSession.sessionName !== "" ? ondSession.sessionName : rootWindow.title
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            TextField {
                id: nameField
                font.family: newZulkStyle.fontFamily
                objectName: "guestNameField"
                width: parent.width
                height: 32
                placeholderText: qsTr("First Name Last Name") + languageChangeProperty
                text: guestName
                maximumLength: 200
                focus: guestArea.visible
                onAccepted: root.submitGuestName()
            }
            Button {
                id: joinButton
                font.family: newZulkStyle.fontFamily
                objectName: "joinButton"
                width: parent.width
                height: 32
                text: qsTr("Join Meeting") + languageChangeProperty
                enabled: nameField.text !== ""
                onClicked: root.submitGuestName()
            }
            Text {
                font.family: newZulkStyle.fontFamily
                objectName: "termsText"
                width: parent.width
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                linkColor: root.primaryButton
                text: qsTr("By joining this meeting you agree to the <a href=\"%1\">Terms</a> and <a href=\"%2\">Privacy Policy</a>.")
                      .arg(AppInfo.isOndrelVariant ? AppInfo.termsUrl : "")
                      .arg(QmlHelper.resolvePrivacyPolicyUrl(AppInfo.privacyPolicyUrl))
                      + languageChangeProperty
                // A link without a target opens nothing.
                onLinkActivated: function(link) {
                    if (link !== "")
                        Qt.openUrlExternally(link)
                }
            }
        }
    }
}
