import QtQuick 2.12

// The action bar of a cloud message: flag, thread, edit and delete.
MouseArea {
    id: bar
    hoverEnabled: true
    height: 24
    width: buttonCount * 36 + buttonCount - 1

    property bool showThread: false
    property bool startThread: false
    property bool showDelete: false
    property bool flagSelected: false
    property bool showEdit: false
    property bool allowEdit: false

    readonly property int buttonCount: 1 + ((showThread || startThread) ? 1 : 0) + (showDelete ? 1 : 0)
                                       + (showEdit ? 1 : 0)

    signal showTooltip(string text)
    signal hideTooltip()
    signal flagMessage()
    signal showThreadView()
    signal createThread()
    signal editMessage()
    signal deleteMessage()

    function imageOf(base) {
        return brandedImgs ? brandedImgs.pathPrefix() + "windows/Chat/" + base + "_normal.png" : ""
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: newZulkStyle.getColor("ContentBackground")
        border.width: 1
        border.color: newZulkStyle.getColor("Separators")
    }

    component ActionButton: MouseArea {
        id: button
        property string imageBase
        property string tooltip
        // A disabled button still shows why it is disabled.
        property bool active: true
        width: 36
        height: bar.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: bar.showTooltip(tooltip)
        onExited: bar.hideTooltip()
        Accessible.role: Accessible.Button
        Accessible.name: tooltip
        Accessible.onPressAction: if (active) clickAction()
        onClicked: if (active) clickAction()
        signal clickAction()
        Image {
            anchors.centerIn: parent
            source: bar.imageOf(button.imageBase)
            opacity: button.active ? 1 : 0.4
        }
    }
    component Rule: Rectangle {
        width: 1
        height: bar.height
        color: newZulkStyle.getColor("Separators")
    }

    Row {
        ActionButton {
            objectName: "flagButton"
            imageBase: bar.flagSelected ? "flag_button_selected" : "flag_button"
            tooltip: (bar.flagSelected ? qsTr("Unflag") : qsTr("Flag for follow-up")) + rootWindow.languageChangeProperty
            onClickAction: bar.flagMessage()
        }
        Rule { visible: threadButton.visible }
        ActionButton {
            id: threadButton
            objectName: "threadButton"
            visible: bar.showThread || bar.startThread
            imageBase: bar.showThread ? "show_thread_button" : "reply_button"
            tooltip: (bar.startThread ? qsTr("Start a thread") : qsTr("Reply to this thread"))
                     + rootWindow.languageChangeProperty
            onClickAction: bar.startThread ? bar.createThread() : bar.showThreadView()
        }
        Rule { visible: editButton.visible }
        ActionButton {
            id: editButton
            objectName: "editButton"
            visible: bar.showEdit
            active: bar.allowEdit
            imageBase: "edit_button"
            tooltip: (bar.allowEdit ? qsTr("Edit message") : qsTr("This message can't be edited"))
                     + rootWindow.languageChangeProperty
            onClickAction: bar.editMessage()
        }
        Rule { visible: deleteButton.visible }
        ActionButton {
            id: deleteButton
            objectName: "deleteButton"
            visible: bar.showDelete
            imageBase: "delete_button"
            tooltip: qsTr("Delete message") + rootWindow.languageChangeProperty
            onClickAction: bar.deleteMessage()
        }
    }
}
