import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// Read-only rich text of the About pages: selectable, with a right-click copy menu.
TextEdit {
    id: field
    readOnly: true
    selectByMouse: true
    textFormat: TextEdit.AutoText
    wrapMode: TextEdit.Wrap
    font.family: newZulkStyle.fontFamily
    font.pixelSize: 12
    color: newZulkStyle.getColor("PrimaryContentText")
    Accessible.role: Accessible.StaticText
    Accessible.name: getText(0, length)
    onLinkActivated: function(link) { Qt.openUrlExternally(link) }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: field.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
        onClicked: function(mouse) { copyMenu.popup(mouse.x, mouse.y) }
    }

    QQC2.Menu {
        id: copyMenu
        objectName: "copyMenu"
        QQC2.MenuItem {
            objectName: "copyItem"
            text: qsTr("Copy") + languageChangeProperty
            enabled: field.selectedText.length > 0
            onTriggered: field.copy()
        }
    }
}
