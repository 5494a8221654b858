import QtQuick 2.15

// The looks the shared controls take. Each style is loaded by a Loader that carries the
// styled control as "control"; make one ControlStyles per view so that the styles see the
// window's style object.
QtObject {
    id: styles


    // Sign-in drop-downs (user names, regions, modes).
    property Component loginWindowComboBoxStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: newZulkStyle.getColor("LoginCellBackground")
            border.width: 1
            border.color: control && control.activeFocus ? newZulkStyle.getColor("LoginTextSelected")
                                                         : newZulkStyle.getColor("LoginCheckBox")
        }
    }

    // The password field: as the other sign-in fields, marked while a long-lived token stands in.
    property Component loginPasswordStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: newZulkStyle.getColor("LoginCellBackground")
            border.width: control && control.activeFocus ? 2 : 1
            border.color: control && control.activeFocus ? newZulkStyle.getColor("LoginTextSelected")
                                                         : newZulkStyle.getColor("LoginCheckBox")
            opacity: control && !control.enabled ? 0.5 : 1.0
        }
    }

    property Component loginWindowTextFieldStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: newZulkStyle.getColor("LoginCellBackground")
            border.width: 1
            border.color: control && control.activeFocus ? newZulkStyle.getColor("LoginTextSelected")
                                                         : newZulkStyle.getColor("LoginCheckBox")
            opacity: control && !control.enabled ? 0.5 : 1.0
        }
    }

    // The box of a check box.
    property Component checkBoxStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 16
            implicitHeight: 16
            radius: 2
            color: control && control.checked ? newZulkStyle.getColor("LoginTextSelected") : "transparent"
            border.width: 1
            border.color: newZulkStyle.getColor("LoginCheckBox")
            opacity: control && !control.enabled ? 0.5 : 1.0

            // A tick, not a square: a filled box with a dot reads as a radio button.
            Canvas {
                id: tick
                objectName: "tick"
                anchors.fill: parent
                visible: parent.control ? parent.control.checked : false
                property color ink: newZulkStyle.getColor("PrimaryButtonReverse")
                onInkChanged: requestPaint()
                onPaint: {
                    var ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = ink
                    ctx.lineWidth = 2
                    ctx.beginPath()
                    ctx.moveTo(width * 0.22, height * 0.5)
                    ctx.lineTo(width * 0.42, height * 0.7)
                    ctx.lineTo(width * 0.78, height * 0.3)
                    ctx.stroke()
                }
            }
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: newZulkStyle.getColor("FocusRing")
                visible: parent.control ? parent.control.visualFocus : false
            }
        }
    }

    // The handle of a scroll bar.
    property Component scrollViewStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: newZulkStyle.getColor("ScrollBar")
            opacity: control && (control.active || control.pressed) ? 1.0 : 0.5
        }
    }

    property Component textAreaStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 60
            color: newZulkStyle.getColor("ContentBackground")
            border.width: 1
            border.color: control && control.activeFocus ? newZulkStyle.getColor("LoginTextSelected")
                                                         : newZulkStyle.getColor("Separators")
        }
    }

    // The guest-name field of the meeting-only sign-in.
    property Component ondrelGuestEditStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 240
            implicitHeight: 36
            radius: 4
            color: newZulkStyle.getColor("ContentBackground")
            border.width: control && control.activeFocus ? 2 : 1
            border.color: control && control.activeFocus ? newZulkStyle.getColor("LoginTextSelected")
                                                         : newZulkStyle.getColor("Separators")
        }
    }

    // The preferences' switch: a track with a knob, the track filled while on.
    property Component settingsSwitchStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 32
            implicitHeight: 18
            radius: 9
            color: control && control.checked ? newZulkStyle.getColor("WidgetOn") : newZulkStyle.getColor("WidgetOff")
            opacity: control && !control.enabled ? 0.5 : 1.0
            Rectangle {
                x: parent.control && parent.control.checked ? parent.width - width - 2 : 2
                y: 2
                width: 14
                height: 14
                radius: 7
                color: newZulkStyle.getColor("WidgetReverse")
                Behavior on x { NumberAnimation { duration: 100 } }
            }
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: newZulkStyle.getColor("FocusRing")
                visible: parent.control ? parent.control.visualFocus : false
            }
        }
    }

    // The preferences' radio button.
    property Component settingsRadioButtonStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 16
            implicitHeight: 16
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: control && control.checked ? newZulkStyle.getColor("WidgetOn") : newZulkStyle.getColor("Separators")
            opacity: control && !control.enabled ? 0.5 : 1.0
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: newZulkStyle.getColor("WidgetOn")
                visible: parent.control ? parent.control.checked : false
            }
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: newZulkStyle.getColor("FocusRing")
                visible: parent.control ? parent.control.visualFocus : false
            }
        }
    }

    // The preferences' text field: a 22 px frame in a 28 px row.
    property Component settingsTextFieldStyle: Component {
        Item {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 28
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 22
                radius: 4
                readonly property bool tabFocus: parent.control !== null && parent.control.activeFocus
                                                 && (parent.control.focusReason === Qt.TabFocusReason
                                                     || parent.control.focusReason === Qt.BacktabFocusReason)
                color: {
                    if (parent.control && !parent.control.enabled)
                        return newZulkStyle.getColor("DisabledBackground")
                    if (parent.control && parent.control.hovered)
                        return Qt.rgba(hover.r, hover.g, hover.b, 0.12)
                    return "transparent"
                }
                readonly property color hover: newZulkStyle.getColor("HoverBackground")
                border.width: tabFocus ? 2 : 1
                border.color: tabFocus ? newZulkStyle.getColor("FocusRing") : newZulkStyle.getColor("Separators")
            }
        }
    }

    // A read-only text that can be selected and copied: no frame.
    property Component settingsSelectableLabelStyle: Component {
        Item {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 28
        }
    }
}
