import QtQuick 2.15

// One framed panel of the call debug view: a title over caption-value lines.
Rectangle {
    id: panel
    property string title: ""
    // [[caption, value], ...]
    property var lines: []
    property bool highlighted: false
    default property alias extra: extraColumn.data

    height: content.height + 12
    color: highlighted ? "yellow" : "white"
    border.width: highlighted ? 2 : 1
    border.color: "black"

    signal hoverText(string text)

    Column {
        id: content
        x: 6
        y: 6
        width: panel.width - 12
        spacing: 1
        Text {
            text: panel.title
            font.pixelSize: 14
            font.bold: true
            color: "black"
        }
        Repeater {
            model: panel.lines
            delegate: Text {
                width: content.width
                elide: Text.ElideRight
                color: "black"
                text: modelData[0] + (modelData[1] === undefined ? "" : String(modelData[1]))
                MouseArea {
                    anchors.fill: parent
                    enabled: modelData.length > 2
                    hoverEnabled: enabled
                    onEntered: panel.hoverText(modelData[2])
                    onExited: panel.hoverText("")
                }
            }
        }
        Column {
            id: extraColumn
            width: content.width
            spacing: 4
        }
    }
}
