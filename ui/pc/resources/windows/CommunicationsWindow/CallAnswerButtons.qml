import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The answers to a ringing call: audio, video when the call offers it, and "Respond with
// Chat", which brings the conversation forward and opens its chat while the call rings on.
Flow {
    id: answers
    objectName: "callAnswerButtons"

    // The ringing conversation, and its state object.
    property QtObject session: null
    property QtObject uiData: null
    // In the main window's active communications, which goes to the background around calls.
    property bool inMainWindow: false

    readonly property QtObject call: session ? session.call : null
    readonly property bool ringing: call !== null && call.state === Call.WaitingForUs
    readonly property QtObject provider: uiData ? uiData.actionsProvider : null
    readonly property QtObject audioAction: provider ? provider.getActionById(Action.AudioCall) : null
    readonly property QtObject videoAction: provider ? provider.getActionById(Action.VideoCall) : null
    readonly property QtObject chatAction: provider ? provider.getActionById(Action.Chat) : null

    function answer(action) {
        if (!action)
            return
        if (inMainWindow)
            rootWindow.handleAboutToAnswerCall()
        else if (uiData)
            uiData.aboutToAnswerCall()
        action.trigger()
    }
    function respondWithChat() {
        if (inMainWindow)
            rootWindow.handleChatButtonClicked(session)
        else if (uiData)
            uiData.callNotificationAccepted()
        if (chatAction)
            chatAction.trigger()
    }

    visible: ringing
    spacing: 8

    TextButton {
        objectName: "answerAudioButton"
        visible: answers.audioAction !== null
        enabled: answers.audioAction !== null && answers.audioAction.enabled
        label: answers.call && answers.call.offersVideo ? qsTr("Answer with Audio") : qsTr("Answer")
        onClicked: answers.answer(answers.audioAction)
    }
    TextButton {
        objectName: "answerVideoButton"
        visible: answers.videoAction !== null && answers.call !== null && answers.call.offersVideo
        enabled: answers.videoAction !== null && answers.videoAction.enabled
        label: qsTr("Answer with Video")
        onClicked: answers.answer(answers.videoAction)
    }
    TextButton {
        objectName: "respondWithChatButton"
        visible: answers.chatAction !== null
        enabled: answers.chatAction !== null && answers.chatAction.enabled
        label: qsTr("Respond with Chat")
        onClicked: answers.respondWithChat()
    }
}
