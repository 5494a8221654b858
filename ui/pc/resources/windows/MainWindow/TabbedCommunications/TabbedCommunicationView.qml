import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The open conversations as tabs, and the current tab's view below them.
Rectangle {
    id: view
    color: newZulkStyle.getColor("ContentBackground")

    property Item videoContainer: null
    // Taken once the event that made the view is over: the view is made while the model
    // adds its first tab, and views given the model then would list that tab twice.
    property QtObject tabsModel: null
    // A timer rather than a deferred call: it goes with the view, so a view destroyed at once
    // never reads the window's context afterwards.
    Timer {
        interval: 0
        running: true
        onTriggered: view.tabsModel = rootWindow.tabbedCommunicationsModel
    }
    // Asked to focus the call controls once the call's conversation has been laid out.
    property QtObject callControlsFocusPending: null

    // Brings the tab of the conversation's live call forward and gives its call controls the
    // keyboard, once its view is there.
    function showCallControls(session) {
        var tabs = rootWindow.tabbedCommunicationsModel
        if (!tabs || !session)
            return
        for (var row = 0; row < tabs.count; ++row) {
            // Role 372: the row's conversation state, null for other kinds of tab.
            var uiData = tabs.data(tabs.index(row, 0), 372)
            if (!uiData || uiData.session !== session)
                continue
            var call = session.call
            if (!call || call.state === Call.Idle || call.state === Call.Disconnected)
                return
            callControlsFocusPending = uiData
            tabs.setCurrentIndex(row)
            focusPendingCallControls()
            return
        }
    }
    function focusPendingCallControls() {
        if (!callControlsFocusPending)
            return
        for (var i = 0; i < contents.count; ++i) {
            var content = contents.itemAt(i)
            if (!content || content.uiData !== callControlsFocusPending || !content.item)
                continue
            var controls = findNamed(content.item, "callControls")
            if (controls && controls.visible) {
                controls.forceActiveFocus(Qt.OtherFocusReason)
                callControlsFocusPending = null
            }
            return
        }
    }
    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    CommunicationTabBar {
        id: tabBar
        objectName: "communicationTabs"
        width: parent.width
        height: 36
        tabsModel: view.tabsModel
    }

    Item {
        id: tabContent
        objectName: "tabContent"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // One view per tab, made while the tab is the current one. The conversation and
        // creation views read their tab's data from the row, as in a window of their own.
        Repeater {
            id: contents
            model: view.tabsModel
            delegate: Loader {
                id: content
                readonly property QtObject uiData: model.commsSessionUiData ? model.commsSessionUiData : null
                readonly property bool current: !!model.tabData && model.tabData.isActiveTab
                objectName: model.itemType === TabbedCommunicationsModel.CommsSessionTab ? "conversationTabView"
                          : model.itemType === TabbedCommunicationsModel.CreationUiTab ? "creationTabView"
                          : model.itemType === TabbedCommunicationsModel.WebTab ? "webTabView"
                          : "otherTabView"
                anchors.fill: parent
                active: current && model.itemType !== TabbedCommunicationsModel.SettingsTab
                        && model.itemType !== TabbedCommunicationsModel.ErrorTab
                source: !active ? ""
                      : model.itemType === TabbedCommunicationsModel.CommsSessionTab
                        ? "qrc:/windows/CommunicationsWindow/CommunicationUi.qml"
                      : model.itemType === TabbedCommunicationsModel.CreationUiTab
                        ? "qrc:/windows/MainWindow/CreationUi/CreationUi.qml"
                      : "WebTabView.qml"
                onLoaded: {
                    if (model.itemType === TabbedCommunicationsModel.WebTab)
                        item.tabData = model.webTabData
                    Qt.callLater(view.focusPendingCallControls)
                }
            }
        }

        // The preferences tab shows the settings container with a title for the page.
        Repeater {
            model: view.tabsModel
            delegate: Loader {
                objectName: "settingsTabView"
                anchors.fill: parent
                active: model.itemType === TabbedCommunicationsModel.SettingsTab && !!model.tabData
                        && model.tabData.isActiveTab
                sourceComponent: SettingsContainer {
                    objectName: "settingsContainer"
                    secondPanelView: true
                    model: rootWindow.settingsModel
                }
            }
        }
    }
}
