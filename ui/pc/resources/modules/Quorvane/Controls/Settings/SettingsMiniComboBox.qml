import QtQuick 2.15
import Quorvane.Controls 2.0

// The row's text and a small combo box of ring counts: the whole numbers of the item's range
// without 1.
Item {
    id: ringsRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    // Shows and writes "numberOfRings" instead of "value".
    property bool numberOfRingsComboBox: false
    readonly property var counts: {
        var list = []
        if (!settingsItem || settingsItem.numberOfRingsRangeMin === undefined)
            return list
        for (var n = settingsItem.numberOfRingsRangeMin; n <= settingsItem.numberOfRingsRangeMax; ++n)
            if (n !== 1)
                list.push(String(n))
        return list
    }
    readonly property string shownValue: !settingsItem ? ""
                                         : String(numberOfRingsComboBox ? settingsItem.numberOfRings : settingsItem.value)

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    implicitHeight: Math.max(28, label.implicitHeight)

    TextLabel {
        id: label
        anchors.left: parent.left
        anchors.right: combo.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: ringsRow.settingsItem ? ringsRow.settingsItem.description : ""
    }

    ComboBoxBase {
        id: combo
        objectName: "control"
        readonly property int settingsTextId: ringsRow.settingsTextId
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 24
        model: ringsRow.counts
        currentIndex: ringsRow.counts.indexOf(ringsRow.shownValue)
        onActivated: {
            if (!ringsRow.settingsItem)
                return
            if (ringsRow.numberOfRingsComboBox)
                ringsRow.settingsItem.numberOfRings = textAt(index)
            else
                ringsRow.settingsItem.value = textAt(index)
        }
    }
}
