import QtQuick 2.15

// A flat button that shows a text; the background follows the pointer.
Rectangle {
    id: button

    property string label: ""
    property color textColor: newZulkStyle.getColor("PrimaryButtonReverse")
    property color hoverColor: newZulkStyle.getColor("HoverBackground")
    property bool useHoverBackgroundAnimation: true
    readonly property bool hovered: mouseArea.containsMouse
    readonly property bool pressed: mouseArea.pressed

    signal clicked()

    implicitWidth: caption.implicitWidth + 24
    implicitHeight: 32
    radius: 2
    color: newZulkStyle.getColor("PrimaryButton")
    opacity: enabled ? 1.0 : 0.5
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (button.enabled) button.clicked()

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            button.clicked()
            event.accepted = true
        }
    }

    Rectangle {
        id: hoverLayer
        anchors.fill: parent
        radius: parent.radius
        color: button.hoverColor
        opacity: button.enabled && (button.hovered || button.activeFocus) ? (button.pressed ? 1.0 : 0.6) : 0.0
        Behavior on opacity {
            enabled: button.useHoverBackgroundAnimation
            NumberAnimation { duration: 150 }
        }
    }

    // Keyboard focus shows as a ring around the button.
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -3
        radius: parent.radius + 3
        color: "transparent"
        border.width: 2
        border.color: newZulkStyle.getColor("FocusRing")
        visible: button.activeFocus
    }

    TextLabel {
        id: caption
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 8)
        horizontalAlignment: Text.AlignHCenter
        text: button.label
        color: button.textColor
        font.bold: true
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
