import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// The buttons under a contact card, right to left: Edit, Import, Delete, Save, and Cancel
// (Clear All in a creation tab). Shown only while the network is up.
Item {
    id: footer
    objectName: "contactCardFooter"

    property QtObject cardData: null
    // The card is a New Contact creation tab rather than part of a conversation.
    property bool inCreationTab: false
    // At least one of the card's fields holds text.
    property bool fieldsHaveText: false

    // The card saves every field into the contact, or empties every field.
    signal saveFields()
    signal clearFields()
    signal showTooltip(string text)
    signal hideTooltip()

    readonly property int mode: cardData ? cardData.mode : ContactCardModes.None
    readonly property QtObject contact: cardData ? cardData.contact : null
    readonly property bool temporary: contact !== null && contact.isTemporary
    readonly property bool addingAllowed: cardData !== null && cardData.addingAllowed
    readonly property bool viewing: mode === ContactCardModes.ViewMode
    // The conversation whose menu bar offers Add to Contacts as this footer does; null in a
    // creation tab.
    property QtObject conversation: null
    readonly property bool addEnabled: addingAllowed && fieldsHaveText
    readonly property QtObject addContactVoter: conversation && conversation.menuBarHandler
                                                ? conversation.menuBarHandler.getVoterObject(MenuBarActionId.EAddContact, footer)
                                                : null
    Binding { target: footer.addContactVoter; when: footer.addContactVoter !== null; property: "enabled"; value: footer.addEnabled }
    Binding { target: footer.addContactVoter; when: footer.addContactVoter !== null; property: "visible"; value: saveButton.addContactAllowed }

    visible: AppInfo.networkAvailable
    implicitHeight: visible ? buttons.implicitHeight + 16 : 0

    function tooltipFor(button, text) {
        if (button.hovered)
            footer.showTooltip(text)
        else
            footer.hideTooltip()
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        layoutDirection: Qt.RightToLeft
        spacing: 8

        Button {
            id: editButton
            objectName: "editButton"
            text: qsTr("Edit")
            visible: footer.viewing && !footer.temporary
            onHoveredChanged: footer.tooltipFor(editButton, qsTr("Edit Contact"))
            onClicked: footer.cardData.mode = ContactCardModes.EditMode
        }
        Button {
            id: importButton
            objectName: "importButton"
            text: qsTr("Import")
            visible: footer.viewing && footer.cardData !== null && footer.cardData.importFromDirectoryPossible
            onHoveredChanged: footer.tooltipFor(importButton, qsTr("Import Directory Information"))
            onClicked: footer.cardData.importFromDirectory()
        }
        Button {
            id: deleteButton
            objectName: "deleteButton"
            text: qsTr("Delete")
            visible: footer.viewing && !footer.temporary
            onHoveredChanged: footer.tooltipFor(deleteButton, qsTr("Delete Contact"))
            onClicked: footer.cardData.deleteContact()
        }
        Button {
            id: saveButton
            objectName: "saveButton"
            readonly property bool addContactAllowed: footer.addingAllowed
            text: qsTr("Save")
            visible: footer.mode === ContactCardModes.EditMode || footer.addingAllowed
            enabled: footer.fieldsHaveText
            onHoveredChanged: footer.tooltipFor(saveButton, qsTr("Save Contact"))
            onClicked: {
                if (footer.addingAllowed) {
                    footer.saveFields()
                    footer.cardData.addContact()
                } else {
                    footer.cardData.saveDetails()
                }
            }
        }
        Button {
            id: cancelButton
            objectName: "cancelButton"
            text: footer.inCreationTab ? qsTr("Clear All") : qsTr("Cancel")
            visible: footer.cardData !== null && footer.cardData.addOrEditMode
            enabled: !footer.inCreationTab || footer.fieldsHaveText
            onHoveredChanged: footer.tooltipFor(cancelButton, footer.inCreationTab ? qsTr("Clear All Fields")
                                                                                   : cancelButton.text)
            onClicked: {
                if (footer.inCreationTab)
                    footer.clearFields()
                else if (footer.mode === ContactCardModes.AddMode)
                    footer.cardData.close()
                else
                    footer.cardData.cancelEdit()
            }
        }
    }
}
