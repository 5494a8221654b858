import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// An incoming call: the caller, the answer buttons of the conversation's actions (audio, and
// video when the call offers it), "Respond with Chat", and the countdown of an automatic
// answer when the call side runs one.
CommunicationNotification {
    id: root

    // Seconds left before the call is answered automatically; 0 hides the counter.
    property int autoAnswerSeconds: 0
    readonly property QtObject call: rootWindow.session ? rootWindow.session.call : null
    readonly property bool offersVideo: root.call !== null && root.call.offersVideo

    function offered(action) {
        if (!action || !action.enabled)
            return false
        return action.actionId === Action.AudioCall || action.actionId === Action.Chat
            || (action.actionId === Action.VideoCall && root.offersVideo)
    }
    function label(action) {
        if (action.actionId === Action.Chat)
            return qsTr("Respond with Chat")
        if (action.actionId === Action.VideoCall)
            return qsTr("Answer with Video")
        return root.offersVideo ? qsTr("Answer with Audio") : qsTr("Answer")
    }
    // Answering is the core's: the toast closes once the call opens. A chat reply silences the
    // ringer and opens a chat with the caller; the call itself is left alone.
    function run(action) {
        if (!commsSessionUiData)
            return
        if (action.actionId === Action.Chat) {
            commsSessionUiData.callNotificationAccepted()
            action.trigger()
            return
        }
        commsSessionUiData.aboutToAnswerCall()
        action.trigger()
    }

    width: 320
    height: buttons.y + buttons.height + 16 + (root.autoAnswerSeconds > 0 ? counter.height + 4 : 0)

    onIgnoreClicked: if (commsSessionUiData) commsSessionUiData.callNotificationIgnored()

    TextLabel {
        id: title
        objectName: "title"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        font.bold: true
        // An executive's call names the caller and the executive: two lines hold both.
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: root.textColor
        text: commsSessionUiHelper && rootWindow.session
              ? commsSessionUiHelper.getFormCommunicationTitle(rootWindow.session) : ""
    }
    TextLabel {
        id: subtitle
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: title.bottom
        anchors.topMargin: 4
        color: root.textColor
        text: (root.offersVideo ? qsTr("Incoming video call") : qsTr("Incoming call")) + languageChangeProperty
    }
    Flow {
        id: buttons
        objectName: "answerButtons"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: subtitle.bottom
        anchors.topMargin: 8
        spacing: 6

        // The answers first, then the chat reply.
        Repeater {
            model: commsSessionUiData ? commsSessionUiData.actionsProvider : null
            delegate: answerButton
        }
        Repeater {
            model: commsSessionUiData ? commsSessionUiData.actionsProvider : null
            delegate: chatButton
        }
    }
    // Only an offered action gets its button: most of the conversation's actions never do,
    // and the toast must be on screen at once.
    Component {
        id: answerButton
        Loader {
            readonly property QtObject coreAction: model.action
            active: root.offered(coreAction) && coreAction.actionId !== Action.Chat
            visible: active
            sourceComponent: button
        }
    }
    Component {
        id: chatButton
        Loader {
            readonly property QtObject coreAction: model.action
            active: root.offered(coreAction) && coreAction.actionId === Action.Chat
            visible: active
            sourceComponent: button
        }
    }
    Component {
        id: button
        TextButton {
            readonly property QtObject coreAction: parent ? parent.coreAction : null
            objectName: coreAction ? "answerAction" + coreAction.actionId : ""
            label: coreAction ? root.label(coreAction) + languageChangeProperty : ""
            onClicked: root.run(coreAction)
        }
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
