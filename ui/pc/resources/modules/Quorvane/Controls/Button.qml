import QtQuick 2.15

// An image button. The view shows the tooltip on request, so that one tooltip serves the window.
Item {
    id: button

    // The image shown; "active" draws it at full strength, as while pressed.
    property string image_base: ""
    property string description: ""
    property bool active: false
    readonly property bool hovered: mouseArea.containsMouse
    readonly property bool pressed: mouseArea.pressed

    signal clicked()
    signal showTooltip(Item item, string text)
    signal hideTooltip()

    implicitWidth: Math.max(24, icon.implicitWidth)
    implicitHeight: Math.max(24, icon.implicitHeight)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: description
    Accessible.onPressAction: if (button.enabled) button.clicked()

    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            button.clicked()
            event.accepted = true
        }
    }

    onEnabledChanged: if (!enabled) button.hideTooltip()
    onVisibleChanged: if (!visible) button.hideTooltip()

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: newZulkStyle.getColor("HoverBackground")
        visible: button.enabled && (button.hovered || button.activeFocus)
    }

    Image {
        id: icon
        anchors.centerIn: parent
        source: button.image_base
        opacity: !button.enabled ? 0.35 : (button.pressed || button.active ? 1.0 : (button.hovered ? 0.85 : 0.7))
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: {
            if (containsMouse && button.description !== "")
                button.showTooltip(button, button.description)
            else
                button.hideTooltip()
        }
        onClicked: {
            button.hideTooltip()
            button.clicked()
        }
    }
}
