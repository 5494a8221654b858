import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0

// Where the user writes a chat message: the text, the queued attachments and the buttons;
// the finished text leaves through sendMessage.
Rectangle {
    id: chatMessageInput
    objectName: "chatMessageInput"

    // The conversation state; null in the creation tab.
    property QtObject uiData: null
    // The core chat whose typing state the input reports; null without chat.
    property QtObject chat: uiData && uiData.session ? uiData.session.chat : null
    // The flat message model whose announcements reach screen readers.
    property QtObject messageModel: null
    property int maxMessageLength: 0
    property QtObject smileyModel: null
    property bool hideAttachments: false
    property bool inThreadView: false
    property bool inEditView: false
    property int buttonsHeight: 20
    property int attachmentsHeight: 80
    property bool canHaveFocus: true
    property int announcementSpace: 0
    // The room above the buttons that bounds the mention list; -1 for none.
    property int spaceAboveButtons: -1
    // The owner's part of the enabled state (chat action, connection, room).
    property bool inputEnabled: true
    // Idle time after which the peer stops seeing the user type.
    property int typingInterval: 10000

    readonly property bool fileTransferQuery: chat !== null && chat.fileTransferSupportQueryInProgress
    readonly property bool cloudSpace: AppInfo.isPluvoVariant && !!session && session.isPluvoSession()
    readonly property QtObject session: uiData ? uiData.session : null
    readonly property QtObject attachmentsModel: uiData && !hideAttachments ? uiData.attachmentsToSendModel : null
    // Read off the model: the strip does not count while it is hidden.
    property int attachmentCount: 0
    readonly property bool messageReadyToSend: textArea.length > 0 || attachmentCount > 0
    readonly property bool mentionSelectorShown: mentionLoader.active
    // In the cloud-service edition a chat outside the cloud service, or a cloud space that
    // admits them, reaches people outside the company.
    readonly property bool externalSpace: !!session && session.isExternalPluvoSpace()
    readonly property bool isExternalChat: AppInfo.isPluvoVariant && chat !== null && !!session && !session.isMyRoom
                                           && (!session.isPluvoSession() || externalSpace)
    readonly property alias textArea: textArea
    // One input of a conversation checks spelling: the popups' inputs set it to null.
    property QtObject spellChecker: uiData ? uiData.spellCheckerHighlighter : null
    // Smiley pictures go out as emoji; the owner's table, else one of the input's own.
    readonly property QtObject smileys: smileyModel ? smileyModel : ownSmileys
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             && rootWindow.languageChangeProperty !== undefined
                                             ? rootWindow.languageChangeProperty : ""

    // The rectangles that the characters begin..end (exclusive) take in the edit, one per line.
    // The misspelt ranges follow the text one event-loop pass late (the text may just have been
    // cleared or cut): only what is still in the edit counts.
    function lineRects(edit, begin, end) {
        var rects = []
        var stop = Math.min(end, edit.length)
        for (var i = Math.max(0, begin); i < stop; ++i) {
            var from = edit.positionToRectangle(i)
            var to = edit.positionToRectangle(i + 1)
            var last = rects.length > 0 ? rects[rects.length - 1] : null
            if (last && last.y === from.y) {
                last.width = Math.max(last.width, (to.y === from.y ? to.x : from.x + from.height / 2) - last.x)
            } else {
                rects.push({ x: from.x, y: from.y, height: from.height,
                             width: to.y === from.y ? to.x - from.x : from.height / 2 })
            }
        }
        return rects
    }

    signal sendMessage(string text)
    signal textHeightChanged(real height)
    signal textChanged()
    signal attachmentsPanelVisible(bool visible)
    signal showTooltip(string text)
    signal hideTooltip()

    enabled: visible && inputEnabled
    implicitHeight: topRule.height + attachmentsPanel.height + textFrame.height + buttonRow.height + 2 * 15
    color: newZulkStyle.getColor(isExternalChat ? "HighlightedBackground" : "ContentBackground")

    // The smiley picker hands its choice here (through the conversation state).
    function replaceSmiley(smiley) {
        insertAtCursor(String(smiley))
        smileysHidden()
    }
    function smileysHidden() {
        smileyButton.checked = false
        textArea.forceActiveFocus()
    }

    // Inserts rich text at the caret, with a blank before it unless one is there already.
    function insertAtCursor(markup) {
        var position = textArea.cursorPosition
        var before = position > 0 ? textArea.getText(position - 1, position) : ""
        var blank = position > 0 && before !== " " && before !== "\u00a0" ? "&nbsp;" : ""
        textArea.insert(position, blank + markup)
    }

    function deliver() {
        var text = textArea.text
        // The picker inserts smiley pictures; the peer gets their emoji.
        if (typeof smileys.replaceImagesWithEmojis === "function")
            text = smileys.replaceImagesWithEmojis(text)
        if (cloudSpace && chat && typeof chat.processMentionsAndSaveInfo === "function")
            text = chat.processMentionsAndSaveInfo(QmlHelper.getPluvoMentionAllGuid(),
                                                   uiData.participants, textArea.textDocument, text, true)
        else
            text = QmlHelper.toPlainText(text)
        sendMessage(text)
        QmlHelper.clearTextDocument(textArea.textDocument)
        textArea.clear()
        if (spellChecker)
            spellChecker.clearWordsCount()
    }

    // Sends as Enter does: only while there is something to send.
    function deliverMessage() {
        if (messageReadyToSend)
            deliver()
    }
    function takeFocus() {
        if (canHaveFocus)
            textArea.forceActiveFocus()
    }

    // A plain text pasted or typed in as rich text: escaped, lines kept.
    function plainToMarkup(text) {
        return QmlHelper.toHtmlEscaped(text).replace(/\r\n|\r|\n/g, "<br>")
    }

    function paste() {
        if (!hideAttachments && uiData && clipboard.hasImage()) {
            var url = clipboard.getImageUrl()
            if (url.toString() !== "")
                uiData.transferFiles([url])
            return
        }
        var text = clipboard.getText()
        if (maxMessageLength > 0 && text.length > maxMessageLength)
            text = text.substring(0, maxMessageLength)
        if (textArea.selectedText.length > 0)
            textArea.remove(textArea.selectionStart, textArea.selectionEnd)
        textArea.insert(textArea.cursorPosition, plainToMarkup(text))
    }

    // The last blank-separated word before the caret.
    function wordBeforeCursor() {
        var before = QmlHelper.toPlainText(textArea.getFormattedText(0, textArea.cursorPosition))
        var words = before.split(/\s+/)
        return words[words.length - 1]
    }

    function countAttachments() {
        attachmentCount = attachmentsModel ? attachmentsModel.rowCount() : 0
    }
    onAttachmentsModelChanged: countAttachments()
    Component.onCompleted: countAttachments()
    Connections {
        target: chatMessageInput.attachmentsModel
        function onRowsInserted() { chatMessageInput.countAttachments() }
        function onRowsRemoved() { chatMessageInput.countAttachments() }
        function onModelReset() { chatMessageInput.countAttachments() }
    }

    QmlClipboardAdapter {
        id: clipboard
    }
    Smileys {
        id: ownSmileys
    }

    Timer {
        id: typingTimer
        interval: chatMessageInput.typingInterval
        onTriggered: if (chatMessageInput.chat) chatMessageInput.chat.isTyping = false
    }

    // Screen readers hear the latest messages once they stop arriving.
    property var announcements: []
    function announce(text) {
        announcements.push(text)
        announcementTimer.restart()
    }
    Timer {
        id: announcementTimer
        interval: 500
        onTriggered: {
            textArea.Accessible.description = chatMessageInput.announcements.join(", ")
            chatMessageInput.announcements = []
        }
    }
    Connections {
        target: chatMessageInput.messageModel
        ignoreUnknownSignals: true
        function onIncomingMessage(message, sender) {
            chatMessageInput.announce(qsTr("Message from %1: %2").arg(chatMessageInput.messageModel.senderDisplayName(sender))
                                      .arg(message))
        }
        function onOutgoingMessage(message) {
            chatMessageInput.announce(qsTr("Message sent: %1").arg(message))
        }
        function onIncomingFTMessage(sender, fileName, fileSize) {
            chatMessageInput.announce(qsTr("File transfer from: %1, %2, %3")
                                      .arg(chatMessageInput.messageModel.senderDisplayName(sender)).arg(fileName)
                                      .arg(QmlHelper.formatSize(fileSize)))
        }
    }

    Rectangle {
        id: topRule
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: newZulkStyle.getColor(chatMessageInput.isExternalChat ? "AppNotification" : "Separators")
    }

    // The files queued for the next message.
    Item {
        id: attachmentsPanel
        objectName: "attachmentsPanel"
        anchors.top: topRule.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        height: visible ? chatMessageInput.attachmentsHeight : 0
        visible: chatMessageInput.attachmentCount > 0
        onVisibleChanged: chatMessageInput.attachmentsPanelVisible(visible)

        ListView {
            id: attachmentsStrip
            objectName: "attachmentsStrip"
            anchors.fill: parent
            anchors.topMargin: (parent.height - 48) / 2
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: chatMessageInput.attachmentsModel
            delegate: Rectangle {
                objectName: "attachmentDelegate"
                width: 200
                height: 48
                border.width: 1
                border.color: newZulkStyle.getColor("Separator")
                color: newZulkStyle.getColor("ContentBackground")
                Image {
                    id: thumbnail
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    sourceSize: Qt.size(32, 32)
                    // Pictures show themselves; other files show no thumbnail.
                    source: /\.(png|jpe?g|gif|bmp)$/i.test(model.absoluteFilePath)
                            ? "file:///" + model.absoluteFilePath.replace(/^\/+/, "") : ""
                }
                Column {
                    anchors.left: thumbnail.right
                    anchors.right: removeButton.left
                    anchors.margins: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        elide: Text.ElideMiddle
                        font.pixelSize: 12
                        color: newZulkStyle.getColor("PrimaryContentText")
                        text: model.fileName
                    }
                    Text {
                        font.pixelSize: 10
                        color: newZulkStyle.getColor("SecondaryContentText")
                        text: QmlHelper.formatSize(model.fileSize)
                    }
                }
                AbstractButton {
                    id: removeButton
                    objectName: "removeAttachment"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    width: 16
                    height: 16
                    Accessible.name: qsTr("Remove") + chatMessageInput.languageChange
                    contentItem: Text {
                        text: "\u00d7"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: newZulkStyle.getColor("PrimaryContentText")
                    }
                    onClicked: chatMessageInput.attachmentsModel.removeAttachment(index)
                }
            }
        }
    }

    Item {
        id: textFrame
        anchors.top: attachmentsPanel.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 15
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        height: Math.min(Math.max(textArea.implicitHeight, 24), 120)

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: textArea.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick

            TextArea.flickable: TextArea {
                id: textArea
                objectName: "messageTextArea"
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                font.pixelSize: 14
                padding: 0
                readOnly: !chatMessageInput.enabled
                activeFocusOnTab: chatMessageInput.canHaveFocus
                selectByMouse: true
                persistentSelection: true
                color: newZulkStyle.getColor("PrimaryContentText")
                placeholderText: qsTr("Type your message here") + "..." + chatMessageInput.languageChange
                placeholderTextColor: newZulkStyle.getColor("SecondaryContentText")
                background: null
                Accessible.name: qsTr("Message") + chatMessageInput.languageChange

                // A draft brought back is not typing.
                property bool restoring: false
                // The text area reports a change of its empty text while it is made: until the
                // draft is read, that must not overwrite the draft.
                property bool draftRead: false
                Component.onCompleted: {
                    // An edited message is no draft of the conversation's.
                    if (chatMessageInput.uiData && !chatMessageInput.inEditView) {
                        restoring = true
                        text = chatMessageInput.uiData.getChatMessageInputText()
                        restoring = false
                    }
                    draftRead = true
                    if (chatMessageInput.spellChecker)
                        chatMessageInput.spellChecker.setDocument(textDocument)
                }
                Component.onDestruction: {
                    if (chatMessageInput.spellChecker)
                        chatMessageInput.spellChecker.setDocument(null)
                }
                // The word left behind is checked again.
                onCursorPositionChanged: {
                    if (chatMessageInput.spellChecker)
                        chatMessageInput.spellChecker.clearIgnoreHighlightInterval(cursorPosition)
                }

                // Qt Quick text draws no spell-check underline: a red wave under each part of a
                // misspelt word that lies on one line.
                Repeater {
                    objectName: "misspeltUnderlines"
                    model: chatMessageInput.spellChecker ? chatMessageInput.spellChecker.misspelt : []
                    delegate: Item {
                        readonly property int begin: modelData.begin
                        readonly property int end: modelData.end
                        // Laid out again when the text wraps differently.
                        readonly property var lines: textArea.contentWidth, textArea.contentHeight,
                                                     chatMessageInput.lineRects(textArea, begin, end)
                        Repeater {
                            model: parent.lines
                            // Within the line's descent, so that the edit's clip keeps it.
                            delegate: Item {
                                objectName: "misspeltUnderline"
                                x: modelData.x
                                y: modelData.y + modelData.height - 3
                                width: Math.max(Math.round(modelData.width), 4)
                                height: 3
                                Repeater {
                                    model: parent.width
                                    delegate: Rectangle {
                                        x: index
                                        y: [0, 1, 2, 1][index % 4]
                                        width: 1
                                        height: 1
                                        color: "red"
                                    }
                                }
                            }
                        }
                    }
                }

                // The text menu, with the suggestions for a misspelt word under the pointer first.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    cursorShape: Qt.IBeamCursor
                    onClicked: function(mouse) {
                        textMenu.active = true
                        textMenu.item.suggestFor(textArea.positionAt(mouse.x, mouse.y))
                        textMenu.item.popup()
                    }
                }
                // Made on the first right-click and kept: most inputs never show it.
                Loader {
                    id: textMenu
                    active: false
                    sourceComponent: QQC2.Menu {
                        id: menu
                        objectName: "textMenu"
                        parent: textArea
                        property var word: ({})
                        property var suggestions: []

                        function suggestFor(position) {
                            var checker = chatMessageInput.spellChecker
                            word = checker ? checker.closestWord(position) : ({})
                            suggestions = word && word.word ? checker.checkAndSuggest(word.word) : []
                        }
                        // The suggestions go once the menu is gone.
                        onClosed: suggestionsReset.restart()

                        Instantiator {
                            model: menu.suggestions
                            delegate: QQC2.MenuItem {
                                objectName: "suggestionItem"
                                text: modelData
                                onTriggered: chatMessageInput.spellChecker.replaceWord(menu.word.begin, menu.word.end,
                                                                                       modelData)
                            }
                            onObjectAdded: function(index, object) { menu.insertItem(index, object) }
                            onObjectRemoved: function(index, object) { menu.removeItem(object) }
                        }
                        QQC2.MenuSeparator {
                            visible: menu.suggestions.length > 0
                            height: visible ? implicitHeight : 0
                        }
                        QQC2.MenuItem {
                            text: qsTr("Cut") + chatMessageInput.languageChange
                            enabled: textArea.selectedText.length > 0 && !textArea.readOnly
                            onTriggered: textArea.cut()
                        }
                        QQC2.MenuItem {
                            text: qsTr("Copy") + chatMessageInput.languageChange
                            enabled: textArea.selectedText.length > 0
                            onTriggered: textArea.copy()
                        }
                        QQC2.MenuItem {
                            text: qsTr("Paste") + chatMessageInput.languageChange
                            enabled: !textArea.readOnly
                            onTriggered: chatMessageInput.paste()
                        }
                        QQC2.MenuSeparator {}
                        QQC2.MenuItem {
                            text: qsTr("Select All") + chatMessageInput.languageChange
                            enabled: textArea.length > 0
                            onTriggered: textArea.selectAll()
                        }
                    }
                }
                Timer {
                    id: suggestionsReset
                    interval: 1
                    onTriggered: textMenu.item.suggestions = []
                }

                onImplicitHeightChanged: chatMessageInput.textHeightChanged(implicitHeight)

                onTextChanged: {
                    // Counted and cut on the characters the user sees, never on the mark-up.
                    if (chatMessageInput.maxMessageLength > 0 && length > chatMessageInput.maxMessageLength) {
                        remove(chatMessageInput.maxMessageLength, length)
                        return
                    }
                    if (chatMessageInput.uiData && !chatMessageInput.inEditView && draftRead)
                        chatMessageInput.uiData.setChatMessageInputText(length > 0 ? text : "")
                    if (chatMessageInput.cloudSpace) {
                        var word = chatMessageInput.wordBeforeCursor()
                        mentionLoader.active = word.charAt(0) === "@"
                        if (mentionLoader.active && chatMessageInput.uiData)
                            chatMessageInput.uiData.setPluvoMentionsFilterRegex(word.replace(/@/g, ""))
                    }
                    if (chatMessageInput.chat && !restoring) {
                        if (length > 0) {
                            chatMessageInput.chat.isTyping = true
                            typingTimer.restart()
                        } else {
                            typingTimer.stop()
                            chatMessageInput.chat.isTyping = false
                        }
                    }
                    chatMessageInput.textChanged()
                }

                Keys.onPressed: function(event) {
                    if (mentionLoader.item) {
                        mentionLoader.item.handleKey(event)
                        if (event.accepted)
                            return
                    }
                    var all = Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier
                    if ((event.modifiers & all) === all && event.text === "") {
                        event.accepted = true
                        return
                    }
                    if (!chatMessageInput.enabled) {
                        event.accepted = false
                        return
                    }
                    if (event.matches(StandardKey.Paste)) {
                        chatMessageInput.paste()
                        event.accepted = true
                        return
                    }
                    switch (event.key) {
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                        event.accepted = true
                        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier)) {
                            if (selectedText.length > 0)
                                remove(selectionStart, selectionEnd)
                            insert(cursorPosition, "<br>")
                        } else if (chatMessageInput.messageReadyToSend) {
                            chatMessageInput.deliver()
                        } else if (typeof rootWindow !== "undefined" && rootWindow
                                   && typeof rootWindow.openSelection === "function") {
                            rootWindow.openSelection()
                        }
                        return
                    case Qt.Key_Tab:
                        event.accepted = true
                        nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        return
                    case Qt.Key_Backtab:
                        event.accepted = true
                        nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                        return
                    case Qt.Key_Escape:
                        if (mentionLoader.active) {
                            mentionLoader.active = false
                            event.accepted = true
                        }
                        return
                    case Qt.Key_Up:
                    case Qt.Key_Down:
                        if ((event.modifiers & Qt.ShiftModifier) && event.key === Qt.Key_Up) {
                            if (cursorRectangle.y < 20) {
                                if (selectedText.length === 0)
                                    select(cursorPosition, cursorPosition)
                                moveCursorSelection(0, TextEdit.SelectCharacters)
                                event.accepted = true
                            }
                            return
                        }
                        if (!chatMessageInput.messageReadyToSend && typeof rootWindow !== "undefined" && rootWindow) {
                            var step = event.key === Qt.Key_Up ? rootWindow.prevContact : rootWindow.nextContact
                            if (typeof step === "function") {
                                step()
                                event.accepted = true
                            }
                        }
                        return
                    }
                }
                Keys.onReleased: function(event) {
                    switch (event.key) {
                    case Qt.Key_Control:
                    case Qt.Key_Shift:
                    case Qt.Key_Alt:
                    case Qt.Key_Meta:
                        event.accepted = true
                    }
                }
            }
        }
    }

    // The participants to mention, above the input while the word before the caret starts with "@".
    Loader {
        id: mentionLoader
        objectName: "mentionLoader"
        active: false
        z: 10
        x: Math.max(textFrame.x + textArea.cursorRectangle.x, 16)
        y: -(item ? item.height : 0) + 8
        source: "qrc:/windows/CommunicationsWindow/Chat/PluvoMentions.qml"
        onLoaded: {
            item.textInput = textArea
            item.maxHeight = chatMessageInput.inEditView ? chatMessageInput.spaceAboveButtons : -1
        }
        onActiveChanged: if (!active) textArea.forceActiveFocus()
    }

    Row {
        id: buttonRow
        objectName: "buttonRow"
        anchors.top: textFrame.bottom
        anchors.left: parent.left
        anchors.topMargin: 15
        anchors.leftMargin: 15
        height: chatMessageInput.buttonsHeight
        spacing: 12

        AbstractButton {
            id: sendFileButton
            objectName: "sendFileButton"
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: chatMessageInput.session !== null && !chatMessageInput.hideAttachments
                     && !(AppInfo.isUCaaSVariant && chatMessageInput.session.isMyRoom)
                     && (chatMessageInput.session.isPluvoSession()
                         || (chatMessageInput.uiData.sendFileAllowed && !chatMessageInput.fileTransferQuery))
            enabled: chatMessageInput.enabled
            readonly property string tip: (chatMessageInput.cloudSpace ? qsTr("Attach File") : qsTr("Send File"))
                                          + chatMessageInput.languageChange
            Accessible.name: tip
            hoverEnabled: true
            onHoveredChanged: hovered ? chatMessageInput.showTooltip(tip) : chatMessageInput.hideTooltip()
            contentItem: Image {
                objectName: "sendFileIcon"
                sourceSize: Qt.size(16, 16)
                source: typeof brandedImgs !== "undefined" && brandedImgs
                        ? brandedImgs.pathPrefix() + "windows/Chat/send_file_normal.png" : ""
            }
            onClicked: chatMessageInput.uiData.sendFile()
        }

        // Stands in for Send File while the peer's client is asked whether it takes files.
        BusyIndicator {
            objectName: "fileTransferQuerySpinner"
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            visible: running
            running: chatMessageInput.fileTransferQuery
        }

        AbstractButton {
            id: smileyButton
            objectName: "smileyButton"
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            visible: chatMessageInput.uiData !== null
            enabled: chatMessageInput.enabled
            readonly property string tip: qsTr("Emoticons") + chatMessageInput.languageChange
            Accessible.name: tip
            hoverEnabled: true
            onHoveredChanged: hovered ? chatMessageInput.showTooltip(tip) : chatMessageInput.hideTooltip()
            contentItem: Text {
                text: "\u263a"
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                checked = true
                chatMessageInput.uiData.showSmileySelector(chatMessageInput)
            }
        }

        AbstractButton {
            id: mentionButton
            objectName: "mentionButton"
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: chatMessageInput.cloudSpace
            enabled: chatMessageInput.enabled
            readonly property string tip: qsTr("@Mentions") + chatMessageInput.languageChange
            Accessible.name: tip
            hoverEnabled: true
            onHoveredChanged: hovered ? chatMessageInput.showTooltip(tip) : chatMessageInput.hideTooltip()
            contentItem: Text {
                text: "@"
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                chatMessageInput.insertAtCursor("@")
                textArea.forceActiveFocus()
            }
        }
    }

    Text {
        id: externalMarker
        objectName: "externalMarker"
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: buttonRow.verticalCenter
        visible: chatMessageInput.isExternalChat
        font.pixelSize: 12
        color: newZulkStyle.getColor("AppNotification")
        text: qsTr("External") + chatMessageInput.languageChange
        readonly property string tip: (chatMessageInput.externalSpace
                                       ? qsTr("People outside your company are included in this space")
                                       : qsTr("External Message")) + chatMessageInput.languageChange
        Accessible.name: tip
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: containsMouse ? chatMessageInput.showTooltip(externalMarker.tip)
                                                  : chatMessageInput.hideTooltip()
        }
    }
}
