import QtQuick 2.15
import QtQuick.Dialogs 1.3
import Quorvane 2.0
import "../../Notifications"

// A cloud conversation's popover: its actions, its picture and name, or its notifications,
// one page at a time. A press outside it or the window losing activation hide it, except
// while the picture dialog is open.
Item {
    id: popover
    objectName: "pluvoSpaceActionsPopover"

    // The notification choices the window names (getSpaceNotificationMethod).
    enum NotificationMethod { AllMessages, MentionsOnly, Off }

    readonly property QtObject pluvoConversation: rootWindow.conversation
    property bool showEditSpaceSettings: false
    property bool showNotificationSettings: false
    readonly property url pageUrl: showEditSpaceSettings
                                   ? "qrc:/windows/CommunicationsWindow/Pluvo/EditSpaceSettingsActionsPopover.qml"
                                   : showNotificationSettings
                                     ? "qrc:/windows/CommunicationsWindow/Pluvo/NotificationsActionPopup.qml"
                                     : "qrc:/windows/CommunicationsWindow/Pluvo/SpaceActionsPopover.qml"
    // The picture picker, given its name filters by the page that opens it; tests put a component of their own with the same members in its place.
    property Component avatarDialogComponent: Component {
        FileDialog {
            title: qsTr("Choose Space Image") + rootWindow.languageChangeProperty
            folder: shortcuts.home
            selectExisting: true
            selectMultiple: false
            selectFolder: false
        }
    }
    // The picker while it is open.
    property QtObject avatarDialog: null

    function hidePopover() {
        showEditSpaceSettings = false
        showNotificationSettings = false
        rootWindow.hide()
    }

    width: 320
    height: frame.implicitHeight

    Component.onCompleted: {
        showNotificationSettings = rootWindow.showNotificationSettings
        showPage()
        frame.open()
    }
    Connections {
        target: rootWindow
        function onOpened() {
            popover.showEditSpaceSettings = false
            popover.showNotificationSettings = rootWindow.showNotificationSettings
            frame.open()
        }
    }

    PopOverWindow {
        id: frame
        objectName: "spaceActionsFrame"
        width: popover.width
        height: implicitHeight
        showArrow: false
        closeOnOutsidePress: false
        closeDelay: 0
        color: newZulkStyle.getColor("ContentBackground")
        borderColor: newZulkStyle.getColor("UnselectedTabBackground")
        contentHeight: page.item ? page.item.implicitHeight : 0
        // Escape.
        onClosed: popover.hidePopover()

        Loader {
            id: page
            objectName: "spaceActionsPage"
            width: parent.width
            focus: true
        }
    }
    // Each page gets the popover before its bindings run.
    function showPage() {
        if (page.source.toString() !== pageUrl.toString())
            page.setSource(pageUrl, {"popover": popover})
    }
    onPageUrlChanged: showPage()

    OutsideItemPressArea {
        parent: rootWindow.contentItem
        anchors.fill: parent
        item: popover
        visible: popover.visible
        onPressOutsideItem: if (!rootWindow.changeAvatarFileDialogIsOpen) popover.hidePopover()
        onWindowDeactivated: if (!rootWindow.changeAvatarFileDialogIsOpen) popover.hidePopover()
    }
}
