import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0 as Controls
import ".." as Conversation

// A conversation's history: keeps the newest messages in sight while the user is not reading
// older ones, keeps the user's place while older history loads, reports what is visible and
// selects text across rows.
Item {
    id: view
    objectName: "chatMessagesView"

    // The sorted message model; its source is the conversation's message model.
    property QtObject messageModel: null
    property QtObject textSelectionHelper: null
    property bool inThreadView: false
    property bool inThreadPreview: false
    property bool cloudConversation: false
    // The core's chat model of the conversation (its chat's chatModel), for the busy indicator.
    property QtObject coreChatModel: null
    // The cloud presence of the senders on screen is followed.
    property bool watchSenderPresence: cloudConversation

    // The row parts by item type; loaded by name so that each row sees its model roles.
    property url chatMessageDelegate: Qt.resolvedUrl("ChatMessageDelegate.qml")
    property url infoMessageDelegate: Qt.resolvedUrl("InfoMessageDelegate.qml")
    property url unsupportedFeatureMessageDelegate: Qt.resolvedUrl("UnsupportedFeatureMessageDelegate.qml")
    property url newMessagesBanner: Qt.resolvedUrl("NewMessagesBanner.qml")
    property url fileTransferDelegate: Qt.resolvedUrl("FileTransferDelegate.qml")
    property url attachmentDelegate: Qt.resolvedUrl("PluvoAttachmentDelegate.qml")

    readonly property QtObject chatModel: messageModel && messageModel.sourceModel !== undefined
                                          ? messageModel.sourceModel : null
    readonly property string messageIdToShow: chatModel && chatModel.messageIdToShow !== undefined
                                              ? chatModel.messageIdToShow : ""
    readonly property bool loadingMoreHistory: chatModel !== null && chatModel.loadingMoreHistory === true
    readonly property bool followMode: activityDetector.enabled
    property string msgIdToKeepAtTop: ""
    readonly property bool keepScrollPos: messageIdToShow !== "" || msgIdToKeepAtTop !== ""
    readonly property bool lockToBottom: (chatList.atYEnd || followMode) && messageModel !== null
                                         && messageIdToShow === "" && msgIdToKeepAtTop === ""
    property date lastVisibleItemDate: new Date(NaN)
    readonly property alias footerInSight: chatList.footerInSight
    readonly property alias list: chatList
    readonly property alias repositionPending: repositionTimer.running

    signal transferAccepted(var ft)
    signal showTooltip(string text)
    signal hideTooltip()
    signal userActivity()
    signal showThreadView(string messageId)
    signal createThread(string messageId)
    signal editMessage(string messageId, string richtext)

    // Height watch: a view laid out at no height is positioned again once it has one.
    property bool heightWatchArmed: true
    property real lastReportY: 0
    // Selection anchor.
    property int selFirstIndex: -1
    property int selPrevIndex: -1
    property int selLastIndex: -1
    property int selStartPos: -1
    property bool tripleClickPending: false

    function resetMessageIdToShow() {
        if (chatModel && messageIdToShow !== "")
            chatModel.messageIdToShow = undefined
    }

    // The user takes over the scrolling.
    function leaveFollowMode(clearTargets) {
        activityDetector.enabled = false
        if (clearTargets) {
            resetMessageIdToShow()
            msgIdToKeepAtTop = ""
        }
    }

    function scrollToBottom() {
        resetMessageIdToShow()
        msgIdToKeepAtTop = ""
        chatList.positionViewAtEnd()
        chatList.positionViewAtEnd()
        activityDetector.enabled = true
        heightWatchArmed = true
    }

    // Called by a row whose button was used.
    function buttonClicked() {
        if (chatList.atYEnd)
            activityDetector.enabled = true
    }

    function reposition() {
        if (chatList.height < 0) {
            heightWatchArmed = true
            return
        }
        var row = -1
        if (messageModel && messageIdToShow !== "")
            row = messageModel.getIndexOfMessage(messageIdToShow)
        else if (messageModel && msgIdToKeepAtTop !== "")
            row = messageModel.getIndexOfMessage(msgIdToKeepAtTop)
        // Twice: delegate heights may still settle after the first placement.
        if (row >= 0) {
            chatList.positionViewAtIndex(row, ListView.Beginning)
            chatList.positionViewAtIndex(row, ListView.Beginning)
        } else {
            chatList.positionViewAtEnd()
            chatList.positionViewAtEnd()
            heightWatchArmed = true
        }
        reportVisibleMessages()
        updateFocusableRow()
    }

    function rowAt(y) {
        return chatList.itemAt(chatList.width / 2, chatList.contentY + y)
    }

    // The first row with a message id, scanning down from the top (or up from the bottom).
    function visibleMessageId(fromTop) {
        for (var y = 0; y <= chatList.height; y += 10) {
            var row = rowAt(fromTop ? y : chatList.height - y)
            if (row && row.myMessageId)
                return row.myMessageId
        }
        return ""
    }

    function reportVisibleMessages() {
        visibleTimer.stop()
        for (var y = chatList.height; y >= 0; y -= 10) {
            var row = rowAt(y)
            if (row && row.timeStamp && !isNaN(row.timeStamp.getTime())) {
                if (isNaN(lastVisibleItemDate.getTime()) || row.timeStamp > lastVisibleItemDate)
                    lastVisibleItemDate = row.timeStamp
                break
            }
        }
        var scrolledUp = chatList.contentY < lastReportY
        lastReportY = chatList.contentY
        if (loadingMoreHistory || !chatModel)
            return
        var first = visibleMessageId(true)
        var last = visibleMessageId(false)
        if (first !== "" && last !== "")
            chatModel.updateVisibleMessageIds(first, last, scrolledUp)
    }

    function updateFocusableRow() {
        if (chatList.currentIndex < 0 && chatList.count > 0)
            chatList.currentIndex = chatList.count - 1
    }

    function rowText(row) {
        return row && row.item && typeof row.item.getSelection === "function" ? row.item : null
    }

    function selectRowRange(row, from, to) {
        var item = rowText(row)
        if (!item)
            return
        item.select(from, to)
        if (textSelectionHelper)
            textSelectionHelper.updateSelection(row.myIndex, item.getSelection(), Math.min(from, to),
                                                Math.max(from, to), row.msgSender, row.timeStamp)
    }

    function rowTextLength(row) {
        var item = rowText(row)
        return item && item.selectableText ? item.selectableText.length : 0
    }

    // The character position in the row under a point of the view.
    function positionInRow(row, x, y) {
        var item = rowText(row)
        if (!item || typeof item.positionAt !== "function")
            return 0
        var p = item.mapFromItem(view, x, y)
        return Math.max(0, item.positionAt(p.x, p.y))
    }

    // Whether the point of the given item is on a link or a button of a row.
    function clickableAt(from, x, y) {
        var p = chatList.contentItem.mapFromItem(from, x, y)
        var item = chatList.contentItem.childAt(p.x, p.y)
        while (item) {
            var local = item.mapFromItem(chatList.contentItem, p.x, p.y)
            if (typeof item.linkAt === "function" && item.linkAt(local.x, local.y) !== "")
                return true
            if (item.acceptedButtons !== undefined && item.acceptedButtons !== Qt.NoButton && item.enabled
                    && item.pressed !== undefined)
                return true
            if (item.checkable !== undefined && item.pressed !== undefined && item.enabled)
                return true
            item = item.childAt(local.x, local.y)
        }
        return false
    }

    function rowByIndex(index) {
        var items = chatList.contentItem.children
        for (var i = 0; i < items.length; ++i) {
            if (items[i].myIndex === index)
                return items[i]
        }
        return null
    }

    // Selects from the anchor to the row under the pointer (at character pos in that row).
    function extendSelection(index, pos) {
        if (selFirstIndex < 0 || index < 0)
            return
        var low = Math.min(selFirstIndex, index)
        var high = Math.max(selFirstIndex, index)
        if (selPrevIndex >= 0) {
            for (var r = Math.min(selPrevIndex, low); r <= Math.max(selPrevIndex, high); ++r) {
                if (r < low || r > high) {
                    var gone = rowByIndex(r)
                    if (gone && gone.item && typeof gone.item.deselect === "function")
                        gone.item.deselect()
                    if (textSelectionHelper)
                        textSelectionHelper.deselectIndex(r)
                }
            }
        }
        for (var i = low; i <= high; ++i) {
            var row = rowByIndex(i)
            if (!row)
                continue
            var len = rowTextLength(row)
            if (i === selFirstIndex && i === index)
                selectRowRange(row, selStartPos, pos)
            else if (i === selFirstIndex)
                selectRowRange(row, selStartPos, index > i ? len : 0)
            else if (i === index)
                selectRowRange(row, index > selFirstIndex ? 0 : len, pos)
            else
                selectRowRange(row, 0, len)
        }
        selPrevIndex = index
        selLastIndex = index
    }

    function clearSelection() {
        if (textSelectionHelper)
            textSelectionHelper.clearSelection()
        selFirstIndex = -1
        selPrevIndex = -1
        selLastIndex = -1
        selStartPos = -1
    }

    function selectAll() {
        if (!textSelectionHelper || !messageModel)
            return
        textSelectionHelper.clearSelection()
        textSelectionHelper.setSelections(messageModel.getWholeSelection())
        var items = chatList.contentItem.children
        for (var i = 0; i < items.length; ++i) {
            var item = rowText(items[i])
            if (item && typeof item.selectAllText === "function")
                item.selectAllText()
        }
    }

    onMessageIdToShowChanged: {
        if (messageIdToShow === "" || loadingMoreHistory)
            return
        var row = messageModel ? messageModel.getIndexOfMessage(messageIdToShow) : -1
        if (row < 0) {
            console.log("Message to show not found:", messageIdToShow)
            return
        }
        chatList.positionViewAtIndex(row, ListView.Beginning)
        repositionTimer.restart()
    }
    onLoadingMoreHistoryChanged: {
        if (loadingMoreHistory) {
            if (messageIdToShow === "" && !lockToBottom)
                msgIdToKeepAtTop = visibleMessageId(true)
            return
        }
        if (messageIdToShow !== "" || msgIdToKeepAtTop !== "" || lockToBottom) {
            if (textSelectionHelper)
                clearSelection()
            repositionTimer.restart()
        }
    }
    onKeepScrollPosChanged: {
        if (keepScrollPos || chatList.atYEnd)
            activityDetector.enabled = true
    }
    onWidthChanged: {
        if (lockToBottom)
            scrollToBottom()
        else
            visibleTimer.restart()
    }
    Component.onCompleted: {
        if (messageIdToShow === "")
            scrollToBottom()
        else
            repositionTimer.restart()
        visibleTimer.start()
    }

    Connections {
        target: view.chatModel
        ignoreUnknownSignals: true
        function onOutgoingMessage() {
            view.activityDetector.enabled = true
            view.repositionTimer.restart()
        }
    }
    Connections {
        target: view.textSelectionHelper
        ignoreUnknownSignals: true
        function onSelectAllClicked() {
            if (!view.inThreadPreview)
                view.selectAll()
        }
    }
    property alias activityDetector: activityDetector
    property alias repositionTimer: repositionTimer

    Timer {
        id: repositionTimer
        interval: 50
        onTriggered: view.reposition()
    }
    Timer {
        id: visibleTimer
        interval: 500
        onTriggered: view.reportVisibleMessages()
    }
    // Scrolls while a drag selection is above or below the list.
    Timer {
        id: dragScrollTimer
        interval: 100
        repeat: true
        triggeredOnStart: true
        property real outside: 0
        property real pointerX: 0
        onTriggered: {
            var counted = Math.max(-50, Math.min(50, outside))
            chatList.contentY = Math.max(chatList.originY,
                                         Math.min(chatList.contentY + counted / 2,
                                                  chatList.originY + chatList.contentHeight - chatList.height))
            if (outside > 0 && chatList.atYEnd && view.selFirstIndex >= 0) {
                view.extendSelection(chatList.count - 1, view.rowTextLength(view.rowByIndex(chatList.count - 1)))
            } else if (outside < 0 && chatList.atYBeginning && view.selFirstIndex >= 0) {
                view.extendSelection(0, 0)
            } else {
                var y = outside > 0 ? chatList.height - 1 : 0
                var row = view.rowAt(y)
                if (row)
                    view.extendSelection(row.myIndex, view.positionInRow(row, pointerX, y))
            }
        }
    }
    Timer {
        id: tripleClickTimer
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: view.tripleClickPending = false
    }

    // The window's text-field actions serve the history's selection (Edit menu, text menu):
    // it can be copied and all of it selected, never changed.
    readonly property QtObject actionsHandler: typeof rootWindow !== "undefined" && rootWindow
                                               && rootWindow.textFieldActionsHandler
                                               ? rootWindow.textFieldActionsHandler : null
    property QtObject openedTextMenu: null

    // The text-field context menu over the history's selection.
    function openTextMenu(x, y) {
        selectionFocus.forceActiveFocus()
        if (!actionsHandler)
            return
        actionsHandler.setEnabled(true, selectionFocus)
        if (openedTextMenu)
            openedTextMenu.close()
        var menu = textMenuComponent.createObject(view, {actionsHandler: actionsHandler})
        if (!menu)
            return
        openedTextMenu = menu
        menu.closed.connect(function() {
            if (view.openedTextMenu === menu)
                view.openedTextMenu = null
            menu.destroy()
        })
        menu.popup(selectionArea, x, y)
    }
    Component {
        id: textMenuComponent
        Controls.TextFieldMenu {
            objectName: "historyTextMenu"
        }
    }

    TextSelectionFocusItem {
        id: selectionFocus
        objectName: "selectionFocusItem"
        readonly property bool readOnly: true
        selectedText: view.textSelectionHelper ? view.textSelectionHelper.selectedText : ""
        function copy() {
            if (view.textSelectionHelper)
                view.textSelectionHelper.copy()
        }
        function selectAll() {
            if (view.textSelectionHelper)
                view.textSelectionHelper.selectAll()
        }
        onActiveFocusChanged: {
            if (view.actionsHandler && (activeFocus || !view.openedTextMenu))
                view.actionsHandler.setEnabled(activeFocus, selectionFocus)
        }
        Keys.onPressed: function(event) {
            if (event.matches(StandardKey.Copy) && view.textSelectionHelper) {
                view.textSelectionHelper.copy()
                event.accepted = true
            }
        }
    }

    ListView {
        id: chatList
        objectName: "history"
        anchors.fill: parent
        clip: true
        enabled: !view.loadingMoreHistory
        ScrollBar.vertical: ScrollBar {
            id: scrollBar
            onPressedChanged: {
                if (!pressed && chatList.atYEnd)
                    activityDetector.enabled = true
            }
        }
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        pixelAligned: true
        model: view.messageModel
        focus: true
        keyNavigationEnabled: false
        readonly property bool footerInSight: footerItem !== null
                                              && footerItem.y < contentY + height
        header: Item {
            width: chatList.width
            height: view.inThreadView ? 24 : 0
        }
        footer: Item {
            z: 2
            width: chatList.width
            height: view.cloudConversation ? 36 : 24
            Text {
                objectName: "typingNotification"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 64
                anchors.verticalCenter: parent.verticalCenter
                visible: !view.cloudConversation && text !== ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: newZulkStyle.getColor("SecondaryContentText")
                text: view.chatModel && view.chatModel.typingNotification ? view.chatModel.typingNotification : ""
            }
            // Cloud conversations show who has read them in place of the typing line.
            Loader {
                id: readersLoader
                objectName: "readersLoader"
                anchors.centerIn: parent
                active: view.cloudConversation
                sourceComponent: PluvoChatReadersList {
                    model: typeof commsSessionUiData !== "undefined" && commsSessionUiData
                           ? commsSessionUiData.participantsReaderFilter : null
                    availableWidth: readersLoader.parent.width
                    onShowTooltip: function(text) { view.showTooltip(text) }
                    onHideTooltip: view.hideTooltip()
                }
            }
        }
        section.property: view.inThreadView ? "" : "date"
        section.criteria: ViewSection.FullString
        section.delegate: ChatDateSeparator {
            objectName: "dayLine"
        }

        delegate: Loader {
            id: row
            readonly property int myIndex: index
            readonly property string myMessageId: model.messageId ? model.messageId : ""
            readonly property string msgSender: model.sender ? model.sender : ""
            readonly property var timeStamp: model.timestamp
            readonly property var senderContact: model.contact
            readonly property int itemType: model.itemType !== undefined ? model.itemType : -1
            x: 16
            width: chatList.width - 2 * 16
            source: {
                switch (itemType) {
                case 0:
                    return view.chatMessageDelegate
                case 1:
                    return model.unsupportedFeatureMessage ? view.unsupportedFeatureMessageDelegate
                                                           : view.infoMessageDelegate
                case 2:
                    return view.cloudConversation ? view.attachmentDelegate : view.fileTransferDelegate
                case 3:
                    return view.newMessagesBanner
                }
                return ""
            }
            onLoaded: {
                if (typeof item.initSelection === "function")
                    item.initSelection()
                if (typeof item.connectSelectionCleared === "function")
                    item.connectSelectionCleared()
                if (item.buttonClicked)
                    item.buttonClicked.connect(view.buttonClicked)
                if (item.transferAccepted)
                    item.transferAccepted.connect(view.transferAccepted)
                if (item.showTooltip)
                    item.showTooltip.connect(view.showTooltip)
                if (item.hideTooltip)
                    item.hideTooltip.connect(view.hideTooltip)
                if (item.userActivity)
                    item.userActivity.connect(view.userActivity)
                if (item.showThreadView)
                    item.showThreadView.connect(view.showThreadView)
                if (item.createThread)
                    item.createThread.connect(view.createThread)
                if (item.editMessage)
                    item.editMessage.connect(view.editMessage)
                if (item.inThreadView !== undefined)
                    item.inThreadView = Qt.binding(function() { return view.inThreadView })
                if (myIndex === chatList.count - 1 && view.followMode)
                    repositionTimer.restart()
            }
        }

        onContentYChanged: {
            if (view.followMode)
                repositionTimer.restart()
            if (Math.abs(contentY - view.lastReportY) >= 100)
                view.reportVisibleMessages()
            else
                visibleTimer.restart()
        }
        onContentHeightChanged: {
            if (view.followMode && !view.loadingMoreHistory && !repositionTimer.running
                    && view.messageIdToShow === "")
                repositionTimer.restart()
        }
        onHeightChanged: {
            if (height > 0 && view.heightWatchArmed && (view.keepScrollPos || view.followMode)) {
                view.heightWatchArmed = false
                repositionTimer.restart()
            }
        }
        onAtYEndChanged: {
            if (atYEnd && !repositionTimer.running)
                activityDetector.enabled = true
        }

        Keys.onPressed: function(event) {
            switch (event.key) {
            case Qt.Key_PageDown:
                contentY = Math.min(contentY + height, originY + contentHeight - height)
                if (atYEnd)
                    activityDetector.enabled = true
                break
            case Qt.Key_PageUp:
                activityDetector.enabled = false
                contentY = Math.max(contentY - height, originY)
                if (atYEnd)
                    activityDetector.enabled = true
                break
            case Qt.Key_Home:
                activityDetector.enabled = false
                contentY = originY
                if (atYEnd)
                    activityDetector.enabled = true
                break
            case Qt.Key_End:
                view.scrollToBottom()
                break
            case Qt.Key_Up:
            case Qt.Key_Down:
                if (event.key === Qt.Key_Up)
                    view.leaveFollowMode(true)
                currentIndex = Math.max(0, Math.min(count - 1, currentIndex + (event.key === Qt.Key_Up ? -1 : 1)))
                positionViewAtIndex(currentIndex, ListView.Contain)
                if (currentItem)
                    currentItem.forceActiveFocus()
                view.clearSelection()
                break
            default:
                return
            }
            event.accepted = true
        }
    }

    // Text selection with the mouse, over the rows; links and buttons of a row get their
    // presses themselves.
    MouseArea {
        id: selectionArea
        objectName: "selectionArea"
        anchors.fill: parent
        anchors.rightMargin: scrollBar.width
        enabled: !view.loadingMoreHistory
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        propagateComposedEvents: true
        onWheel: function(wheel) {
            if (!repositionTimer.running && (!chatList.atYEnd || wheel.angleDelta.y > 0))
                view.leaveFollowMode(true)
            chatList.contentY = Math.max(chatList.originY,
                                         Math.min(chatList.contentY - wheel.angleDelta.y / 2,
                                                  chatList.originY + chatList.contentHeight - chatList.height))
        }
        onPressed: function(mouse) {
            if (!repositionTimer.running)
                view.leaveFollowMode(true)
            if (view.clickableAt(selectionArea, mouse.x, mouse.y)) {
                mouse.accepted = false
                return
            }
            if (mouse.button !== Qt.LeftButton)
                return
            selectionFocus.forceActiveFocus()
            view.clearSelection()
            var row = view.rowAt(mouse.y)
            if (view.tripleClickPending && row) {
                view.tripleClickPending = false
                view.selectRowRange(row, 0, view.rowTextLength(row))
                return
            }
            if (!row || !textSelectionHelper)
                return
            view.selFirstIndex = row.myIndex
            view.selPrevIndex = row.myIndex
            view.selLastIndex = row.myIndex
            view.selStartPos = view.positionInRow(row, mouse.x, mouse.y)
            textSelectionHelper.initSelection(row.myIndex, view.selStartPos)
        }
        onPositionChanged: function(mouse) {
            if (!pressed || view.selFirstIndex < 0)
                return
            if (mouse.y < 0 || mouse.y > height) {
                dragScrollTimer.outside = mouse.y < 0 ? mouse.y : mouse.y - height
                dragScrollTimer.pointerX = mouse.x
                if (!dragScrollTimer.running)
                    dragScrollTimer.start()
                return
            }
            dragScrollTimer.stop()
            var row = view.rowAt(mouse.y)
            if (row)
                view.extendSelection(row.myIndex, view.positionInRow(row, mouse.x, mouse.y))
        }
        onReleased: dragScrollTimer.stop()
        // Left clicks go on to the rows.
        onClicked: function(mouse) {
            if (mouse.button === Qt.RightButton)
                view.openTextMenu(mouse.x, mouse.y)
            else
                mouse.accepted = false
        }
        onDoubleClicked: function(mouse) {
            if (mouse.button !== Qt.LeftButton)
                return
            var row = view.rowAt(mouse.y)
            var item = view.rowText(row)
            if (item && item.selectableText) {
                view.clearSelection()
                item.selectableText.cursorPosition = view.positionInRow(row, mouse.x, mouse.y)
                item.selectWord()
                if (textSelectionHelper)
                    textSelectionHelper.updateSelection(row.myIndex, item.getSelection(),
                                                        item.selectableText.selectionStart,
                                                        item.selectableText.selectionEnd, row.msgSender, row.timeStamp)
            }
            view.tripleClickPending = true
            tripleClickTimer.restart()
        }
    }

    // Follow mode: enabled while the newest messages are kept in sight. Presses and wheel
    // turns pass through to the rows once they have switched it off.
    MouseArea {
        id: activityDetector
        objectName: "activityDetector"
        anchors.fill: parent
        enabled: true
        acceptedButtons: Qt.AllButtons
        onPressed: function(mouse) {
            if (!repositionTimer.running)
                view.leaveFollowMode(true)
            view.userActivity()
            mouse.accepted = false
        }
        onWheel: function(wheel) {
            if (!repositionTimer.running && (!chatList.atYEnd || wheel.angleDelta.y > 0))
                view.leaveFollowMode(true)
            wheel.accepted = false
        }
    }

    Conversation.ConversationPresenceWatch {
        objectName: "senderPresenceWatch"
        history: view.watchSenderPresence ? chatList : null
    }

    BusyIndicator {
        objectName: "processingIndicator"
        anchors.centerIn: parent
        running: view.cloudConversation && view.coreChatModel !== null && view.coreChatModel.processingMessages === true
        visible: running
    }
}
