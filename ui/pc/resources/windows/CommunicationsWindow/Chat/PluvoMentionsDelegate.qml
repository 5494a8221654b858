import QtQuick 2.15
import Quorvane 2.0
import "../../MainWindow"

// One participant the chat input can mention.
Rectangle {
    id: row
    objectName: "pluvoMentionsRow"

    property QtObject contact: null
    property bool isSelected: false
    property string languageChange: ""
    readonly property string name: contact && contact.displayName ? contact.displayName
                                                                  : qsTr("Unknown") + languageChange

    signal contactSelected(QtObject contact, bool add)

    height: 40
    color: {
        if (!newZulkStyle)
            return "white"
        if (hover.containsMouse)
            return newZulkStyle.getColor("ListHoverBackground")
        return newZulkStyle.getColor(isSelected ? "ListSelectedBackground" : "ContentBackground")
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: name
    Accessible.selectable: true
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.selected: isSelected

    ContactAvatar {
        id: avatar
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        showPresence: false
        contact: row.contact
    }
    Text {
        objectName: "mentionName"
        anchors.left: avatar.right
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
        text: row.name
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.contactSelected(row.contact, true)
    }
}
