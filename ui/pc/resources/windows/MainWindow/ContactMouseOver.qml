import QtQuick 2.15
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 252
    height: content.implicitHeight + 24
    color: newZulkStyle.getColor("ContentBackground")
    border.color: newZulkStyle.getColor("PrimaryContentText")
    border.width: 1

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string fontFamily: newZulkStyle.fontFamily
    readonly property bool hasPresenceHelper: typeof presenceHelper !== "undefined" && presenceHelper !== null

    // A newly shown contact gets its actions' current numbers and enabling.
    Connections {
        target: rootWindow
        function onContactChanged() {
            if (rootWindow.contact)
                rootWindow.syncActions()
        }
    }

    // The card stays while the pointer is over it.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: rootWindow.hideMouseOver()
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 6

        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                id: avatar
                objectName: "avatar"
                width: 48
                height: 48
                radius: 24
                clip: true
                color: newZulkStyle.getColor("PrimarySeparator")

                Text {
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    text: rootWindow.displayName.length > 0 ? rootWindow.displayName.charAt(0).toUpperCase() : ""
                    font.pixelSize: 20
                    font.family: root.fontFamily
                    color: root.textColor
                }

                Image {
                    id: picture
                    objectName: "avatarPicture"
                    anchors.fill: parent
                    source: rootWindow.avatarSource
                    sourceSize.width: 48
                    sourceSize.height: 48
                    fillMode: Image.PreserveAspectCrop
                    visible: status === Image.Ready
                }
            }

            Column {
                width: parent.width - avatar.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Text {
                    objectName: "displayName"
                    width: parent.width
                    text: rootWindow.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.family: root.fontFamily
                    color: root.textColor
                }

                Text {
                    objectName: "secondaryLabel"
                    width: parent.width
                    visible: text.length > 0
                    text: rootWindow.isMyRoom ? qsTr("My room")
                          : rootWindow.conversation && rootWindow.isPluvoSpace ? qsTr("Space") : ""
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.family: root.fontFamily
                    color: root.textColor
                }

                Text {
                    objectName: "presenceText"
                    width: parent.width
                    visible: text.length > 0
                    text: root.hasPresenceHelper && rootWindow.presenceState >= 0
                          ? presenceHelper.availabilityText(rootWindow.presenceState) : ""
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.family: root.fontFamily
                    color: root.textColor
                }

                Text {
                    objectName: "archivedIndicator"
                    visible: rootWindow.isArchivedConversation
                    text: qsTr("Archived")
                    font.pixelSize: 11
                    font.italic: true
                    font.family: root.fontFamily
                    color: root.textColor
                }
            }
        }

        // Ctrl held when the card opened: the longer presence texts.
        Column {
            objectName: "extendedPresence"
            width: parent.width
            visible: rootWindow.isExtended && rootWindow.presenceState >= 0 && root.hasPresenceHelper
            spacing: 2

            Text {
                objectName: "extendedAvailability"
                width: parent.width
                text: parent.visible ? presenceHelper.availabilityText(rootWindow.presenceState, true) : ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.family: root.fontFamily
                color: root.textColor
            }

            Text {
                objectName: "customState"
                width: parent.width
                visible: text.length > 0
                text: parent.visible ? presenceHelper.customStateToText(rootWindow.presenceState) : ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.family: root.fontFamily
                color: root.textColor
            }
        }

        // A remote message: shown as plain text so it carries no markup or links.
        Text {
            objectName: "chatMessage"
            width: parent.width
            visible: text.length > 0
            text: rootWindow.chatMessage
            textFormat: Text.PlainText
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 12
            font.family: root.fontFamily
            color: root.textColor
        }

        Text {
            objectName: "chatMessageTime"
            width: parent.width
            visible: rootWindow.chatMessage.length > 0 && text.length > 0
            text: rootWindow.chatMessageTimestamp
            elide: Text.ElideRight
            font.pixelSize: 11
            font.family: root.fontFamily
            color: root.textColor
        }

        Row {
            objectName: "actionButtons"
            spacing: 8
            visible: !rootWindow.isMyRoom

            Repeater {
                id: actions
                objectName: "actionRepeater"
                model: rootWindow.actionsProvider
                delegate: Rectangle {
                    readonly property var action: model.action
                    readonly property int actionId: action ? action.actionId : Action.None
                    readonly property bool isDefault: actionId === rootWindow.defaultCallActionId

                    objectName: "actionButton" + actionId
                    width: 36
                    height: 36
                    radius: 18
                    color: newZulkStyle.getColor(isDefault ? "PrimaryButton" : "PrimarySeparator")

                    Accessible.role: Accessible.Button
                    Accessible.name: glyph.text

                    Text {
                        id: glyph
                        anchors.centerIn: parent
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        font.pixelSize: 10
                        font.family: root.fontFamily
                        color: newZulkStyle.getColor("PrimaryButtonReverse")
                        text: actionId === Action.Chat ? qsTr("Chat")
                              : actionId === Action.AudioCall ? qsTr("Call")
                              : actionId === Action.QorxCall ? qsTr("Other device")
                              : actionId === Action.VideoCall ? qsTr("Video")
                              : actionId === Action.JoinRoom ? qsTr("Room")
                              : actionId === Action.ViewProfile ? qsTr("Profile") : ""
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (action) action.trigger()
                    }
                }
            }
        }
    }
}
