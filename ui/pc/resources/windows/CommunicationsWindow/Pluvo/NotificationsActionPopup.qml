import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The space's notifications: following the global setting (the switch) or a choice of its
// own (the buttons). The switch and the buttons are one exclusive group: the buttons exclude
// each other, and checking the switch or a button unchecks the other side.
FocusScope {
    id: page
    objectName: "notificationSettings"

    property Item popover: null
    readonly property QtObject conversation: popover ? popover.pluvoConversation : null
    readonly property string fontFamily: newZulkStyle.fontFamily
    readonly property string linkText: Qt.platform.os === "osx" ? qsTr("Preferences") : qsTr("Options")

    // The conversation's setting as it is.
    function followConversation() {
        if (!conversation)
            return
        if (conversation.isGlobalNotifications)
            globalSwitch.checked = true
        else if (conversation.isMessageNotifications)
            allMessages.checked = true
        else if (conversation.isMentionsNotifications)
            mentionsOnly.checked = true
        else
            notificationsOff.checked = true
    }
    function choose(button) {
        if (button === allMessages)
            conversation.setMessageNotifications()
        else if (button === mentionsOnly)
            conversation.setMentionsNotifications()
        else
            conversation.setNotificationsOff()
    }

    implicitHeight: closeButton.y + closeButton.height + 20
    Component.onCompleted: followConversation()

    Connections {
        target: page.conversation
        function onIsGlobalNotificationsChanged() {
            if (page.conversation.isGlobalNotifications)
                globalSwitch.checked = true
        }
        function onIsMessageNotificationsChanged() { page.followChoice() }
        function onIsMentionsNotificationsChanged() { page.followChoice() }
    }
    function uncheckButtons() {
        allMessages.checked = false
        mentionsOnly.checked = false
        notificationsOff.checked = false
    }
    function followChoice() {
        if (conversation.isMessageNotifications)
            allMessages.checked = true
        else if (conversation.isMentionsNotifications)
            mentionsOnly.checked = true
    }

    Text {
        id: heading
        objectName: "notificationSettingsHeading"
        width: Math.round(page.width * 0.8)
        height: 28
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: page.fontFamily
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("Notification Settings") + rootWindow.languageChangeProperty
    }
    Text {
        id: spaceLine
        objectName: "spaceNotificationsFor"
        x: 16
        y: heading.height + 12
        width: page.width - 32
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        font.family: page.fontFamily
        font.pixelSize: 14
        color: newZulkStyle.getColor("SecondaryContentText")
        text: qsTr("Space notifications for %1").arg(page.conversation ? page.conversation.title : "")
              + rootWindow.languageChangeProperty
    }
    Column {
        id: globalColumn
        x: 16
        y: spaceLine.y + spaceLine.height + 12
        width: page.width - 32 - globalSwitch.width - 8
        spacing: 12
        Text {
            objectName: "globalNotificationsValue"
            width: parent.width
            height: 18
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: page.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("PrimaryContentText")
            text: qsTr("Global Notifications: %1").arg(rootWindow.globalNotificationValue)
                  + rootWindow.languageChangeProperty
        }
        Text {
            id: followText
            objectName: "globalNotificationsHint"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            font.family: page.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("SecondaryContentText")
            text: qsTr("Enabling this will have this space follow the same notification settings set in %1.")
                  .arg("<a href='#' style='color:%1;text-decoration:none'>%2</a>"
                       .arg(newZulkStyle.getColor("PrimaryButton")).arg(page.linkText))
                  + rootWindow.languageChangeProperty
            onLinkActivated: rootWindow.openPreferences()
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: followText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
            }
        }
    }
    QQC2.Switch {
        id: globalSwitch
        objectName: "globalNotificationsSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: spaceLine.y + spaceLine.height + 14
        focusPolicy: Qt.ClickFocus
        Accessible.ignored: true
        onCheckedChanged: if (checked) page.uncheckButtons()
        onToggled: {
            if (checked)
                page.conversation.setGlobalNotifications()
            else
                page.conversation.setMessageNotifications()
        }
    }
    Rectangle {
        id: rule
        x: 16
        y: Math.max(globalColumn.y + globalColumn.height, globalSwitch.y + globalSwitch.height) + 12
        width: page.width - 32
        height: 1
        color: newZulkStyle.getColor("Separators")
    }
    Column {
        id: custom
        x: 16
        y: rule.y + rule.height + 12
        width: page.width - 32
        Text {
            width: parent.width
            elide: Text.ElideRight
            font.family: page.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("SecondaryContentText")
            text: qsTr("Custom Notifications") + rootWindow.languageChangeProperty
        }
        Item { width: 1; height: 12 }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            font.family: page.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("PrimaryContentText")
            text: qsTr("This allows you to choose specific notifications for this space") + rootWindow.languageChangeProperty
        }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            spacing: 10
            QQC2.RadioButton {
                id: allMessages
                objectName: "allMessagesButton"
                width: parent.width
                focusPolicy: Qt.StrongFocus
                font.family: page.fontFamily
                font.pixelSize: 12
                text: rootWindow.getSpaceNotificationMethod(PluvoSpaceActionsPopover.AllMessages)
                      + rootWindow.languageChangeProperty
                onClicked: page.choose(allMessages)
                onCheckedChanged: if (checked) globalSwitch.checked = false
                Keys.onReturnPressed: if (!checked) { checked = true; page.choose(allMessages) }
                Keys.onEnterPressed: if (!checked) { checked = true; page.choose(allMessages) }
            }
            QQC2.RadioButton {
                id: mentionsOnly
                objectName: "mentionsOnlyButton"
                width: parent.width
                focusPolicy: Qt.StrongFocus
                font.family: page.fontFamily
                font.pixelSize: 12
                text: rootWindow.getSpaceNotificationMethod(PluvoSpaceActionsPopover.MentionsOnly)
                      + rootWindow.languageChangeProperty
                onClicked: page.choose(mentionsOnly)
                onCheckedChanged: if (checked) globalSwitch.checked = false
                Keys.onReturnPressed: if (!checked) { checked = true; page.choose(mentionsOnly) }
                Keys.onEnterPressed: if (!checked) { checked = true; page.choose(mentionsOnly) }
            }
            QQC2.RadioButton {
                id: notificationsOff
                objectName: "notificationsOffButton"
                width: parent.width
                focusPolicy: Qt.StrongFocus
                font.family: page.fontFamily
                font.pixelSize: 12
                text: rootWindow.getSpaceNotificationMethod(PluvoSpaceActionsPopover.Off)
                      + rootWindow.languageChangeProperty
                onClicked: page.choose(notificationsOff)
                onCheckedChanged: if (checked) globalSwitch.checked = false
                Keys.onReturnPressed: if (!checked) { checked = true; page.choose(notificationsOff) }
                Keys.onEnterPressed: if (!checked) { checked = true; page.choose(notificationsOff) }
            }
        }
    }
    PopoverTextButton {
        id: closeButton
        objectName: "closeButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: custom.y + custom.height + 20
        text: qsTr("Close") + rootWindow.languageChangeProperty
        onClicked: page.popover.hidePopover()
    }
}
