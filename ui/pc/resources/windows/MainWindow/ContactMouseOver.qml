import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 252
    height: content.implicitHeight + 24
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"
    border.color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
    border.width: 1

    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
    readonly property string fontFamily: newZulkStyle ? newZulkStyle.fontFamily : ""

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

        Text {
            objectName: "displayName"
            width: parent.width
            text: rootWindow.displayName
            elide: Text.ElideRight
            font.pixelSize: 14
            font.family: root.fontFamily
            color: root.textColor
        }

        Text {
            objectName: "presenceText"
            width: parent.width
            visible: text.length > 0
            text: presenceHelper && rootWindow.presenceState >= 0
                  ? presenceHelper.availabilityText(rootWindow.presenceState) : ""
            elide: Text.ElideRight
            font.pixelSize: 12
            font.family: root.fontFamily
            color: root.textColor
        }

        Text {
            objectName: "chatMessage"
            width: parent.width
            visible: text.length > 0
            text: rootWindow.chatMessage
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            font.family: root.fontFamily
            color: root.textColor
        }

        Button {
            objectName: "defaultCallButton"
            visible: rootWindow.defaultCallAction !== null
            text: visible ? QmlHelper.getTooltip(rootWindow.defaultCallActionId, rootWindow.actionsProvider) : ""
            onClicked: rootWindow.defaultCallAction.trigger()
        }
    }
}
