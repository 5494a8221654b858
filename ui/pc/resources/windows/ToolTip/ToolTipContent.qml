import QtQuick 2.12

// Content of the shared tooltip view; the view is the context object.
Item {
    id: root
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: -1
        color: newZulkStyle.getColor("TooltipBackground")
        opacity: 0.8
    }

    Text {
        id: label
        objectName: "toolTipText"
        anchors.centerIn: parent
        text: rootWindow.text
        textFormat: Text.PlainText
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 12
        color: newZulkStyle.getColor("TooltipText")
    }
}
