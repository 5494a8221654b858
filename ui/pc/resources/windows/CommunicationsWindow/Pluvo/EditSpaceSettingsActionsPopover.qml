import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The space's picture and name. A new picture waits for Save; removing the picture takes
// effect at once.
FocusScope {
    id: page
    objectName: "editSpaceSettings"

    property Item popover: null
    readonly property QtObject conversation: popover ? popover.pluvoConversation : null
    // The file the user chose, not yet saved.
    property url chosenAvatar: ""

    function chooseAvatar() {
        if (!popover || popover.avatarDialog)
            return
        rootWindow.changeAvatarFileDialogIsOpen = true
        var dialog = popover.avatarDialogComponent.createObject(page, {"nameFilters": ["*.png *.jpg *.jpeg"]})
        popover.avatarDialog = dialog
        var done = function() {
            rootWindow.changeAvatarFileDialogIsOpen = false
            if (popover)
                popover.avatarDialog = null
            dialog.destroy()
        }
        dialog.accepted.connect(function() {
            if (dialog.fileUrl.toString() !== "")
                page.chosenAvatar = dialog.fileUrl
            done()
        })
        dialog.rejected.connect(done)
        dialog.open()
    }
    function save() {
        conversation.title = nameInput.text
        if (chosenAvatar.toString() !== "")
            conversation.setAvatar(chosenAvatar)
        popover.hidePopover()
    }

    implicitHeight: heading.height + 8 + avatarColumn.height + 16 + nameField.height + 72

    Text {
        id: heading
        objectName: "editSpaceSettingsHeading"
        width: Math.round(page.width * 0.8)
        height: 28
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("Edit Space Settings") + rootWindow.languageChangeProperty
    }
    Column {
        id: avatarColumn
        y: heading.height + 8
        width: page.width
        spacing: 8
        Item {
            id: avatarBox
            objectName: "changeAvatar"
            width: 80
            height: 80
            anchors.horizontalCenter: parent.horizontalCenter
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Change") + rootWindow.languageChangeProperty
            Accessible.onPressAction: page.chooseAvatar()
            Keys.onReturnPressed: page.chooseAvatar()
            Keys.onSpacePressed: page.chooseAvatar()

            PluvoConversationAvatar {
                id: avatar
                objectName: "settingsAvatar"
                anchors.fill: parent
                conversation: page.conversation
                source: page.chosenAvatar
            }
            // The dark band over the lower 40 %.
            Item {
                id: band
                width: parent.width
                height: Math.round(parent.height * 0.4)
                anchors.bottom: parent.bottom
                clip: true
                Rectangle {
                    width: avatarBox.width
                    height: avatarBox.height
                    y: band.height - avatarBox.height
                    radius: width / 2
                    color: "black"
                    opacity: 0.6
                }
                Text {
                    objectName: "changeText"
                    width: Math.round(avatarBox.width * 2 / 3)
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -4
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.family: newZulkStyle.fontFamily
                    font.pixelSize: 12
                    color: newZulkStyle.getColor("PureWhite")
                    text: qsTr("Change") + rootWindow.languageChangeProperty
                }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                radius: width / 2
                color: "transparent"
                visible: avatarBox.activeFocus
                border.width: 2
                border.color: newZulkStyle.getColor("FocusRing")
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: page.chooseAvatar()
            }
        }
        Text {
            id: removeImage
            objectName: "removeSpaceImage"
            width: Math.round(page.width * 0.8)
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.conversation !== null && !page.conversation.isDefaultAvatar
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("SymbolicRed")
            text: qsTr("Remove space image") + rootWindow.languageChangeProperty
            activeFocusOnTab: visible
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: page.conversation.clearAvatar()
            Keys.onReturnPressed: page.conversation.clearAvatar()
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: page.conversation.clearAvatar()
            }
        }
    }
    Column {
        id: nameField
        x: 16
        y: avatarColumn.y + avatarColumn.height + 16
        width: page.width - 32
        spacing: 4
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            color: newZulkStyle.getColor("SecondaryContentText")
            text: qsTr("Space Name") + rootWindow.languageChangeProperty
        }
        QQC2.TextField {
            id: nameInput
            objectName: "spaceNameField"
            width: parent.width
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 14
            selectByMouse: true
            Accessible.name: qsTr("Space Name") + rootWindow.languageChangeProperty
            Component.onCompleted: text = page.conversation ? page.conversation.title : ""
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        spacing: 10
        PopoverTextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel") + rootWindow.languageChangeProperty
            onClicked: page.popover.hidePopover()
        }
        PopoverTextButton {
            objectName: "saveButton"
            text: qsTr("Save") + rootWindow.languageChangeProperty
            onClicked: page.save()
        }
    }
}
