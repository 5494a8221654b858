import QtQuick 2.15
import Quorvane.Controls 2.0

// The open conversations as tabs, and the current tab's view below them.
Rectangle {
    id: view
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    property Item videoContainer: null

    function showCallControls() {}

    ListView {
        id: tabs
        objectName: "communicationTabs"
        width: parent.width
        height: 36
        orientation: ListView.Horizontal
        model: rootWindow.tabbedCommunicationsModel
        delegate: Text {
            height: tabs.height
            leftPadding: 12
            rightPadding: 12
            verticalAlignment: Text.AlignVCenter
            text: model.tabData ? model.tabData.title : ""
        }
    }

    Item {
        id: tabContent
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The preferences tab shows the settings container with a title for the page.
        Repeater {
            model: rootWindow.tabbedCommunicationsModel
            delegate: Loader {
                objectName: "settingsTabView"
                anchors.fill: parent
                // Item type 3: the preferences tab.
                active: model.itemType === 3 && model.tabData !== null && model.tabData.isActiveTab
                sourceComponent: SettingsContainer {
                    objectName: "settingsContainer"
                    secondPanelView: true
                    model: rootWindow.settingsModel
                }
            }
        }
    }
}
