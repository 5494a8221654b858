import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Utils 2.0
import "../../MainWindow"

// One participant the chat input can mention.
Rectangle {
    id: row
    objectName: "pluvoMentionsRow"

    // Drawn by the contact list container, whose row gives the roles.
    readonly property QtObject contact: model.contactOnDemand !== undefined ? model.contactOnDemand : null
    readonly property int participantRole: model.pluvoParticipantRole !== undefined ? model.pluvoParticipantRole : 0
    property bool isSelected: false
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             && rootWindow.languageChangeProperty !== undefined
                                             ? rootWindow.languageChangeProperty : ""
    // The entry that mentions everybody in the space.
    readonly property bool groupAll: participantRole === CommsSessionParticipant.GroupAll
    readonly property string name: contact && contact.unsortedName ? contact.unsortedName
                                                                  : qsTr("Unknown") + languageChange

    signal contactSelected(QtObject contact, bool add)
    signal groupMentionSelected(QtObject contact)

    height: 40
    color: {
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

    Item {
        id: avatar
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        ContactAvatar {
            anchors.fill: parent
            visible: !row.groupAll
            showPresence: false
            contact: row.groupAll ? null : row.contact
        }
        Image {
            objectName: "mentionAllAvatar"
            anchors.fill: parent
            visible: row.groupAll
            sourceSize.width: 20
            sourceSize.height: 20
            source: row.groupAll ? DefaultAvatarUrls.defaultMentionAvatar : ""
        }
    }
    Column {
        anchors.left: avatar.right
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "mentionName"
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: newZulkStyle.getColor("PrimaryContentText")
            text: row.name
        }
        Text {
            objectName: "mentionEveryone"
            width: parent.width
            visible: row.groupAll
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: newZulkStyle.getColor("SecondaryContentText")
            text: qsTr("Mention everyone") + row.languageChange
        }
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (row.groupAll)
                row.groupMentionSelected(row.contact)
            else
                row.contactSelected(row.contact, true)
        }
    }
}
