import QtQuick 2.15
import Quorvane.Controls 2.0

// An incoming call: the caller, Answer, and the countdown of an automatic answer when the
// call side runs one.
CommunicationNotification {
    id: root

    // Seconds left before the call is answered automatically; 0 hides the counter.
    property int autoAnswerSeconds: 0

    width: 320
    height: 72 + (root.autoAnswerSeconds > 0 ? counter.height + 4 : 0)

    onIgnoreClicked: if (commsSessionUiData) commsSessionUiData.callNotificationIgnored()

    TextLabel {
        id: title
        objectName: "title"
        anchors.left: parent.left
        anchors.right: answerButton.left
        anchors.rightMargin: 8
        anchors.top: parent.top
        font.bold: true
        color: root.textColor
        text: commsSessionUiHelper && rootWindow.session
              ? commsSessionUiHelper.getFormCommunicationTitle(rootWindow.session) : ""
    }
    TextLabel {
        anchors.left: parent.left
        anchors.right: answerButton.left
        anchors.rightMargin: 8
        anchors.top: title.bottom
        anchors.topMargin: 4
        color: root.textColor
        text: qsTr("Incoming call") + languageChangeProperty
    }
    TextButton {
        id: answerButton
        objectName: "answerButton"
        anchors.right: parent.right
        anchors.top: parent.top
        label: qsTr("Answer") + languageChangeProperty
        onClicked: if (commsSessionUiData) commsSessionUiData.callNotificationAccepted()
    }
    TextLabel {
        id: counter
        objectName: "autoAnswerCounter"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.autoAnswerSeconds > 0
        color: root.textColor
        text: qsTr("Answering automatically in %1 s").arg(root.autoAnswerSeconds) + languageChangeProperty
    }
}
