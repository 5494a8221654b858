import QtQuick 2.15
import QtQuick.Window 2.15
import Quorvane 2.0

// A pop-over frame whose arrow points down at its anchor. Escape closes it at once; a press
// outside it or the window losing focus close it only once closeDelay has passed since it
// opened, so that the gesture that opened it does not close it again. A press on anchorItem
// (the control that usually toggles the pop-over) is left to that control.
FocusScope {
    id: popOver

    // Horizontal place of the arrow's tip, from the frame's left edge.
    property real anchorOffset: width / 2
    property Item anchorItem: null
    property int closeDelay: 200
    property real contentHeight: 0
    property int padding: 1
    property color color: newZulkStyle.getColor("ContentBackground")
    property color borderColor: newZulkStyle.getColor("Separators")
    // Without the arrow the frame fills the pop-over.
    property bool showArrow: true
    // Off for a pop-over that decides itself when an outside press closes it.
    property bool closeOnOutsidePress: true
    default property alias contentData: contentArea.data

    readonly property bool opened: visible
    readonly property bool armed: opened && !armTimer.running
    readonly property int arrowSize: showArrow ? 7 : 0
    // The item that had the focus when the pop-over opened; it gets it back on closing.
    property Item focusBefore: null

    signal closed()

    function open() {
        if (opened)
            return
        focusBefore = Window.activeFocusItem
        visible = true
        armTimer.restart()
        forceActiveFocus()
    }
    function close() {
        if (!opened)
            return
        armTimer.stop()
        var hadFocus = activeFocus
        focus = false
        visible = false
        if (hadFocus && focusBefore && focusBefore !== Window.contentItem && focusBefore.visible)
            focusBefore.forceActiveFocus()
        focusBefore = null
        closed()
    }
    function toggle() {
        if (opened)
            close()
        else
            open()
    }

    visible: false
    implicitHeight: contentHeight + 2 * padding + arrowSize

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape)
            close()
        // Arrow keys stay with the pop-over, also at the ends of its content.
        event.accepted = event.key === Qt.Key_Escape || event.key === Qt.Key_Up || event.key === Qt.Key_Down
    }

    Timer {
        id: armTimer
        interval: popOver.closeDelay
    }

    // The window's content, which the outside-press overlay covers while the pop-over is open.
    readonly property Item windowContent: Window.contentItem

    OutsideItemPressArea {
        parent: popOver.windowContent ? popOver.windowContent : popOver
        anchors.fill: parent
        item: popOver
        visible: popOver.opened && popOver.closeOnOutsidePress
        onPressOutsideItem: {
            // The press is delivered after this; a press on the anchor ends in its own click.
            if (popOver.armed)
                Qt.callLater(function() {
                    if (!popOver.anchorItem || popOver.anchorItem.pressed !== true)
                        popOver.close()
                })
        }
        onWindowDeactivated: if (popOver.armed && popOver.closeOnOutsidePress) popOver.close()
    }

    // Presses on the frame stay with the pop-over.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.bottomMargin: popOver.arrowSize
        color: popOver.color
        border.width: 1
        border.color: popOver.borderColor

        Item {
            id: contentArea
            anchors.fill: parent
            anchors.margins: popOver.padding
        }
    }

    // Drawn over the frame so that it covers the frame's border where they meet.
    Item {
        id: arrow
        visible: popOver.showArrow
        width: popOver.arrowSize * 2 + 2
        height: popOver.arrowSize + 1
        x: Math.max(0, Math.min(popOver.width - width, popOver.anchorOffset - width / 2))
        y: popOver.height - height
        clip: true
        Rectangle {
            width: popOver.arrowSize * Math.SQRT2
            height: width
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            rotation: 45
            color: popOver.color
            border.width: 1
            border.color: popOver.borderColor
        }
    }
}
