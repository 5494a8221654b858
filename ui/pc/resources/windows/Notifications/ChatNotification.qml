import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// An incoming chat, file transfer or share. A click accepts it. In single-click mode a
// one-to-one chat toast ignores itself after five seconds of an unchanged preview.
CommunicationNotification {
    id: root

    readonly property int kind: rootWindow.type
    readonly property QtObject messages: commsSessionUiData ? commsSessionUiData.messageModel : null
    readonly property string preview: latest.count > 0 && latest.currentItem ? latest.currentItem.text : ""

    function accept() {
        if (commsSessionUiData) {
            commsSessionUiData.chatNotificationAccepted()
        } else {
            rootWindow.chatNotificationAccepted()
            rootWindow.close()
        }
    }
    function ignore() {
        if (commsSessionUiData)
            commsSessionUiData.chatNotificationIgnored()
        else
            rootWindow.close()
    }

    width: 320
    height: 72

    onIgnoreClicked: ignore()
    onPreviewChanged: if (selfIgnore.running) selfIgnore.restart()
    Component.onCompleted: selfIgnore.running = rootWindow.singleClickMode && rootWindow.isOneToOneChat()

    Timer {
        id: selfIgnore
        objectName: "selfIgnoreTimer"
        interval: 5000
        onTriggered: root.ignore()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.accept()
    }
    TextLabel {
        id: title
        objectName: "title"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        font.bold: true
        color: root.textColor
        text: commsSessionUiHelper && rootWindow.session
              ? commsSessionUiHelper.getFormCommunicationTitle(rootWindow.session) : ""
    }
    TextLabel {
        objectName: "preview"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: title.bottom
        anchors.topMargin: 4
        color: root.textColor
        text: root.kind === CommsNotification.FiletransferNotification ? qsTr("Sends you a file") + languageChangeProperty
            : root.kind === CommsNotification.ShareNotification ? qsTr("Shares a screen with you") + languageChangeProperty
            : root.preview
    }
    // Holds only the newest message, whose text is the preview.
    ListView {
        id: latest
        visible: false
        width: 1
        height: 1
        model: root.messages
        currentIndex: count - 1
        delegate: Item {
            readonly property string text: model.display !== undefined ? String(model.display) : ""
        }
    }
}
