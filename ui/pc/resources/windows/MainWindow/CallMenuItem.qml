import QtQuick 2.15

// One row of the call menu: icon, text and, for a row with a sub-menu, an arrow. The keys
// move through the rows; the menu decides where.
FocusScope {
    id: item

    property string text: ""
    property url iconSource: ""
    property bool hasSubMenu: false

    signal clicked()
    signal moveNext()
    signal movePrevious()
    // Left in a row: back to where the row came from.
    signal leave()

    implicitWidth: 182
    implicitHeight: 40
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.MenuItem
    Accessible.name: text

    function click() {
        if (enabled)
            clicked()
    }

    Keys.onReturnPressed: click()
    Keys.onEnterPressed: click()
    Keys.onSpacePressed: click()
    Keys.onDownPressed: moveNext()
    Keys.onUpPressed: movePrevious()
    Keys.onRightPressed: {
        if (hasSubMenu)
            click()
        else
            moveNext()
    }
    Keys.onLeftPressed: leave()

    Rectangle {
        anchors.fill: parent
        color: newZulkStyle.getColor("HoverBackground")
        opacity: mouse.containsMouse || item.activeFocus ? 0.08 : 0
    }

    Image {
        id: icon
        objectName: "callMenuItemIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        source: item.iconSource
    }

    Text {
        objectName: "callMenuItemText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: arrow.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: item.text
    }

    Text {
        id: arrow
        objectName: "callMenuItemArrow"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: item.hasSubMenu ? implicitWidth : 0
        visible: item.hasSubMenu
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: "\u203A"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: item.click()
    }
}
