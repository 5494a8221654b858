import QtQuick 2.15
import Quorvane.Controls 2.0

// One request: the contact's name and address, and the two answers. Both texts come from
// other users, so they never render as markup.
Item {
    id: item

    property QtObject contact: null
    readonly property string name: item.contact ? item.contact.name : ""
    readonly property string address: item.contact ? item.contact.jid : ""
    readonly property string who: item.name !== "" ? item.name : item.address

    signal accepted()
    signal declined()

    TextLabel {
        id: nameLabel
        objectName: "contactName"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.leftMargin: 8
        anchors.rightMargin: 10
        anchors.bottom: parent.verticalCenter
        font.pixelSize: 12
        textFormat: Text.PlainText
        text: item.name
    }
    TextLabel {
        id: addressLabel
        objectName: "contactAddress"
        anchors.left: nameLabel.left
        anchors.right: nameLabel.right
        anchors.top: parent.verticalCenter
        font.pixelSize: 12
        textFormat: Text.PlainText
        text: item.address
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        TextButton {
            objectName: "acceptButton"
            label: qsTr("Accept") + languageChangeProperty
            Accessible.name: label + ", " + item.who
            onClicked: item.accepted()
        }
        TextButton {
            objectName: "declineButton"
            label: qsTr("Decline") + languageChangeProperty
            Accessible.name: label + ", " + item.who
            onClicked: item.declined()
        }
    }
}
