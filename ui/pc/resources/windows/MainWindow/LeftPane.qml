import QtQuick 2.15
import Quorvane 2.0
import "LeftPane"

// The view buttons down the left edge, in their configured order, under the user's own
// avatar. Each button shows its branded icon (filled while its view is active), its tooltip
// and, for the histories, the count of what is new there.
Rectangle {
    id: pane
    width: 68
    color: styleColor("PrimaryBackground")

    // The window's one tooltip.
    property QtObject toolTip: null
    readonly property QtObject badges: typeof badgeHandler !== "undefined" ? badgeHandler : null
    readonly property QtObject buttonsModel: rootWindow.leftpaneButtonsModel

    signal buttonClicked(int buttonType, int buttonIndex)
    signal popoverRequested()

    function styleColor(name) { return newZulkStyle.getColor(name) }
    // What the button's badge counts: missed calls and new voicemails on the call history,
    // new chats on the conversations.
    function badgeCount(buttonType) {
        if (!badges)
            return 0
        if (buttonType === LeftPaneButtonsModel.CallHistory)
            return badges.missedCallCount + badges.voicemailCount
        if (buttonType === LeftPaneButtonsModel.ChatHistory || buttonType === LeftPaneButtonsModel.PluvoHome)
            return badges.missedChatCount
        return 0
    }
    function badgeText(count) { return count > 99 ? "99+" : String(count) }
    readonly property QtObject menus: typeof menuHandler !== "undefined" ? menuHandler : null
    // A right click opens the button's own menu, where it has one.
    function showButtonMenu(buttonType) {
        if (!menus)
            return
        if (buttonType === LeftPaneButtonsModel.Contacts)
            menus.showContactsMenu()
        else if (buttonType === LeftPaneButtonsModel.CallHistory)
            menus.showCallHistoryMenu()
        else if (buttonType === LeftPaneButtonsModel.ChatHistory && !AppInfo.isPluvoVariant)
            menus.showChatHistoryMenu()
        else if (buttonType === LeftPaneButtonsModel.Rooms)
            menus.showMyRoomMenu(true)
    }

    ContactAvatar {
        id: avatar
        objectName: "ownAvatarButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 22
        width: 40
        height: 40
        contact: rootWindow.ownContact
        ringColor: pane.color
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("My availability")
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: {
                if (mouse.button !== Qt.RightButton)
                    pane.popoverRequested()
                else if (pane.menus && rootWindow.xmppConnected)
                    pane.menus.showOwnContactMenu(false)
            }
        }
    }

    ListView {
        id: buttons
        objectName: "leftPaneButtons"
        anchors.top: avatar.bottom
        anchors.topMargin: 12
        anchors.bottom: settingsButton.top
        width: parent.width
        interactive: false
        model: rootWindow.leftpaneButtonsSorted
        delegate: Item {
            id: button
            objectName: "leftPaneButton"
            width: pane.width
            height: 48
            readonly property int buttonType: model.buttonType
            readonly property string iconBase: model.display !== undefined ? String(model.display) : ""
            readonly property string toolTipText: model.toolTip !== undefined && model.toolTip !== null
                                                  ? String(model.toolTip) : ""
            readonly property bool active: pane.buttonsModel !== null
                                           && pane.buttonsModel.activeView === model.buttonType
                                           && (model.buttonType !== LeftPaneButtonsModel.Web
                                               || pane.buttonsModel.activeWebButtonIndex === model.buttonIndex)
            readonly property int count: pane.badgeCount(model.buttonType)

            Accessible.role: Accessible.Button
            Accessible.name: toolTipText

            Rectangle {
                anchors.centerIn: parent
                width: 44
                height: 40
                radius: 6
                color: pane.styleColor("SelectedNavIconBackground")
                visible: button.active || area.containsMouse
                opacity: button.active ? 1 : 0.6
            }
            Image {
                id: icon
                objectName: "leftPaneIcon"
                anchors.centerIn: parent
                width: 24
                height: 24
                sourceSize.width: 24
                sourceSize.height: 24
                source: button.iconBase !== "" ? button.iconBase + (button.active ? "_filled" : "") + "_normal.png" : ""
            }
            Rectangle {
                objectName: "leftPaneBadge"
                visible: button.count > 0
                x: icon.x + icon.width - 8
                y: icon.y - 6
                height: 16
                width: Math.max(height, badgeLabel.implicitWidth + 8)
                radius: height / 2
                color: pane.styleColor("BadgeBackground")
                Text {
                    id: badgeLabel
                    objectName: "leftPaneBadgeText"
                    anchors.centerIn: parent
                    text: pane.badgeText(button.count)
                    font.pixelSize: 10
                    font.bold: true
                    // White on the badge red reads below 4.5:1.
                    color: pane.styleColor("Gray100")
                }
            }
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (mouse.button !== Qt.RightButton)
                        pane.buttonClicked(model.buttonType, model.buttonIndex)
                    else
                        pane.showButtonMenu(model.buttonType)
                }
                onContainsMouseChanged: {
                    if (!pane.toolTip)
                        return
                    if (containsMouse && button.toolTipText !== "")
                        pane.toolTip.showToolTip(button.toolTipText)
                    else
                        pane.toolTip.hideToolTip()
                }
            }
        }
    }

    // Above the personal room: the settings view, and the call-settings menu on a right click.
    SettingsButton {
        id: settingsButton
        anchors.bottom: myRoomButton.top
        width: pane.width
        height: 48
        toolTip: pane.toolTip
        active: pane.buttonsModel !== null && pane.buttonsModel.activeView === LeftPaneButtonsModel.Settings
        onClicked: pane.buttonClicked(LeftPaneButtonsModel.Settings, 0)
    }

    // The personal room: a click joins it, a right click opens its menu.
    Item {
        id: myRoomButton
        objectName: "myRoomButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: visible ? 8 : 0
        width: pane.width
        height: visible ? 48 : 0
        visible: rootWindow.hasMyRoom
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("My Room")

        Rectangle {
            anchors.centerIn: parent
            width: 44
            height: 40
            radius: 6
            color: pane.styleColor("SelectedNavIconBackground")
            visible: myRoomArea.containsMouse
            opacity: 0.6
        }
        Image {
            anchors.centerIn: parent
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: typeof brandedImgs !== "undefined" && brandedImgs
                    ? brandedImgs.pathPrefix() + "presence/avatar_room_regular.png" : ""
        }
        MouseArea {
            id: myRoomArea
            objectName: "myRoomArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: {
                if (mouse.button !== Qt.RightButton)
                    rootWindow.emitStartMyRoom()
                else if (pane.menus)
                    pane.menus.showMyRoomMenu(true)
            }
            onContainsMouseChanged: {
                if (!pane.toolTip)
                    return
                const text = containsMouse ? rootWindow.getMyRoomToolTip() : ""
                if (text !== "")
                    pane.toolTip.showToolTip(text)
                else
                    pane.toolTip.hideToolTip()
            }
        }
    }
}
