import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A conversation's chat history with the button back to the newest message; tells the
// message model how far the user has read while the chat is really in front of the user.
Item {
    id: chatWidget
    objectName: "chatWidget"

    property QtObject messageModel: null
    property QtObject textSelectionHelper: null
    property bool cloudConversation: false
    // The conversation is in a window of its own or the active tab.
    property bool conversationShown: true
    // The chat is active and shown (chat state, or chat in the right pane).
    property bool chatShown: true

    readonly property alias messagesView: messagesView
    // The dialog a received file is saved with; tests put one of their own in its place.
    property Component fileDialogComponent: Component { ChatFileDialog {} }
    // The save dialog while it is open.
    property QtObject saveDialog: null
    // Where the save dialog starts: the download folder, then the folder last chosen.
    property url saveFolder: ""
    readonly property bool windowActive: Window.window !== null && Window.window.visible && Window.window.active
    readonly property bool readingAllowed: windowActive && chatShown && conversationShown

    signal transferAccepted(var ft)
    signal showTooltip(string text)
    signal hideTooltip()
    signal userActivity()
    signal showThreadView(string messageId)
    signal createThread(string messageId)
    signal editMessage(string messageId, string richtext)

    function reportLastVisibleDate() {
        var date = messagesView.lastVisibleItemDate
        if (!readingAllowed || isNaN(date.getTime()) || !messagesView.chatModel)
            return
        messagesView.chatModel.lastVisibleDateChanged(date)
    }

    // Asks where to save an offered file, one dialog at a time; a cancelled dialog leaves the
    // transfer waiting.
    function saveTransfer(ft) {
        if (saveDialog || !ft)
            return
        var uiData = typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
        if (String(saveFolder) === "" && uiData)
            saveFolder = uiData.getAttachmentDownloadFolder()
        var dialog = fileDialogComponent.createObject(chatWidget, {saveMode: true, fileName: ft.filename})
        if (!dialog)
            return
        saveDialog = dialog
        dialog.accepted.connect(function() {
            var file = String(dialog.fileUrl)
            var folder = file.substring(0, file.lastIndexOf("/"))
            saveFolder = folder
            var session = uiData ? uiData.session : null
            if (session && session.isPluvoSession()) {
                ft.setDownloadFolder(folder)
                ft.accept()
            } else {
                ft.accept(dialog.fileUrl)
            }
            closeSaveDialog()
        })
        dialog.rejected.connect(closeSaveDialog)
        dialog.openIn(saveFolder)
    }
    function closeSaveDialog() {
        if (saveDialog)
            saveDialog.destroy()
        saveDialog = null
    }

    onReadingAllowedChanged: {
        if (readingAllowed)
            lastVisibleDateTimer.restart()
    }
    // The history goes to its newest message whenever the window is shown or hidden.
    Connections {
        target: chatWidget.Window.window
        function onVisibleChanged() {
            messagesView.scrollToBottom()
        }
    }

    Timer {
        id: lastVisibleDateTimer
        objectName: "lastVisibleDateTimer"
        interval: 300
        onTriggered: chatWidget.reportLastVisibleDate()
    }

    ChatMessagesView {
        id: messagesView
        anchors.fill: parent
        messageModel: chatWidget.messageModel
        textSelectionHelper: chatWidget.textSelectionHelper
        cloudConversation: chatWidget.cloudConversation
        onLastVisibleItemDateChanged: lastVisibleDateTimer.restart()
        onTransferAccepted: function(ft) {
            chatWidget.saveTransfer(ft)
            chatWidget.transferAccepted(ft)
        }
        onShowTooltip: function(text) { chatWidget.showTooltip(text) }
        onHideTooltip: chatWidget.hideTooltip()
        onUserActivity: chatWidget.userActivity()
        onShowThreadView: function(messageId) { chatWidget.showThreadView(messageId) }
        onCreateThread: function(messageId) { chatWidget.createThread(messageId) }
        onEditMessage: function(messageId, richtext) { chatWidget.editMessage(messageId, richtext) }
    }

    RoundButton {
        id: scrollToNewest
        objectName: "scrollToNewestButton"
        width: 24
        height: 24
        padding: 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 36
        visible: messagesView.messageModel !== null && !messagesView.footerInSight
        text: "\u2193"
        Accessible.name: qsTr("Scroll to the newest message")
        onClicked: {
            var model = messagesView.chatModel
            if (model && !model.isLastMessageLoaded())
                model.loadRecentMessages()
            messagesView.scrollToBottom()
        }
    }
}
