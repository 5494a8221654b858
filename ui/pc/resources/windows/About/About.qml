import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

Rectangle {
    id: root
    width: 400
    height: 500
    color: newZulkStyle.getColor("LoginBackground")

    readonly property string fontFamily: newZulkStyle.fontFamily
    property int currentTab: 1
    readonly property var pages: ["qrc:/windows/About/Info.qml", "qrc:/windows/About/EulaPage.qml",
                                  "qrc:/windows/About/LegalNoticesContent.qml"]

    // The cell colour laid faintly over the background, for the tabs not shown.
    readonly property color cellColor: newZulkStyle.getColor("LoginCellBackground")
    readonly property color faintCell: Qt.rgba(cellColor.r, cellColor.g, cellColor.b, 0.1)


    Item {
        id: tabStrip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 50

        Rectangle {
            id: tabBar
            anchors.centerIn: parent
            width: 374
            height: 30
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: newZulkStyle.getColor("PrimaryButton")
            clip: true

            Row {
                anchors.fill: parent
                Repeater {
                    model: [qsTr("Info") + languageChangeProperty, qsTr("License") + languageChangeProperty,
                            qsTr("Legal Notices") + languageChangeProperty]
                    delegate: Rectangle {
                        id: tabButton
                        objectName: "tab" + (index + 1)
                        readonly property bool active: root.currentTab === index + 1
                        width: tabBar.width / 3
                        height: tabBar.height
                        color: active ? newZulkStyle.getColor("PrimaryButtonReverse")
                                      : Qt.tint(newZulkStyle.getColor("LoginBackground"), root.faintCell)
                        activeFocusOnTab: true
                        Accessible.role: Accessible.PageTab
                        Accessible.name: active && activeFocus && index === 0 && pageLoader.item
                                         ? [label.text].concat(pageLoader.item.accessibleParts).join(", ")
                                         : label.text

                        Text {
                            id: label
                            anchors.fill: parent
                            anchors.margins: 2
                            text: modelData
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: root.fontFamily
                            color: tabButton.active ? newZulkStyle.getColor("PrimaryButton")
                                                    : newZulkStyle.getColor("SecondaryLoginText")
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: root.currentTab = index + 1
                            onEntered: if (label.truncated) toolTip.showToolTip(label.text)
                            onExited: toolTip.hideToolTip()
                        }
                        Keys.onSpacePressed: root.currentTab = index + 1
                    }
                }
            }
        }
    }

    Flickable {
        id: pageArea
        objectName: "pageArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabStrip.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        clip: true
        contentWidth: width
        contentHeight: pageLoader.item ? pageLoader.item.height : 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: pageLoader
            objectName: "pageLoader"
            width: pageArea.width
            source: root.pages[root.currentTab - 1]
            onSourceChanged: pageArea.contentY = 0
        }

        Connections {
            target: pageLoader.item
            ignoreUnknownSignals: true
            function onShowTooltip(text) { toolTip.showToolTip(text) }
            function onHideTooltip() { toolTip.hideToolTip() }
        }
    }

    ToolTip {
        id: toolTip
        objectName: "toolTip"
    }
}
