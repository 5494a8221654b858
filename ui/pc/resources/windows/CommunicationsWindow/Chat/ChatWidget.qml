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
    property QtObject coreChatModel: null
    property bool watchSenderPresence: cloudConversation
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

    // The "NEW MESSAGES" banner of a cloud conversation: placed when messages arrive while the
    // user is not looking at the newest ones, taken away once the conversation is left read.
    function updateNewMessagesBanner() {
        var model = messagesView.chatModel
        if (!cloudConversation || !model)
            return
        model.calculateNewMessagesBannerTime(false, conversationShown && windowActive, messagesView.list.atYEnd)
    }
    onConversationShownChanged: {
        var model = messagesView.chatModel
        if (conversationShown || !cloudConversation || !model)
            return
        if (model.unreadMessageCount === 0)
            model.removeNewMessagesBanner()
        else
            model.calculateNewMessagesBannerTime(true, false, messagesView.list.atYEnd)
    }
    Connections {
        target: chatWidget.cloudConversation ? chatWidget.coreChatModel : null
        // After the model has counted the new messages.
        function onRowsInserted() { Qt.callLater(chatWidget.updateNewMessagesBanner) }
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
        coreChatModel: chatWidget.coreChatModel
        watchSenderPresence: chatWidget.watchSenderPresence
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
