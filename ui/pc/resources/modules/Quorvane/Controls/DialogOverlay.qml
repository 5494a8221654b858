import QtQuick 2.15

// Dims the window and holds a dialog box in its middle; presses beside the box are reported
// and go no further.
Rectangle {
    id: overlay

    default property alias content: box.data
    property alias dialogItem: box
    property int boxWidth: 240

    signal outsideClick()

    function open() {
        visible = true
        box.forceActiveFocus()
    }
    function close() { visible = false }

    anchors.fill: parent
    z: 1000
    visible: false
    color: "#80000000"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onPressed: {
            var inside = box.mapFromItem(this, mouse.x, mouse.y)
            if (!box.contains(Qt.point(inside.x, inside.y)))
                overlay.outsideClick()
        }
        onWheel: wheel.accepted = true
    }

    Rectangle {
        anchors.fill: box
        radius: 4
        color: newZulkStyle.getColor("ContentBackground")
    }

    FocusScope {
        id: box
        anchors.centerIn: parent
        width: overlay.boxWidth
        height: childrenRect.height
        Keys.onEscapePressed: overlay.outsideClick()
    }
}
