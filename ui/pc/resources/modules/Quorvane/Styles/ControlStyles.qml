import QtQuick 2.15

// The looks the shared controls take. Each style is loaded by a Loader that carries the
// styled control as "control"; make one ControlStyles per view so that the styles see the
// window's style object.
QtObject {
    id: styles

    function color(id, fallback) {
        return newZulkStyle ? newZulkStyle.getColor(id) : fallback
    }

    // Sign-in drop-downs (user names, regions, modes).
    property Component loginWindowComboBoxStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: styles.color("LoginCellBackground", "white")
            border.width: 1
            border.color: control && control.activeFocus ? styles.color("LoginTextSelected", "#2f6fd0")
                                                         : styles.color("LoginCheckBox", "gray")
        }
    }

    // The password field: as the other sign-in fields, marked while a long-lived token stands in.
    property Component loginPasswordStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: styles.color("LoginCellBackground", "white")
            border.width: control && control.activeFocus ? 2 : 1
            border.color: control && control.activeFocus ? styles.color("LoginTextSelected", "#2f6fd0")
                                                         : styles.color("LoginCheckBox", "gray")
            opacity: control && !control.enabled ? 0.5 : 1.0
        }
    }

    property Component loginWindowTextFieldStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 32
            color: styles.color("LoginCellBackground", "white")
            border.width: 1
            border.color: control && control.activeFocus ? styles.color("LoginTextSelected", "#2f6fd0")
                                                         : styles.color("LoginCheckBox", "gray")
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
            color: control && control.checked ? styles.color("LoginTextSelected", "#2f6fd0") : "transparent"
            border.width: 1
            border.color: styles.color("LoginCheckBox", "gray")
            opacity: control && !control.enabled ? 0.5 : 1.0

            // A tick, not a square: a filled box with a dot reads as a radio button.
            Canvas {
                id: tick
                objectName: "tick"
                anchors.fill: parent
                visible: parent.control ? parent.control.checked : false
                property color ink: styles.color("PrimaryButtonReverse", "white")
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
                border.color: styles.color("FocusRing", "#22c7d6")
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
            color: styles.color("ScrollBar", "darkgray")
            opacity: control && (control.active || control.pressed) ? 1.0 : 0.5
        }
    }

    property Component textAreaStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 200
            implicitHeight: 60
            color: styles.color("ContentBackground", "white")
            border.width: 1
            border.color: control && control.activeFocus ? styles.color("LoginTextSelected", "#2f6fd0")
                                                         : styles.color("Separators", "lightgray")
        }
    }

    // The guest-name field of the meeting-only sign-in.
    property Component ondrelGuestEditStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 240
            implicitHeight: 36
            radius: 4
            color: styles.color("ContentBackground", "white")
            border.width: control && control.activeFocus ? 2 : 1
            border.color: control && control.activeFocus ? styles.color("LoginTextSelected", "#2f6fd0")
                                                         : styles.color("Separators", "lightgray")
        }
    }

    // The preferences' switch: a track with a knob, the track filled while on.
    property Component settingsSwitchStyle: Component {
        Rectangle {
            readonly property Item control: parent && parent.control !== undefined ? parent.control : null
            implicitWidth: 32
            implicitHeight: 18
            radius: 9
            color: control && control.checked ? styles.color("WidgetOn", "#2f6fd0") : styles.color("WidgetOff", "#b0b0b0")
            opacity: control && !control.enabled ? 0.5 : 1.0
            Rectangle {
                x: parent.control && parent.control.checked ? parent.width - width - 2 : 2
                y: 2
                width: 14
                height: 14
                radius: 7
                color: styles.color("WidgetReverse", "white")
                Behavior on x { NumberAnimation { duration: 100 } }
            }
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: styles.color("FocusRing", "#22c7d6")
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
            border.color: control && control.checked ? styles.color("WidgetOn", "#2f6fd0") : styles.color("Separators", "gray")
            opacity: control && !control.enabled ? 0.5 : 1.0
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: styles.color("WidgetOn", "#2f6fd0")
                visible: parent.control ? parent.control.checked : false
            }
            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: styles.color("FocusRing", "#22c7d6")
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
                        return styles.color("DisabledBackground", "#eeeeee")
                    if (parent.control && parent.control.hovered)
                        return Qt.rgba(hover.r, hover.g, hover.b, 0.12)
                    return "transparent"
                }
                readonly property color hover: styles.color("HoverBackground", "gray")
                border.width: tabFocus ? 2 : 1
                border.color: tabFocus ? styles.color("FocusRing", "#22c7d6") : styles.color("Separators", "lightgray")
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
