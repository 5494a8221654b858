import QtQuick 2.12
import Quorvane 2.0

Rectangle {
    id: root
    implicitWidth: grid.implicitWidth + 16
    implicitHeight: grid.implicitHeight + 16
    width: implicitWidth
    height: implicitHeight
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"
    border.width: 1
    border.color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    readonly property var smileys: [
        "🙂", "🙁", "😉", "😀", "😕", "😳",
        "😛", "😘", "😲", "😎", "😟", "😈",
        "😢", "😂", "😐", "😇", "🤓", "😪",
        "🙄", "🤢", "🤐", "🌹", "☕", "🍸",
        "💡", "❤", "💣", "😡", "☺", "😠"
    ]

    Grid {
        id: grid
        objectName: "smileyGrid"
        anchors.centerIn: parent
        columns: 6
        spacing: 4

        Repeater {
            model: root.smileys
            delegate: Rectangle {
                width: 32
                height: 32
                radius: 4
                color: hover.containsMouse ? (newZulkStyle ? newZulkStyle.getColor("HoverBackground") : "lightgray")
                                           : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: modelData
                    font.pixelSize: 20
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: rootWindow.choose(modelData)
                }
            }
        }
    }
}
