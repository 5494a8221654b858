import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The program's scroll bar: a thin rounded handle in the style's scroll-bar colour, faint until
// the list moves or the handle is pressed, on a transparent track.
QQC2.ScrollBar {
    id: bar

    padding: 1
    minimumSize: 0.1
    policy: size < 1.0 ? QQC2.ScrollBar.AsNeeded : QQC2.ScrollBar.AlwaysOff

    contentItem: Rectangle {
        objectName: "scrollBarHandle"
        implicitWidth: 4
        implicitHeight: 4
        radius: 2
        color: newZulkStyle.getColor("ScrollBar")
        opacity: bar.active || bar.pressed ? 1.0 : 0.5
        visible: bar.size < 1.0
    }
    background: Item {
        implicitWidth: 6
        implicitHeight: 6
    }
}
