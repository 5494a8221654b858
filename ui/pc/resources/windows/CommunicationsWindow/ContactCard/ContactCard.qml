import QtQuick 2.15
import QtQuick.Controls 2.15

// The contact card of a new contact; its fields come with the contact card's own view.
Column {
    id: card
    objectName: "contactCard"

    readonly property bool hasInputData: false

    padding: 8
    spacing: 8

    Label {
        objectName: "cardTitle"
        text: creationUiData ? creationUiData.title : ""
        color: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"
    }
    Button {
        objectName: "cancelButton"
        text: qsTr("Cancel")
        onClicked: creationUiData.closeUi()
    }
}
