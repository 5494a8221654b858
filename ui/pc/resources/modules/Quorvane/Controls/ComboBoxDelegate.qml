import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// One entry of a ComboBoxBase list.
QQC2.ItemDelegate {
    id: entry

    // Text size of the entry.
    property int textSize: 12
    // Whether the entry is the combo box's current one.
    property bool current: false

    implicitHeight: 28
    padding: 0
    leftPadding: 8
    rightPadding: 8
    highlighted: hovered

    contentItem: TextLabel {
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: entry.textSize
        font.bold: entry.current
        text: entry.text
    }
    background: Rectangle {
        color: newZulkStyle.getColor(entry.highlighted ? "ListHoverBackground" : "ListSelectedBackground")
        visible: entry.highlighted || entry.current
    }
}
