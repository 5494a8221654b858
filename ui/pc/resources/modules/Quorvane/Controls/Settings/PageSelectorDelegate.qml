import QtQuick 2.15
import Quorvane.Controls 2.0

// One row of a page list: the page's icon, its title and, in the drop-down, a check mark on
// the active page. The row's roles come from the list item that loads it (parent.entry).
Item {
    id: pageRow

    // Drawn in the page drop-down rather than in the flat list.
    property bool inDropDown: false
    readonly property var entry: parent && parent.entry !== undefined ? parent.entry : null
    readonly property bool isActive: entry !== null && entry.active === true
    readonly property color textColor: newZulkStyle.getColor(isActive ? "PrimaryButton"
                                                                                     : (inDropDown ? "PrimaryContentText" : "PrimaryText"))

    objectName: "settingsPageEntry_" + (entry ? entry.type : -1)

    function iconSource() {
        if (!entry || !entry.iconBase)
            return ""
        if (inDropDown)
            return entry.iconBase + (isActive ? "_active.png" : "_normal.png")
        return entry.iconBase + (isActive ? "_active_hover.png" : "_hover.png")
    }


    Image {
        id: icon
        objectName: "pageIcon"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        source: pageRow.iconSource()
        // A new style colours the icons anew.
        Connections {
            target: pageRow
            function onTextColorChanged() { icon.source = pageRow.iconSource() }
        }
    }

    TextLabel {
        objectName: "pageTitle"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: checkMark.visible ? checkMark.left : parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
        color: pageRow.textColor
        text: pageRow.entry ? pageRow.entry.title : ""
    }

    Image {
        id: checkMark
        objectName: "pageCheckMark"
        visible: pageRow.inDropDown && pageRow.isActive
        anchors.right: parent.right
        anchors.rightMargin: 17
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        sourceSize: Qt.size(14, 14)
        source: visible && brandedImgs ? brandedImgs.pathPrefix() + "windows/Settings/settings_checkmark_active.png" : ""
    }
}
