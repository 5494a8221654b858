import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0

// The tabs of the result pages, one segment per page; shown only with results and more than
// one page.
Item {
    id: tabs

    property QtObject searchManager: null
    readonly property var pagesModel: searchManager ? searchManager.pagesModel : null
    readonly property bool showingResults: searchManager !== null && searchManager.showingResults === true
    readonly property int pageCount: repeater.count
    readonly property real buttonWidth: pageCount > 0 ? (segments.width - 2) / pageCount : 0
    // Icons with more than two pages, or when a label would not fit its button.
    readonly property bool iconMode: pageCount > 2 || labelsTooWide
    property bool labelsTooWide: false
    // The image base of the current page, which names its type.
    readonly property string currentImageBase: {
        const button = repeater.count > 0 && searchManager ? repeater.itemAt(searchManager.pageIndex) : null
        return button ? button.imageBase : ""
    }

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function selectPage(row) {
        if (searchManager)
            searchManager.pageIndex = row
    }
    function measureLabels() {
        const font = Qt.font({ family: newZulkStyle.fontFamily, pixelSize: 12 })
        let tooWide = false
        for (let row = 0; row < Math.min(3, repeater.count); ++row) {
            const button = repeater.itemAt(row)
            if (button && QmlHelper.calcTextWidth(button.label, font) > buttonWidth - 16)
                tooWide = true
        }
        labelsTooWide = tooWide
    }

    visible: showingResults && pageCount > 1
    height: visible ? 56 : 0
    onButtonWidthChanged: measureLabels()

    Rectangle {
        id: segments
        objectName: "searchTabSegments"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: 30
        radius: 4
        color: tabs.styleColor("MainBackground")
        border.color: tabs.styleColor("PrimarySeparator")

        Row {
            x: 1
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                id: repeater
                model: tabs.pagesModel
                onCountChanged: Qt.callLater(tabs.measureLabels)
                delegate: Rectangle {
                    id: button
                    objectName: "searchTab" + index
                    readonly property string imageBase: model.imageBase !== undefined ? model.imageBase : ""
                    readonly property string label: model.page ? model.page.tooltip + rootWindow.languageChangeProperty : ""
                    readonly property bool selected: tabs.searchManager !== null && tabs.searchManager.pageIndex === index
                    readonly property string imageState: selected ? "_active.png" : area.containsMouse ? "_hover.png" : "_normal.png"
                    width: tabs.buttonWidth
                    height: 28
                    radius: 3
                    color: selected ? tabs.styleColor("ContentBackground") : "transparent"
                    border.color: activeFocus ? tabs.styleColor("FocusRing") : "transparent"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: label
                    Accessible.onPressAction: tabs.selectPage(index)
                    onLabelChanged: Qt.callLater(tabs.measureLabels)
                    Keys.onPressed: {
                        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            tabs.selectPage(index)
                            event.accepted = true
                        }
                    }

                    Text {
                        objectName: "searchTabLabel"
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        visible: !tabs.iconMode
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.family: newZulkStyle.fontFamily
                        font.pixelSize: 12
                        font.bold: button.selected
                        color: tabs.styleColor(button.selected ? "PrimaryText" : "SecondaryText")
                        text: button.label
                    }
                    Item {
                        objectName: "searchTabIcon"
                        anchors.centerIn: parent
                        width: 50
                        height: 28
                        visible: tabs.iconMode
                        Image {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            sourceSize: Qt.size(20, 20)
                            source: tabs.iconMode && brandedImgs && button.imageBase !== ""
                                    ? brandedImgs.pathPrefix() + button.imageBase + button.imageState : ""
                        }
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: tabs.selectPage(index)
                    }
                    QQC2.ToolTip.visible: tabs.iconMode && area.containsMouse && button.label !== ""
                    QQC2.ToolTip.text: button.label
                    QQC2.ToolTip.delay: 500
                }
            }
        }
    }
}
