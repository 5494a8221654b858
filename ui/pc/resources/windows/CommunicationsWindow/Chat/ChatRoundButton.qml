import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// A round text button of the chat popups; its hover background fades in and out.
AbstractButton {
    id: button

    property int minimumWidth: 72
    property string colorName: "MainBackground"
    property string textColorName: "PrimaryContentText"
    property string disabledColorName: colorName
    property string disabledTextColorName: textColorName

    width: Math.max(label.implicitWidth + 48, minimumWidth)
    height: 32
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 16
        color: newZulkStyle.getColor(button.enabled ? button.colorName : button.disabledColorName)
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: newZulkStyle.getColor("HoverBackground")
            opacity: button.enabled && button.hovered ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: UxConstants.motionSmall
                }
            }
        }
    }
    contentItem: Text {
        id: label
        text: button.text
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: newZulkStyle.getColor(button.enabled ? button.textColorName : button.disabledTextColorName)
    }
}
