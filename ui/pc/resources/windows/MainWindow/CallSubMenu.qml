import QtQuick 2.15
import QtQuick.Controls 2.15

// The entries of one call-menu row's sub-menu (transfer or conference targets, recording):
// a header with the row's text and a button back to the rows.
FocusScope {
    id: subMenu

    // The row's text, and the entries (QActions) shown.
    property string title: ""
    property var entries: []
    // Under the Record row: the recording entries' texts carry a mnemonic that is not shown.
    property bool recording: false
    // An entry's icon, given its index and action.
    property var iconFor: function(index, action) { return "" }
    // Changes when the icons iconFor gives may have changed.
    property int iconChanges: 0

    signal closeRequested()
    // An entry was chosen: the menu closes.
    signal triggered()

    width: 182
    implicitHeight: header.height + column.height + 4

    function plain(text) {
        return text ? text.replace("&", "") : ""
    }
    function focusFirst() {
        if (repeater.count > 0)
            repeater.itemAt(0).forceActiveFocus()
        else
            closeButton.forceActiveFocus()
    }
    function focusAt(index) {
        if (index >= 0 && index < repeater.count)
            repeater.itemAt(index).forceActiveFocus()
    }

    Item {
        id: header
        objectName: "callSubMenuHeader"
        width: parent.width
        height: 24

        Text {
            objectName: "callSubMenuTitle"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 10
            color: newZulkStyle.getColor("PrimaryContentText")
            text: subMenu.plain(subMenu.title)
        }
        AbstractButton {
            id: closeButton
            objectName: "callSubMenuClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            text: qsTr("Close") + languageChangeProperty
            Accessible.name: text
            Accessible.description: text
            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                color: newZulkStyle.getColor("PrimaryContentText")
                text: "\u00D7"
            }
            onClicked: subMenu.closeRequested()
            Keys.onLeftPressed: subMenu.closeRequested()
            Keys.onDownPressed: subMenu.focusFirst()
        }
    }

    Column {
        id: column
        anchors.top: header.bottom
        width: parent.width

        Repeater {
            id: repeater
            model: subMenu.entries
            delegate: CallMenuItem {
                objectName: "callSubMenuItem"
                width: column.width
                readonly property QtObject action: modelData
                text: action ? (subMenu.recording ? subMenu.plain(action.text) : action.text) : ""
                iconSource: (subMenu.iconChanges, subMenu.iconFor(index, action))
                enabled: action !== null && action.enabled
                onClicked: {
                    subMenu.triggered()
                    action.trigger()
                }
                onMoveNext: subMenu.focusAt(index + 1)
                onMovePrevious: {
                    if (index === 0)
                        closeButton.forceActiveFocus()
                    else
                        subMenu.focusAt(index - 1)
                }
                onLeave: subMenu.closeRequested()
            }
        }
    }
}
