import QtQuick 2.15
import Quorvane.Controls 2.0

// One section of a page: its header line, its rows and a spacer.
Item {
    id: sectionDelegate

    readonly property QtObject section: modelData

    signal activated()
    signal controlFocused(real controlY, real controlHeight)
    signal showTooltip(string text)
    signal hideTooltip()

    objectName: "settingsSection_" + (section ? section.type : -1)
    visible: section ? section.visible : false
    height: visible ? content.implicitHeight : 0

    Column {
        id: content
        width: sectionDelegate.width

        TextLabel {
            id: header
            objectName: "sectionHeader"
            x: 16
            width: content.width - 32
            text: sectionDelegate.section ? sectionDelegate.section.header : ""
            // An empty header takes neither room nor a Tab stop.
            height: text !== "" ? 28 : 0
            visible: text !== ""
            activeFocusOnTab: text !== ""
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            font.pixelSize: 14
            color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        }

        SettingsColumn {
            x: 16
            width: content.width - 32
            owner: sectionDelegate.section
            model: sectionDelegate.section ? sectionDelegate.section.items : null
            onControlFocused: sectionDelegate.controlFocused(controlY, controlHeight)
            onShowTooltip: sectionDelegate.showTooltip(text)
            onHideTooltip: sectionDelegate.hideTooltip()
        }

        Item {
            width: 1
            height: 28
        }
    }

    Connections {
        target: sectionDelegate.section
        function onActivated() {
            // Past the header, so that the first row's control takes the keys.
            var next = (header.activeFocusOnTab ? header : sectionDelegate).nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus(Qt.OtherFocusReason)
            sectionDelegate.activated()
        }
    }
}
