import QtQuick 2.15
import QtQml.Models 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0
import "Search"
import "History"

// The main window's search results: a row to dial or chat with the typed text, the page
// tabs and the groups of the current page; before anything was searched, the recent
// searches. Rows are selected through the manager's selection handler.
FocusScope {
    id: results
    clip: true

    property QtObject searchManager: null

    // Row kinds of the core's result groups.
    readonly property int groupItem: 0
    readonly property int contactItem: 1
    readonly property int timelineItem: 2
    readonly property int messageItem: 7
    readonly property int recentSearchItem: 8

    readonly property var resultModel: searchManager ? searchManager.model : null
    readonly property QtObject selectionHandler: searchManager ? searchManager.selectionHandler : null
    readonly property string searchText: searchManager ? searchManager.searchText : ""
    readonly property bool isPhoneNumber: /^[0-9 #*+,\-.\/()]+$/.test(searchText)
    readonly property bool isEmail: searchManager !== null && searchManager.isValidEmailId === true
    // Bumped whenever the rows change, so that what is read from them is read again.
    property int rowsVersion: 0
    readonly property bool hasContacts: rowsVersion, modelHasContacts()
    readonly property bool directRowShown: searchText !== "" && (isPhoneNumber || isEmail) && !hasContacts
    readonly property int defaultCallActionId: rootWindow.defaultCallActionId
    readonly property bool defaultActionDials: defaultCallActionId === Action.AudioCall
                                               || defaultCallActionId === Action.VideoCall
                                               || defaultCallActionId === Action.QorxCall
    readonly property bool callActive: callWatch.liveCalls > 0
    readonly property string fontFamily: newZulkStyle.fontFamily

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function itemTypeAt(row) {
        if (!resultModel || row < 0)
            return -1
        const type = resultModel.data(resultModel.index(row, 0), 323)
        return type === undefined ? -1 : type
    }
    function modelHasContacts() {
        if (!resultModel)
            return false
        for (let row = 0; row < resultModel.rowCount(); ++row) {
            if (itemTypeAt(row) === contactItem)
                return true
        }
        return false
    }
    // The window's action of that id, or null.
    function actionById(id) {
        for (let i = 0; i < actions.count; ++i) {
            const holder = actions.objectAt(i)
            if (holder && holder.action && holder.action.actionId === id)
                return holder.action
        }
        return null
    }
    function close() {
        if (searchManager)
            searchManager.active = false
    }
    function startChat() {
        rootWindow.setEmailAddressForPluvoChat(searchText)
        const chat = actionById(Action.Chat)
        if (chat && chat.enabled)
            chat.trigger()
        close()
    }
    function dial() {
        rootWindow.setDialpadLastDialedNumber(searchText)
        const call = actionById(defaultCallActionId)
        if (call)
            call.trigger()
        close()
    }
    function selectRow(row, modifiers) {
        // A click before the text typed last was searched: that text would clear the choice
        // when its search starts, so it is searched first and the clicked item chosen in its
        // results.
        const chosen = resultModel && row >= 0 ? resultModel.data(resultModel.index(row, 0), 332) : null
        if (chosen && searchManager && searchManager.applyPendingSearch()) {
            if (selectionHandler)
                selectionHandler.selectByModelItem(chosen)
            return
        }
        list.currentIndex = row
        if (selectionHandler && itemTypeAt(row) !== groupItem)
            selectionHandler.select(row, modifiers)
    }
    // A right click keeps a selection that holds the row, else selects the row alone, then
    // opens the selection's menu: a contact's, or a history entry's.
    function showRowMenu(row, entry, historyEntry) {
        if (typeof menuHandler === "undefined" || !menuHandler || !selectionHandler)
            return
        list.forceActiveFocus()
        if (selectionHandler.selection.indexOf(entry) < 0)
            selectRow(row, Qt.NoModifier)
        if (historyEntry)
            menuHandler.showPopupMenu(true, selectionHandler.selectionHasAnyMissedEntries !== undefined
                                            && selectionHandler.selectionHasAnyMissedEntries())
        else
            menuHandler.showPopupMenu()
    }
    // Keyboard moves keep two rows around the current one in view.
    function moveCurrent(step) {
        if (list.count === 0)
            return
        const row = Math.max(0, Math.min(list.count - 1, list.currentIndex + step))
        selectRow(row, Qt.NoModifier)
        list.positionViewAtIndex(Math.min(row + 2, list.count - 1), ListView.Contain)
        list.positionViewAtIndex(Math.max(row - 2, 0), ListView.Contain)
    }
    function reportVisibleContacts() {
        const contacts = []
        // A list property: indexed, not iterable.
        const rows = list.contentItem.children
        for (let i = 0; i < rows.length; ++i) {
            const item = rows[i]
            if (item.rowContact && item.y + item.height > list.contentY && item.y < list.contentY + list.height)
                contacts.push(item.rowContact)
        }
        presenceWatcher.updateVisibleContacts(contacts)
    }

    // Shown while it has room: the window collapses it when the search ends.
    readonly property bool shown: visible && height > 0
    onShownChanged: if (!shown && searchManager) searchManager.resetSearches()
    onSelectionHandlerChanged: list.currentIndex = -1

    Connections {
        target: results.resultModel
        ignoreUnknownSignals: true
        function onRowsInserted() { results.rowsVersion++ }
        function onRowsRemoved() { results.rowsVersion++ }
        function onModelReset() { results.rowsVersion++ }
        function onLayoutChanged() { results.rowsVersion++ }
        function onDataChanged() { results.rowsVersion++ }
    }
    Connections {
        target: results.selectionHandler
        function onCurrentIndexChanged() {
            if (list.currentIndex !== results.selectionHandler.currentIndex)
                list.currentIndex = results.selectionHandler.currentIndex
        }
    }

    // The window's actions, to find the chat and call actions by id.
    Instantiator {
        id: actions
        model: typeof actionsProvider !== "undefined" ? actionsProvider : null
        delegate: QtObject { readonly property QtObject action: model.action }
    }
    // The calls under way, which block dialling another.
    Instantiator {
        id: callWatch
        property int liveCalls: 0
        function recount() {
            let live = 0
            for (let i = 0; i < count; ++i) {
                const holder = objectAt(i)
                if (holder && holder.live)
                    ++live
            }
            liveCalls = live
        }
        model: rootWindow.activeCommsFilter
        delegate: QtObject {
            readonly property QtObject session: model.conversation !== undefined ? model.conversation : null
            readonly property QtObject call: session ? session.call : null
            readonly property bool live: call !== null && call.state !== Call.Idle && call.state !== Call.Disconnected
            onLiveChanged: Qt.callLater(callWatch.recount)
        }
        onObjectAdded: Qt.callLater(recount)
        onObjectRemoved: Qt.callLater(recount)
    }

    PresenceWatcherContext { id: presenceWatcher }
    Timer {
        id: presenceTimer
        interval: 300
        onTriggered: results.reportVisibleContacts()
    }

    Item {
        id: directRow
        objectName: "searchDirectRow"
        width: parent.width
        height: visible ? 56 : 0
        visible: results.directRowShown

        Text {
            objectName: "searchDirectText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: buttons.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.family: results.fontFamily
            font.pixelSize: 14
            color: results.styleColor("PrimaryText")
            text: results.searchText
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Button {
                id: chatButton
                objectName: "searchChatButton"
                visible: AppInfo.isPluvoVariant && results.isEmail
                enabled: AppInfo.networkAvailable
                description: qsTr("Chat") + rootWindow.languageChangeProperty
                image_base: brandedImgs ? brandedImgs.pathPrefix() + "windows/AppNav/history_chat_normal.png" : ""
                onClicked: results.startChat()
            }
            Button {
                id: dialButton
                objectName: "searchDialButton"
                visible: results.isPhoneNumber && results.defaultActionDials
                enabled: AppInfo.networkAvailable && !results.callActive
                description: (results.defaultCallActionId === Action.VideoCall ? qsTr("Video call")
                              : results.defaultCallActionId === Action.QorxCall ? qsTr("Call from desk phone")
                              : qsTr("Call")) + rootWindow.languageChangeProperty
                image_base: !brandedImgs ? ""
                            : brandedImgs.pathPrefix()
                              + (results.defaultCallActionId === Action.VideoCall ? "windows/MainList/history_kind_video_normal.png"
                                 : results.defaultCallActionId === Action.QorxCall ? "windows/AppNav/dialpad_normal.png"
                                 : "windows/MainList/history_kind_call_normal.png")
                onClicked: results.dial()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: results.styleColor("PrimarySeparator")
        }
    }

    SearchTabs {
        id: tabs
        objectName: "searchTabs"
        anchors.top: directRow.bottom
        width: parent.width
        searchManager: results.searchManager
    }

    ListView {
        id: list
        objectName: "searchResults"
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        focus: true
        currentIndex: -1
        keyNavigationEnabled: false
        model: results.resultModel
        highlightFollowsCurrentItem: false

        onCurrentIndexChanged: {
            const handler = results.selectionHandler
            if (!handler || currentIndex < 0 || results.itemTypeAt(currentIndex) === results.groupItem)
                return
            if (handler.currentIndex !== currentIndex) {
                handler.currentIndex = currentIndex
                // Refused: the list follows the handler.
                if (handler.currentIndex !== currentIndex)
                    currentIndex = handler.currentIndex
            }
        }
        onCountChanged: if (AppInfo.isPluvoVariant) presenceTimer.restart()
        onMovementEnded: if (AppInfo.isPluvoVariant) presenceTimer.restart()
        Keys.onPressed: {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                return
            event.accepted = true
            if (!(event.modifiers & Qt.AltModifier))
                results.moveCurrent(event.key === Qt.Key_Up ? -1 : 1)
        }

        delegate: Loader {
            id: rowLoader
            objectName: "searchRow"
            readonly property int itemType: model.itemType !== undefined ? model.itemType : -1
            readonly property QtObject modelItem: model.modelItem !== undefined ? model.modelItem : null
            readonly property QtObject rowContact: itemType === results.contactItem ? modelItem : null
            readonly property bool isCurrent: ListView.isCurrentItem
            width: list.width
            sourceComponent: {
                switch (itemType) {
                case results.groupItem: return groupRow
                case results.contactItem: return contactRow
                case results.timelineItem: return timelineRow
                case results.messageItem: return messageRow
                case results.recentSearchItem: return recentRow
                }
                console.assert(false, "Unsupported itemType: " + itemType)
                return null
            }
            onActiveFocusChanged: {
                if (activeFocus && itemType === results.groupItem)
                    list.currentIndex = index
            }

            Component {
                id: groupRow
                SearchGroupDelegate {
                    group: rowLoader.modelItem
                    recentSearchesGroup: results.searchManager ? results.searchManager.getRecentSearchesGroup() : null
                    onClearRecentSearches: results.searchManager.clearRecentSearches()
                }
            }
            Component {
                id: recentRow
                SearchRecentSearchDelegate {
                    modelItem: rowLoader.modelItem
                    onChosen: results.searchManager.searchText = text
                }
            }
            Component {
                id: messageRow
                SearchMessageDelegate {
                    modelItem: rowLoader.modelItem
                    window: rootWindow
                    searchText: results.searchText
                    highlightStyle: "font-weight:bold;"
                    filesPage: tabs.currentImageBase.endsWith("_files")
                    spacesPage: tabs.currentImageBase.endsWith("_spaces")
                    onClicked: results.selectRow(index, Qt.NoModifier)
                }
            }
            Component {
                id: timelineRow
                HistoryDelegate {
                    entry: rowLoader.modelItem
                    selected: rowLoader.isCurrent
                    listFocused: list.activeFocus
                    onClicked: results.selectRow(index, modifiers)
                    onDoubleClicked: rootWindow.handleDefaultAction()
                    onMenuRequested: results.showRowMenu(index, rowLoader.modelItem, true)
                    onDeleteRequested: {
                        results.selectRow(index, Qt.NoModifier)
                        rootWindow.deleteVoiceMails()
                    }
                }
            }
            Component {
                id: contactRow
                Rectangle {
                    objectName: "searchContactRow"
                    readonly property QtObject contact: rowLoader.modelItem
                    height: 48
                    color: rowLoader.isCurrent ? results.styleColor("ListSelectedBackground") : "transparent"
                    Accessible.role: Accessible.ListItem
                    Accessible.name: nameLabel.text

                    ContactAvatar {
                        id: avatar
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        contact: parent.contact
                        ringColor: results.styleColor("MainBackground")
                    }
                    Text {
                        id: nameLabel
                        objectName: "searchContactName"
                        anchors.left: avatar.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.family: results.fontFamily
                        font.pixelSize: 14
                        font.bold: rowLoader.isCurrent
                        color: results.styleColor("PrimaryText")
                        text: model.display !== undefined ? String(model.display) : ""
                    }
                    MouseArea {
                        objectName: "searchContactArea"
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: {
                            if (mouse.button === Qt.RightButton) {
                                results.showRowMenu(index, parent.contact, false)
                                return
                            }
                            list.forceActiveFocus()
                            results.selectRow(index, mouse.modifiers)
                        }
                        onDoubleClicked: if (mouse.button !== Qt.RightButton) rootWindow.handleDefaultAction()
                    }
                }
            }
        }
    }
}
