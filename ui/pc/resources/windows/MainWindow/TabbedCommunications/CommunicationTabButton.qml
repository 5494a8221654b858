import QtQuick 2.15
import Quorvane 2.0

// One tab of the main window's conversation area: its icon, title, a mark for a share
// not yet looked at, and its close button.
Rectangle {
    id: tab
    objectName: "communicationTab"

    property Item tabBar: null
    property int tabIndex: -1
    property QtObject tabData: null
    property int itemType: TabbedCommunicationsModel.ErrorTab
    property QtObject uiData: null
    property QtObject settingsTabData: null

    readonly property bool current: tabData !== null && tabData.isActiveTab
    readonly property string title: tabData ? tabData.title : ""
    readonly property bool shareMarkShown: uiData !== null && uiData.uncheckedIncomingShare && !current

    color: mouse.containsMouse && !current
           ? (newZulkStyle.getColor("ListHoverBackground")) : "transparent"

    function close() {
        if (settingsTabData)
            settingsTabData.closeSettings()
        else if (tabData)
            tabData.closeUi()
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        property point pressedAt
        property bool dragging: false

        onPressed: function(event) {
            pressedAt = Qt.point(event.x, event.y)
            dragging = false
        }
        onPositionChanged: function(event) {
            if (!pressed || !(event.buttons & Qt.LeftButton))
                return
            if (!dragging && Math.abs(event.x - pressedAt.x) + Math.abs(event.y - pressedAt.y) < Qt.styleHints.startDragDistance)
                return
            dragging = true
            var point = mapToItem(tab.tabBar, event.x, event.y)
            tab.tabBar.dropSlot = point.y > tab.tabBar.height + tab.tabBar.detachDistance ? -1 : tab.tabBar.slotAt(point.x)
        }
        onReleased: function(event) {
            if (dragging) {
                dragging = false
                tab.tabBar.dropTab(tab.tabIndex, mapToItem(tab.tabBar, event.x, event.y))
                return
            }
            if (tab.tabBar.tabsModel)
                tab.tabBar.tabsModel.setCurrentIndex(tab.tabIndex)
        }
        onCanceled: {
            dragging = false
            tab.tabBar.dropSlot = -1
        }
    }

    Image {
        id: icon
        objectName: "tabIcon"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 16 : 0
        height: 16
        visible: source != ""
        source: tab.tabData ? tab.tabData.iconPath : ""
        sourceSize: Qt.size(16, 16)
    }

    Text {
        objectName: "tabTitle"
        anchors.left: icon.right
        anchors.leftMargin: icon.visible ? 6 : 0
        anchors.right: shareMark.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: icon.visible ? 0 : 2
        elide: Text.ElideRight
        font.pixelSize: 13
        font.bold: tab.current
        color: newZulkStyle.getColor("PrimaryContentText")
        text: tab.title
    }

    // A share arrived while the user looked elsewhere.
    Rectangle {
        id: shareMark
        objectName: "uncheckedShareMark"
        anchors.right: closeButton.left
        anchors.rightMargin: visible ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        visible: tab.shareMarkShown
        width: visible ? 8 : 0
        height: 8
        radius: 4
        color: newZulkStyle.getColor("PrimaryButton")
    }

    Rectangle {
        id: closeButton
        objectName: "tabCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: closeMouse.containsMouse
               ? (newZulkStyle.getColor("HoverBackground")) : "transparent"
        Text {
            anchors.centerIn: parent
            font.pixelSize: 14
            color: newZulkStyle.getColor("PrimaryContentText")
            text: "\u00d7"
        }
        MouseArea {
            id: closeMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: tab.close()
        }
    }

    // The current tab is underlined.
    Rectangle {
        objectName: "currentTabLine"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 3
        visible: tab.current
        color: newZulkStyle.getColor("PrimaryButton")
    }

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: 1
        color: newZulkStyle.getColor("Separators")
    }
}
