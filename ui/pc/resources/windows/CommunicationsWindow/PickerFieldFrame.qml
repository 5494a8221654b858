import QtQuick 2.15

// The frame of a picker's field, loaded as the field's style: the keyboard's place shows in
// the focus ring's colour.
Rectangle {
    readonly property Item control: parent ? parent.control : null
    anchors.fill: parent
    radius: 2
    color: "transparent"
    border.width: control && control.activeFocus ? 2 : 1
    border.color: control && control.activeFocus
                  ? (newZulkStyle.getColor("FocusRing"))
                  : (newZulkStyle.getColor("PrimarySeparator"))
}
