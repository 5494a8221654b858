import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Utils 2.0
import "ErrorInfo"
import "TabbedCommunications"
import "Vesto"

// The signed-in window: left pane, header, strips, active view and the conversation tabs.
Window {
    id: root
    objectName: "mainWindowRoot"
    width: rootWindow.maxWidthExcludingTabs
    height: 640
    color: styleColor("MainBackground")
    menuBar: mainMenuBar
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0
    tabsAreVisible: !rootWindow.singleClickMode

    readonly property string searchHitStyle: "color:%1;".arg(styleColor("AccentSearchResults"))
    property int voiceMailMessagesCount: 0
    readonly property QtObject config: rootWindow.configXml
    readonly property int leftAreaMinimumWidth: Math.min(rootWindow.maxWidthExcludingTabs,
        320 + 36 * ((config && config.transferButtonEnabled ? 1 : 0) + (config && config.conferenceButtonEnabled ? 1 : 0)
                    + (config && config.callParkButtonEnabled ? 1 : 0)))
    readonly property int communicationTabsMinWidth: Math.min(1076 - rootWindow.maxWidthExcludingTabs,
                                                              rootWindow.getUsableScreenSize().width)
    readonly property int minimumHeight: Math.min(rootWindow.getMinimumHeight(), rootWindow.getUsableScreenSize().height)
    readonly property int maxSize: 16777215
    property var currentScreen: 0
    property int oldX: 0
    property int oldY: 0
    property bool callMenuVisible: false

    readonly property QtObject buttons: rootWindow.leftpaneButtonsModel
    readonly property string activeViewName: buttons ? buttons.getViewName(buttons.activeView) : ""
    readonly property bool searchActive: mainWindowSearchManager ? mainWindowSearchManager.active : false
    property int tabCount: 0
    readonly property bool hasSessions: tabCount > 0
    readonly property int handleWidth: 1

    // Width rules state.
    property bool scheduledSessions: false
    property bool widthsScheduledOnce: false
    property bool maximizePending: false
    // The history filter other than chats, for the call history; calls at first.
    property int lastHistoryFilter: TimelineEntry.Call
    property real tabMinWidth: 0

    signal selectionChanged(string text)

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function isFullScreen() { return rootWindow.visibility === 5 }
    function isMaximized() { return rootWindow.visibility === 4 }
    function usableWidth() { return rootWindow.getUsableScreenSize().width }

    // Functions the native window calls by name.
    function clearSearchField() { header.clear() }
    function windowResized() {
        toolTip.hideToolTip()
        ownPopover.close()
        callMenuVisible = false
    }
    function setSearchFieldFocused() { header.focusSearch() }
    function activateVestoView() { if (buttons) buttons.setActiveView(8) }
    function currentList() { return activeView.state === "chatHistoryView" ? chatList : contactList }
    function nextContact() { currentList().selectNext() }
    function prevContact() { currentList().selectPrev() }
    function openSelection() { viewTabHelper.processActiveViewReady(activeView.state, currentList()) }

    function setInitialFocus() {
        if (activeView.state === "chatHistoryView")
            chatList.list.forceActiveFocus()
        else if (activeView.state === "callHistoryView")
            historyContainer.list.forceActiveFocus()
        else if (contactList.visible)
            contactList.list.forceActiveFocus()
    }
    function moveFocusToHistoryContainer(reason) {
        if (historyContainer.visible)
            historyContainer.forceActiveFocus(reason)
    }
    function moveFocusToHistoryContainerItem() {
        if (historyContainer.visible)
            historyContainer.list.forceActiveFocus()
    }

    function updateMinimumWidth(withTabs) {
        const wanted = withTabs || rootWindow.singleClickMode
                ? leftSide.width + root.tabMinWidth : leftAreaMinimumWidth
        rootWindow.minimumWidth = Math.min(wanted, usableWidth())
    }

    function updateMinMaxWidths(sessions) {
        if (widthsScheduledOnce && sessions === scheduledSessions && (isFullScreen() || isMaximized()))
            return
        widthsScheduledOnce = true
        scheduledSessions = sessions
        if (isMaximized()) {
            maximizePending = true
            rootWindow.showNormal()
        }
        maxWidthTimer.restart()
        if (sessions || rootWindow.singleClickMode) {
            // Taken before the tab area's first layout can overwrite it.
            const commsWidth = rootWindow.communicationAreaWidth
            const leftWidth = rootWindow.leftAreaWidth
            tabArea.visible = true
            root.tabMinWidth = Math.min(communicationTabsMinWidth, usableWidth() - leftWidth)
            updateMinimumWidth(true)
            const width = Math.min(leftWidth + commsWidth + handleWidth, rootWindow.getScreenSize().width)
            rootWindow.setWindowToCorrectScreen(Qt.size(width, rootWindow.height))
            // The scheduled maximum would clip the new width.
            rootWindow.maximumWidth = maxSize
            rootWindow.width = width
            rootWindow.communicationAreaWidth = commsWidth
        } else {
            updateMinimumWidth(false)
            root.tabMinWidth = 0
            // On the first pass activation places the window from the stored geometry afterwards.
            // A stored left area wider than the window may be is cut as the window would be.
            rootWindow.width = Math.min(rootWindow.leftAreaWidth, rootWindow.maxWidthExcludingTabs)
            tabArea.visible = false
        }
    }

    function maximizeAgain() {
        rootWindow.showMaximized()
        maximizePending = false
    }

    function countTabs() {
        const model = rootWindow.tabbedCommunicationsModel
        tabCount = model ? model.rowCount() : 0
    }

    onHasSessionsChanged: updateMinMaxWidths(hasSessions)
    onMinimumHeightChanged: {
        // Until the window shows, activation places it from the stored geometry.
        if (!rootWindow.visible)
            return
        const atMinimum = rootWindow.height <= rootWindow.minimumHeight || rootWindow.height < minimumHeight
        rootWindow.minimumHeight = minimumHeight
        if (atMinimum && !isFullScreen())
            rootWindow.height = minimumHeight
    }
    Component.onCompleted: {
        countTabs()
        updateMinMaxWidths(false)
    }

    Connections {
        target: rootWindow.tabbedCommunicationsModel
        function onRowsInserted() { root.countTabs() }
        function onRowsRemoved() { root.countTabs() }
        function onModelReset() { root.countTabs() }
    }
    Connections {
        target: rootWindow
        // Activation announces the mode once more after placing the window: the tab area's
        // width then comes back on top of the stored left-area width.
        function onSingleClickModeChanged() {
            root.oldX = rootWindow.x
            root.oldY = rootWindow.y
            root.updateMinMaxWidths(root.hasSessions)
        }
        function onVisibilityChanged() {
            const leftFullScreen = root.wasFullScreen && !root.isFullScreen()
            root.wasFullScreen = root.isFullScreen()
            if (leftFullScreen && !root.hasSessions)
                root.updateMinMaxWidths(false)
        }
        function onAvailableGeometryChanged() { root.updateMinMaxWidths(root.hasSessions) }
        // The signal's view type does not reach QML; the model holds the same view.
        function onActiveViewReady() { root.activeViewReady(root.buttons.getViewName(root.buttons.activeView)) }
        function onDialpadText(text) { root.dialedText = text }
        // In single-click mode the dial pad lives in the tab area.
        function onForceToShowDialpad() { root.tabDialpadShown = true }
        function onShowVidizaPresenceDialogChanged(show) { if (show) ownPopover.close() }
        function onTimelineFilterFlagChanged(filterType) {
            if (filterType !== TimelineEntry.Chat)
                root.lastHistoryFilter = filterType
        }
    }
    property string dialedText: ""
    property bool wasFullScreen: false

    Timer {
        id: maxWidthTimer
        interval: 0
        onTriggered: {
            rootWindow.maximumWidth = root.scheduledSessions || rootWindow.singleClickMode
                    ? root.maxSize : rootWindow.maxWidthExcludingTabs
            // Still pending until maximised, so that the layout in between records nothing.
            if (root.maximizePending)
                Qt.callLater(root.maximizeAgain)
        }
    }

    Rectangle {
        id: spacerRow
        width: parent.width
        height: 22
        color: root.styleColor("MainBackground")
        MenuBar {
            id: mainMenuBar
            objectName: "menuBar"
            anchors.fill: parent
            menuModel: root.menuModel
        }
    }

    SplitView {
        id: split
        objectName: "mainSplitView"
        anchors.top: spacerRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        orientation: Qt.Horizontal
        enabled: !rootWindow.showVidizaPresenceDialog
        handle: Rectangle {
            objectName: "splitHandle"
            implicitWidth: 1
            color: root.styleColor("PrimarySeparator")
        }

        Item {
            id: leftSide
            objectName: "leftSide"
            visible: !root.isFullScreen() || !tabArea.visible
            SplitView.fillWidth: !tabArea.visible
            SplitView.preferredWidth: rootWindow.leftAreaWidth
            SplitView.minimumWidth: root.leftAreaMinimumWidth
            SplitView.maximumWidth: rootWindow.maxWidthExcludingTabs
            onWidthChanged: {
                // Layout passes before the window shows say nothing about the user's choice.
                if (width <= 0 || !rootWindow.visible)
                    return
                rootWindow.leftAreaWidth = width
                root.updateMinimumWidth(root.hasSessions)
            }

            LeftPane {
                id: leftPane
                objectName: "leftPane"
                toolTip: toolTip
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                onButtonClicked: {
                    contentColumn.focusReason = Qt.MouseFocusReason
                    root.buttons.setActiveView(buttonType, buttonIndex)
                }
                onPopoverRequested: if (!popoverThrottle.running) ownPopover.open()
            }

            Column {
                id: stack
                anchors.left: leftPane.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                MainHeader {
                    id: header
                    objectName: "mainHeader"
                    width: parent.width
                    visible: ["pluvoHome", "contactsView", "directoryView", "chatHistoryView", "callHistoryView"]
                             .indexOf(root.activeViewName) >= 0
                    height: visible ? 62 : 0
                    searchManager: mainWindowSearchManager
                    toolTip: toolTip
                }
                NetworkUnavailableNotification {
                    id: networkNotification
                    objectName: "networkNotification"
                    width: parent.width
                    hasLoggedIn: true
                }
                ErrorInfo {
                    id: errorInfo
                    objectName: "errorInfo"
                    width: parent.width
                }
                SearchResultContainer {
                    id: searchResults
                    objectName: "searchResults"
                    width: parent.width
                    searchManager: mainWindowSearchManager
                    height: root.searchActive
                            ? Math.max(0, root.height - spacerRow.height - header.height - networkNotification.height
                                       - errorInfo.height - activeComms.height - executiveSelector.height
                                       - (rootWindow.singleClickMode ? 0 : root.menuBarHeight))
                            : 0
                    Behavior on height {
                        NumberAnimation { duration: UxConstants.motionExpressive; easing.type: UxConstants.easingOut }
                    }
                }
                ActiveCommunicationsContainer {
                    id: activeComms
                    objectName: "activeCommunications"
                    width: parent.width
                    windowAreaHeight: 252
                    toolTip: toolTip
                    Behavior on height {
                        NumberAnimation { duration: UxConstants.motionExpressive; easing.type: UxConstants.easingOut }
                    }
                    onCallMenuRequested: {
                        root.callMenuVisible = !root.callMenuVisible
                        callMenu.buttonY = buttonY
                        callMenu.button = button
                    }
                    onShowCallControlsInConversation: function(session) {
                        if (tabView.item)
                            tabView.item.showCallControls(session)
                    }
                }
                ExecutiveSelector {
                    id: executiveSelector
                    objectName: "executiveSelector"
                    width: parent.width
                    executivesModel: rootWindow.executivesModel
                    current: rootWindow.executiveCallContact
                    enabled: rootWindow.executivesModel !== null
                    onExecutiveChosen: function(contact) { rootWindow.executiveCallContact = contact }
                    visible: rowCount > 1
                    height: visible ? rootWindow.executiveSelectorHeight : 0
                    property int rowCount: 0
                    function count() { rowCount = executivesModel ? executivesModel.rowCount() : 0 }
                    Component.onCompleted: count()
                    Connections {
                        target: rootWindow.executivesModel
                        function onRowsInserted() { executiveSelector.count() }
                        function onRowsRemoved() { executiveSelector.count() }
                        function onModelReset() { executiveSelector.count() }
                    }
                }
                FocusScope {
                    id: contentColumn
                    objectName: "contentColumn"
                    width: parent.width
                    visible: !root.searchActive
                    height: Math.max(0, stack.height - header.height - networkNotification.height - errorInfo.height
                                     - searchResults.height - activeComms.height - executiveSelector.height
                                     - banner.height)
                    property int focusReason: Qt.OtherFocusReason
                    activeFocusOnTab: true
                    onActiveFocusChanged: if (!activeFocus) tabFocusTimer.restart()
                    Timer {
                        id: tabFocusTimer
                        interval: 100
                        onTriggered: contentColumn.activeFocusOnTab = contentColumn.activeFocus
                    }

                    Item {
                        id: activeView
                        objectName: "activeView"
                        anchors.fill: parent
                        state: root.activeViewName
                        states: [
                            State { name: "pluvoHome" }, State { name: "contactsView" },
                            State { name: "callHistoryView" }, State { name: "chatHistoryView" },
                            State { name: "directoryView" }, State { name: "dialpadView" },
                            State { name: "webButtonView" }, State { name: "vestoView" },
                            State { name: "settingsView" }
                        ]
                        onStateChanged: root.activeViewStateChanged(state)

                        Loader {
                            id: homeMenu
                            objectName: "homeMenu"
                            width: parent.width
                            active: activeView.state === "pluvoHome" && pluvoConversationsFilter !== null
                            height: active && item ? item.implicitHeight : 0
                            source: "PluvoHomeMenu.qml"
                        }
                        ContactListContainer {
                            id: contactList
                            objectName: "contactListContainer"
                            anchors.top: homeMenu.bottom
                            width: parent.width
                            height: parent.height - homeMenu.height
                            visible: ["pluvoHome", "contactsView", "directoryView"].indexOf(activeView.state) >= 0
                            listModel: mainWindowBaseModel
                            selectionHandler: activeView.state === "pluvoHome" ? conversationSelectionHandler
                                                                                : contactSelectionHandler
                            rowKind: activeView.state === "pluvoHome" ? "conversations" : "contacts"
                        }
                        ContactListContainer {
                            id: chatList
                            objectName: "chatListContainer"
                            anchors.fill: parent
                            visible: activeView.state === "chatHistoryView"
                            listModel: proxyTimelineModel
                            selectionHandler: timelineSelectionHandler
                            rowKind: "history"
                            onVisibleChanged: if (visible) rootWindow.setTimelineFilter(TimelineEntry.Chat)
                        }
                        HistoryContainer {
                            id: historyContainer
                            objectName: "historyContainer"
                            anchors.fill: parent
                            visible: activeView.state === "callHistoryView"
                            onVisibleChanged: if (visible) rootWindow.setTimelineFilter(root.lastHistoryFilter)
                            onDialpadRequested: if (rootWindow.singleClickMode) root.tabDialpadShown = true
                            onShowTooltip: toolTip.showToolTip(text)
                            onHideTooltip: toolTip.hideToolTip()
                        }
                        Loader {
                            objectName: "webButtonView"
                            anchors.fill: parent
                            active: activeView.state === "webButtonView"
                            visible: AppInfo.networkAvailable
                            sourceComponent: WebButtonView {
                                webButtonIndex: root.buttons.activeWebButtonIndex
                                helper: rootWindow.getWebButtonUiHelperObject(webButtonIndex)
                                handler: rootWindow.getWebButtonHandlerObject(webButtonIndex)
                            }
                        }
                        Loader {
                            objectName: "vestoView"
                            anchors.fill: parent
                            active: rootWindow.vestoUrlLoader !== null && rootWindow.vestoEnabled
                            visible: activeView.state === "vestoView"
                            sourceComponent: VestoView { urlLoader: rootWindow.vestoUrlLoader }
                        }
                        Dialpad {
                            objectName: "dialpad"
                            anchors.fill: parent
                            visible: activeView.state === "dialpadView" && !rootWindow.singleClickMode
                        }
                        Loader {
                            objectName: "settingsView"
                            anchors.fill: parent
                            active: activeView.state === "settingsView"
                            sourceComponent: rootWindow.singleClickMode ? pageSelector : settingsContainer
                            onLoaded: if (rootWindow.singleClickMode) activeComms.clearSelection()
                        }
                        Component {
                            id: settingsContainer
                            SettingsContainer { model: rootWindow.settingsModel }
                        }
                        Component {
                            id: pageSelector
                            PageSelector { model: rootWindow.settingsModel }
                        }
                        ZeroStates {
                            objectName: "zeroStates"
                            anchors.fill: parent
                            anchors.topMargin: 100
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            visible: activeView.state !== "vestoView"
                            viewName: activeView.state
                        }
                        Rectangle {
                            objectName: "homeMenuCover"
                            anchors.fill: parent
                            color: root.styleColor("HoverBackground")
                            opacity: homeMenu.item && homeMenu.item.popoverOpen ? 0.5 : 0
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: UxConstants.motionSmall } }
                        }
                    }
                }
                Loader {
                    id: banner
                    objectName: "banner"
                    width: parent.width
                    readonly property QtObject urlLoader: root.config ? root.config.bannerUrlLoader : null
                    // The portal's loader is a type of its own, not a flag.
                    readonly property bool portal: urlLoader !== null && String(urlLoader).indexOf("VestoUrlLoader") >= 0
                    readonly property bool wanted: urlLoader !== null && String(urlLoader.url) !== ""
                                                   && root.config.bannerHeight > 0
                                                   && (!portal || rootWindow.vestoEnabled)
                    height: wanted ? root.config.bannerHeight : 0
                    active: wanted
                    source: "Banner.qml"
                    onLoaded: item.urlLoader = urlLoader
                }
            }
        }

        Item {
            id: tabArea
            objectName: "tabArea"
            visible: false
            SplitView.fillWidth: visible
            SplitView.preferredWidth: rootWindow.communicationAreaWidth
            SplitView.minimumWidth: root.tabMinWidth
            onWidthChanged: {
                // Passes of a window only briefly shown normal on its way back to maximised
                // are no choice of the user's.
                if (visible && width > 0 && !root.isFullScreen() && !root.isMaximized() && !root.maximizePending)
                    rootWindow.communicationAreaWidth = width
            }
            onVisibleChanged: {
                maxWidthTimer.restart()
                root.updateMinimumWidth(visible)
                if (visible) {
                    root.currentScreen = rootWindow.getCurrentScreen()
                    root.oldX = rootWindow.x
                    root.oldY = rootWindow.y
                } else if (root.currentScreen === rootWindow.getCurrentScreen()) {
                    rootWindow.x = root.oldX
                    rootWindow.y = root.oldY
                }
            }

            Loader {
                id: tabView
                objectName: "tabbedCommunicationView"
                anchors.fill: parent
                anchors.topMargin: rootWindow.singleClickMode && !root.isFullScreen() ? 22 : 0
                active: tabArea.visible
                source: "TabbedCommunications/TabbedCommunicationView.qml"
                onLoaded: item.videoContainer = activeComms.videoContainer
            }
            Rectangle {
                anchors.fill: parent
                color: root.styleColor("ContentBackground")
                visible: root.tabDialpadShown
                Dialpad {
                    objectName: "tabDialpad"
                    anchors.centerIn: parent
                    width: 240
                    height: 448
                }
            }
            Rectangle {
                id: emptyState
                objectName: "tabEmptyState"
                anchors.fill: parent
                color: root.styleColor("LoginBackground")
                visible: rootWindow.singleClickMode && root.emptyStateShown
                Image {
                    anchors.centerIn: parent
                    width: 200
                    fillMode: Image.PreserveAspectFit
                    source: newZulkStyle.logoSource
                }
            }
        }
    }

    function activeViewStateChanged(state) {
        console.log("State changed: " + state)
        if (mainWindowSearchManager)
            mainWindowSearchManager.active = false
        if (state === "callHistoryView") {
            if (rootWindow.timelinefilterflag === TimelineEntry.Call)
                rootWindow.fetchCallLogs()
            if (rootWindow.singleClickMode && tabCount === 0)
                root.tabDialpadShown = true
        }
        if (state !== "callHistoryView" && state !== "settingsView") {
            contentColumn.activeFocusOnTab = true
            contentColumn.forceActiveFocus()
        }
        if (historyContainer.visible)
            historyContainer.forceActiveFocus()
    }

    ViewTabHelper { id: viewTabHelper }

    // Single-click mode: the lists, the tab area's dial pad and its empty state follow the
    // ready view, the active tab and the tab count.
    property bool emptyStateShown: true
    // The tab area's dial pad, hidden at first.
    property bool tabDialpadShown: false

    function listOfView(name) {
        if (name === "chatHistoryView")
            return chatList
        if (name === "callHistoryView")
            return historyContainer.entries
        return ["pluvoHome", "contactsView", "directoryView"].indexOf(name) >= 0 ? contactList : null
    }
    function modelIsEmpty(model) { return !model || model.rowCount() === 0 }
    function activeCommSelected() {
        return typeof activeSelectionHandler !== "undefined" && activeSelectionHandler !== null
               && activeSelectionHandler.selection.length > 0
    }
    function activeViewReady(name) {
        if (!rootWindow.singleClickMode)
            return
        if (rootWindow.numberOfActiveCommunications > 0) {
            activeComms.clearSelection()
        } else if (!viewTabHelper.selectPendingTab(listOfView(name))) {
            viewTabHelper.processActiveViewReady(name, listOfView(name))
            root.tabDialpadShown = name === "callHistoryView"
                    && modelIsEmpty(typeof activeModel !== "undefined" ? activeModel : null)
        }
        if (activeCommSelected() || name === "settingsView" || name === "callHistoryView")
            emptyStateShown = false
        else if (name === "webButtonView" || name === "dialpadView")
            emptyStateShown = true
        else
            emptyStateShown = tabCount === 0
    }
    function clearSelections() {
        for (const handler of [contactSelectionHandler, conversationSelectionHandler, timelineSelectionHandler]) {
            if (handler)
                handler.clearSelection()
        }
        for (const list of [contactList, chatList, historyContainer.entries])
            list.clearRemembered()
        viewTabHelper.pendingTab = null
    }
    onTabCountChanged: {
        if (!rootWindow.singleClickMode)
            return
        if (tabCount === 0) {
            clearSelections()
            root.tabDialpadShown = activeViewName === "callHistoryView"
        }
        emptyStateShown = tabCount === 0 && !root.tabDialpadShown
    }
    onSearchActiveChanged: if (!searchActive && rootWindow.singleClickMode) activeTabTimer.restart()
    Connections {
        target: rootWindow.tabbedCommunicationsModel
        // A tab model without an active tab has no such signal.
        ignoreUnknownSignals: true
        function onActiveTabChanged(tab) {
            if (!rootWindow.singleClickMode)
                return
            if (tab)
                root.emptyStateShown = false
            if (!root.searchActive)
                activeTabTimer.restart()
        }
    }
    // Several changes in one pass are processed once.
    Timer {
        id: activeTabTimer
        interval: 0
        onTriggered: {
            const model = rootWindow.tabbedCommunicationsModel
            viewTabHelper.processActiveTab(model && model.activeTab !== undefined ? model.activeTab : null,
                                           [contactList, chatList, historyContainer.entries])
        }
    }

    Instantiator {
        model: rootWindow.communicationsModel
        delegate: ActionsEnabler { row: index; communication: model.commsSessionUiData }
    }
    // The window's My Room entry and meeting-link actions follow the personal room.
    MyRoomEnabler { objectName: "myRoomEnabler" }

    Rectangle {
        objectName: "presenceCover"
        anchors.fill: split
        color: root.styleColor("HoverBackground")
        opacity: 0.5
        visible: rootWindow.showVidizaPresenceDialog
    }
    AdvancedPresence {
        id: advancedPresence
        objectName: "advancedPresence"
        anchors.centerIn: parent
        visible: rootWindow.showVidizaPresenceDialog
    }
    OutsideItemPressArea {
        anchors.fill: parent
        visible: rootWindow.showVidizaPresenceDialog
        item: advancedPresence
        onPressOutsideItem: rootWindow.showVidizaPresenceDialog = false
    }

    OwnPopover {
        id: ownPopover
        objectName: "ownPopover"
        x: 8
        y: 76
    }
    OutsideItemPressArea {
        anchors.fill: parent
        visible: ownPopover.visible
        item: ownPopover
        onPressOutsideItem: {
            ownPopover.close()
            popoverThrottle.restart()
        }
    }
    Timer {
        id: popoverThrottle
        interval: Qt.styleHints.mousePressAndHoldInterval
    }

    CallMenu {
        id: callMenu
        objectName: "callMenu"
        property Item button: null
        property real buttonY: 0
        readonly property bool below: buttonY < root.height / 2
        session: activeComms.callControlsSession
        audioHelper: typeof mediaAudioHelper !== "undefined" ? mediaAudioHelper : null
        maxHeight: below ? root.height - buttonY : buttonY
        y: below ? buttonY : Math.max(0, buttonY - height)
        x: {
            if (!button)
                return root.width - width - 16
            const centre = button.mapToItem(root, button.width / 2, 0).x
            return centre + width / 2 + 16 <= root.width ? centre - width / 2 : root.width - width - 16
        }
        opacity: root.callMenuVisible && session !== null ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: UxConstants.motionLarge } }
        onVisibleChanged: if (visible) forceActiveFocus()
        onCloseRequested: root.callMenuVisible = false
        // A call that ends closes its menu, so that the next call does not find it open.
        readonly property int callState: session && session.call ? session.call.state : Call.Idle
        readonly property bool callEnded: callState === Call.Idle || callState === Call.Disconnected
        onCallEndedChanged: if (callEnded) root.callMenuVisible = false
    }

    ToolTip {
        id: toolTip
        objectName: "toolTip"
    }
}
