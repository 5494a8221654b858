import QtQuick 2.15
import Quorvane 2.0

// The tabs of the main window's conversation area. A press shows a tab; dragging one along
// the bar moves it, dragging a conversation well below the bar puts it in a window of its
// own; the tabs that do not fit are listed behind the overflow button.
Rectangle {
    id: bar

    property QtObject tabsModel: null
    // The tabs share the bar down to a width that still shows a name; past that they overflow.
    readonly property real maxTabWidth: 200
    readonly property real minTabWidth: 110
    readonly property real tabWidth: tabCount > 0 ? Math.max(minTabWidth, Math.min(maxTabWidth, width / tabCount))
                                                  : maxTabWidth
    // How far below the bar a conversation's tab is let go to leave for a window of its own.
    readonly property real detachDistance: 48
    readonly property int tabCount: tabsModel ? tabsModel.count : 0
    readonly property bool overflowing: tabCount * tabWidth > width + 0.5
    // Tabs wholly in the bar; the others are reached through the overflow list.
    readonly property int fittingCount: overflowing ? Math.max(1, Math.floor((width - overflowButton.width) / tabWidth))
                                                    : Math.max(1, tabCount)
    // The slot a dragged tab would land before, or -1 while nothing is dragged.
    property int dropSlot: -1

    color: newZulkStyle.getColor("ContentBackground")

    function tabAt(index) {
        var button = buttons.itemAt(index)
        return button ? button.tabData : null
    }
    function currentIndex() {
        for (var i = 0; i < buttons.count; ++i) {
            var button = buttons.itemAt(i)
            if (button && button.current)
                return i
        }
        return -1
    }
    // The menu's next and previous tab go round the bar.
    function selectNeighbour(step) {
        if (!tabsModel || tabCount < 2)
            return
        var current = Math.max(0, currentIndex())
        tabsModel.setCurrentIndex((current + step + tabCount) % tabCount)
    }
    // The current tab is always in view: one past the bar's end is moved to the front.
    function keepCurrentInView() {
        var current = currentIndex()
        if (tabsModel && current >= fittingCount)
            tabsModel.setCurrentTab(tabAt(current), true)
    }
    function slotAt(x) {
        return Math.max(0, Math.min(tabCount, Math.round(x / tabWidth)))
    }
    // A tab dropped at a point of the bar: moved next to the tab there, through the model's
    // drag protocol; well below the bar a conversation leaves for a window.
    function dropTab(index, point) {
        dropSlot = -1
        var dragged = tabAt(index)
        if (!dragged || !tabsModel)
            return
        if (point.y > height + detachDistance) {
            if (buttons.itemAt(index).itemType === TabbedCommunicationsModel.CommsSessionTab)
                dragged.detachTab()
            return
        }
        var slot = slotAt(point.x)
        if (slot === index || slot === index + 1)
            return
        tabsModel.setDraggedTabData(dragged)
        if (slot < tabCount)
            tabsModel.setDragTargetTabData(tabAt(slot), true)
        else
            tabsModel.setDragTargetTabData(tabAt(tabCount - 1), false)
        tabsModel.finalizeDrag()
    }

    onWidthChanged: Qt.callLater(keepCurrentInView)
    onFittingCountChanged: Qt.callLater(keepCurrentInView)

    Connections {
        target: bar.tabsModel
        function onSelectNextTab() { bar.selectNeighbour(1) }
        function onSelectPreviousTab() { bar.selectNeighbour(-1) }
        function onActiveTabChanged() { Qt.callLater(bar.keepCurrentInView) }
    }

    Item {
        id: strip
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: bar.fittingCount * bar.tabWidth
        clip: true

        Row {
            height: parent.height
            Repeater {
                id: buttons
                model: bar.tabsModel
                delegate: CommunicationTabButton {
                    width: bar.tabWidth
                    height: strip.height
                    tabBar: bar
                    tabIndex: index
                    tabData: model.tabData ? model.tabData : null
                    itemType: model.itemType !== undefined ? model.itemType : TabbedCommunicationsModel.ErrorTab
                    uiData: model.commsSessionUiData ? model.commsSessionUiData : null
                    settingsTabData: model.settingsTabData ? model.settingsTabData : null
                }
            }
        }

        // Where the dragged tab would go.
        Rectangle {
            objectName: "tabDropMarker"
            visible: bar.dropSlot >= 0
            x: Math.max(0, bar.dropSlot * bar.tabWidth - width / 2)
            width: 2
            height: parent.height
            color: newZulkStyle.getColor("FocusRing")
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: newZulkStyle.getColor("Separators")
    }

    // The tabs the bar has no room for.
    Rectangle {
        id: overflowButton
        objectName: "tabOverflowButton"
        anchors.right: parent.right
        width: 36
        height: parent.height
        visible: bar.overflowing
        color: overflowMouse.containsMouse || overflowList.visible
               ? (newZulkStyle.getColor("ListHoverBackground")) : "transparent"
        Text {
            anchors.centerIn: parent
            font.pixelSize: 14
            color: newZulkStyle.getColor("PrimaryContentText")
            text: "+" + Math.max(0, bar.tabCount - bar.fittingCount)
        }
        MouseArea {
            id: overflowMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: overflowList.visible = !overflowList.visible
        }
        onVisibleChanged: if (!visible) overflowList.visible = false
    }

    Rectangle {
        id: overflowList
        objectName: "tabOverflowList"
        anchors.top: parent.bottom
        anchors.right: parent.right
        z: 1
        visible: false
        width: 240
        height: overflowColumn.height
        color: newZulkStyle.getColor("ContentBackground")
        border.width: 1
        border.color: newZulkStyle.getColor("Separators")

        Column {
            id: overflowColumn
            width: parent.width
            Repeater {
                model: bar.tabsModel
                delegate: Rectangle {
                    objectName: "tabOverflowRow"
                    readonly property bool hidden: index >= bar.fittingCount
                    visible: hidden
                    width: overflowColumn.width
                    height: hidden ? 32 : 0
                    color: rowMouse.containsMouse
                           ? (newZulkStyle.getColor("ListHoverBackground")) : "transparent"
                    Text {
                        anchors.fill: parent
                        leftPadding: 12
                        rightPadding: 12
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: newZulkStyle.getColor("PrimaryContentText")
                        text: model.tabData ? model.tabData.title : ""
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            overflowList.visible = false
                            bar.tabsModel.setCurrentTab(model.tabData, true)
                        }
                    }
                }
            }
        }
    }
}
