import QtQuick 2.12
import Quorvane 2.0

// Day line between rows of different days; drawn behind the rows so action bars stay on top.
Item {
    id: separator
    width: ListView.view ? ListView.view.width : (parent ? parent.width : implicitWidth)
    implicitWidth: dayText.implicitWidth + 48
    height: dayText.height + 16
    z: -1

    // The section value is the day as "yyyy-MM-dd"; read as a local day.
    readonly property var day: {
        var parts = String(section).split("-")
        return parts.length === 3 ? new Date(parts[0], parts[1] - 1, parts[2]) : new Date(NaN)
    }
    readonly property color ruleColor: newZulkStyle.getColor("Separators")

    Text {
        id: dayText
        objectName: "dayText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Normal
        color: newZulkStyle.getColor("SecondaryContentText")
        text: QmlHelper.formatHistoryEntryDay(separator.day) + rootWindow.languageChangeProperty
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        objectName: "leftRule"
        x: 0
        y: dayText.y + dayText.height / 2 + 1
        width: Math.max(0, dayText.x - 12)
        height: 1
        color: separator.ruleColor
    }
    Rectangle {
        objectName: "rightRule"
        x: dayText.x + dayText.width + 12
        y: dayText.y + dayText.height / 2 + 1
        width: Math.max(0, separator.width - x)
        height: 1
        color: separator.ruleColor
    }
}
