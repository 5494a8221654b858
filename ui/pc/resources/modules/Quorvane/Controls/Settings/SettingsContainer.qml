import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0

// The preferences: a page drop-down (a title in the settings tab) above the active page's
// sections.
Rectangle {
    id: container

    // A Utils::Settings::SettingsModel.
    property QtObject model: null
    property bool inContentBackground: true
    property bool secondPanelView: false
    property int shadowTopMargin: 0
    property int shadowBottomMargin: 0
    property Item firstFocusedWidget: pageSelector

    // Tells every delegate which colour set to use.
    readonly property bool _inContentBackground: inContentBackground
    readonly property QtObject activePage: model ? model.activePage : null

    signal showTooltip(string text)
    signal hideTooltip()

    function closePageSelector() { pageSelector.close() }

    function colorOf(contentName, mainName) {
        return newZulkStyle.getColor(inContentBackground ? contentName : mainName)
    }

    // Keeps a row's control in view with some room above and below it.
    function showControl(sceneY, controlHeight) {
        var y = content.contentItem.mapFromItem(null, 0, sceneY).y
        if (y - 20 < content.contentY)
            content.contentY = Math.max(y - 20, 0)
        else if (y + controlHeight + 50 > content.contentY + content.height)
            content.contentY = Math.min(y + controlHeight + 50 - content.height,
                                        Math.max(content.contentHeight - content.height, 0))
    }

    // Brings an activated section to the top of the view, as far as the content allows.
    function showSection(section) {
        if (content.contentHeight <= content.height)
            return
        var top = section.y
        if (top + section.height < content.contentHeight)
            content.contentY = top - sections.spacing / 2
        if (content.contentHeight - top < content.height)
            content.contentY = content.contentHeight - content.height
    }

    implicitWidth: 560
    implicitHeight: 420
    color: colorOf("ContentBackground", "MainBackground")

    // A reopened view returns to the page shown last; providers learn when no view shows them.
    Component.onCompleted: {
        if (model)
            model.activatePage(activePage ? activePage.type : SettingsPageType.General)
    }
    Component.onDestruction: {
        if (model)
            model.activatePage(SettingsPageType.Invalid)
    }

    // The settings tab tells the log how the pointer moves over it; as the rows' parent this
    // area is entered along with them and leaves them their own hover.
    MouseArea {
        id: panelArea
        anchors.fill: parent
        hoverEnabled: container.secondPanelView
        acceptedButtons: Qt.NoButton
        onEntered: console.log("SettingsContainer second panel entered")
        onExited: console.log("SettingsContainer second panel exited")

        NavSelector {
            id: pageSelector
            objectName: "pageSelector"
            visible: !container.secondPanelView
            width: container.width
            height: visible ? 56 : 0
            focus: visible
            z: 2
            menuModel: container.model
            activeType: container.activePage ? container.activePage.type : -1
            titleString: container.activePage ? container.activePage.title : ""
            stepWhileClosed: false
            delegateHeight: 28
            buttonHeight: 36
            radius: 4
            buttonSideMargin: 14
            buttonTopMargin: 12
            textSideMargin: 16
            textSize: 14
            iconSource: brandedImgs ? brandedImgs.pathPrefix() + "components/arrows/dropdown_arrow"
                                      + (expanded || container.inContentBackground ? "_active" : "_normal") + ".png" : ""
            iconSize: 12
            iconRightMargin: 18
            reversibleIcon: true
            popoverTopMargin: 8
            buttonColor: container.colorOf("ContentBackground", "MainBackground")
            listColor: buttonColor
            borderColor: container.colorOf("Separators", "PrimarySeparator")
            textColor: container.colorOf("PrimaryContentText", "PrimaryText")
            delegateSource: PageSelectorDelegate { inDropDown: true }
            onActivated: {
                content.contentY = 0
                container.model.activatePage(type)
            }
        }

        // In the settings tab a title stands for the drop-down.
        TextLabel {
            id: titleLine
            objectName: "secondPanelTitle"
            visible: container.secondPanelView
            x: 16
            width: container.width - 32
            height: visible ? 28 : 0
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 16
            color: newZulkStyle.getColor("PrimaryContentText")
            text: container.activePage ? container.activePage.title : ""
        }

        QQC2.ScrollView {
            id: scrollView
            objectName: "settingsPageView"
            anchors.top: container.secondPanelView ? titleLine.bottom : pageSelector.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: container.secondPanelView ? 16 : 0
            clip: true
            contentWidth: availableWidth
            QQC2.ScrollBar.horizontal.policy: QQC2.ScrollBar.AlwaysOff

            Flickable {
                id: content
                objectName: "settingsContent"
                contentWidth: width
                contentHeight: sections.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: sections
                    objectName: "settingsPage_" + (container.activePage ? container.activePage.type : -1)
                    width: content.width

                    Repeater {
                        model: container.activePage ? container.activePage.sections : null
                        delegate: SectionDelegate {
                            id: sectionView
                            width: sections.width
                            onActivated: container.showSection(sectionView)
                            onControlFocused: container.showControl(controlY, controlHeight)
                            onShowTooltip: container.showTooltip(text)
                            onHideTooltip: container.hideTooltip()
                        }
                    }
                }
            }
        }

        // Dims the page while the drop-down is open.
        Rectangle {
            objectName: "pageSelectorShadow"
            anchors.fill: parent
            anchors.topMargin: container.shadowTopMargin
            anchors.bottomMargin: container.shadowBottomMargin
            z: 1
            color: newZulkStyle.getColor("HoverBackground")
            opacity: pageSelector.expanded ? 0.5 : 0.0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }

        // Wheel turns over the tab are logged and go on to the content.
        MouseArea {
            anchors.fill: parent
            enabled: container.secondPanelView
            visible: enabled
            z: 3
            acceptedButtons: Qt.NoButton
            onWheel: {
                console.log("SettingsContainer second panel wheel event")
                wheel.accepted = false
            }
        }
    }
}
