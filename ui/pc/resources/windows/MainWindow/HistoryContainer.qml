import QtQuick 2.15
import Quorvane 2.0
import "History"

// The call history: the Recents and Voicemail tabs with their badges over the entries of the
// filter the window applies.
FocusScope {
    id: history

    readonly property alias list: entries.list
    readonly property alias entries: entries
    readonly property alias tabCount: tabs.count

    signal dialpadRequested()
    signal showTooltip(Item item, string text)
    signal hideTooltip()

    function styleColor(name) { return newZulkStyle.getColor(name) }
    // Black or white, whichever reads better on the colour.
    function textOn(background) {
        const c = Qt.darker(background, 1.0)
        const lin = function(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        const luminance = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
        return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? "black" : "white"
    }
    function badgeCount(filterType) {
        if (!badgeHandler)
            return 0
        if (filterType === TimelineEntry.Call)
            return badgeHandler.missedCallCount
        return filterType === TimelineEntry.VoiceMail ? badgeHandler.voicemailCount : 0
    }

    Row {
        id: tabRow
        objectName: "timelineTabs"
        x: 12
        height: visible ? 40 : 0
        spacing: 8
        // One tab alone would offer no choice.
        visible: tabs.count > 1

        Repeater {
            id: tabs
            model: rootWindow.timelinetabsSorted
            delegate: Item {
                id: tab
                readonly property bool current: rootWindow.timelinefilterflag === model.filterType
                readonly property int count: history.badgeCount(model.filterType)
                readonly property string tip: rootWindow.timelinetabsModel
                                              ? rootWindow.timelinetabsModel.getToolTip(index) : ""

                objectName: "timelineTab" + index
                width: 48
                height: 40
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.count > 0 ? qsTr("%1, %2 new").arg(tab.tip).arg(tab.count) : tab.tip
                Accessible.onPressAction: rootWindow.setFilterForTimelineTab(index)
                Keys.onPressed: {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        rootWindow.setFilterForTimelineTab(index)
                        event.accepted = true
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    color: history.styleColor("HoverBackground")
                    opacity: tabArea.containsMouse ? 0.06 : 0
                }
                Image {
                    objectName: "tabIcon"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    sourceSize: Qt.size(20, 20)
                    source: model.display ? model.display + (tab.current ? "_active.png" : "_normal.png") : ""
                }
                Rectangle {
                    objectName: "currentTabMark"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 3
                    color: history.styleColor("SelectedIcon")
                    visible: tab.current
                }
                Rectangle {
                    objectName: "focusRing"
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 2
                    border.color: history.styleColor("FocusRing")
                    visible: tab.activeFocus
                }
                Rectangle {
                    id: badge
                    objectName: "tabBadge"
                    x: parent.width - width - 2
                    y: 2
                    height: 16
                    width: Math.max(height, badgeText.implicitWidth + 8)
                    radius: height / 2
                    color: history.styleColor("BadgeBackground")
                    visible: tab.count > 0
                    Text {
                        id: badgeText
                        objectName: "tabBadgeText"
                        anchors.centerIn: parent
                        font.family: newZulkStyle.fontFamily
                        font.pixelSize: 10
                        font.bold: true
                        color: history.textOn(badge.color)
                        text: tab.count > 99 ? "99+" : String(tab.count)
                    }
                }
                MouseArea {
                    id: tabArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onContainsMouseChanged: {
                        if (containsMouse && tab.tip !== "")
                            history.showTooltip(tab, tab.tip)
                        else
                            history.hideTooltip()
                    }
                    onClicked: {
                        history.hideTooltip()
                        rootWindow.setFilterForTimelineTab(index)
                    }
                }
            }
        }
    }

    HistoryList {
        id: entries
        objectName: "historyList"
        anchors.top: tabRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
        listModel: proxyTimelineModel
        selectionHandler: timelineSelectionHandler
        onFullScreenRequested: {
            fullScreenLoader.active = true
            fullScreenLoader.item.entry = entry
            fullScreenLoader.item.enterFullScreen(wasPlaying)
        }
    }

    // Continues a video voicemail in a window of its own, made when first asked for: the
    // main window's first frame does not wait for it.
    Loader {
        id: fullScreenLoader
        active: false
        sourceComponent: FullScreenVideo {
            objectName: "voicemailFullScreen"
            onExitFullScreen: function(continuePlayback, mediaAtEnd) {
                if (continuePlayback && entry)
                    entry.playMedia()
            }
        }
    }
}
