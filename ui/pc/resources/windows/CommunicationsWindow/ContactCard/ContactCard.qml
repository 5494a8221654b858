import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// One contact's card: a "New Contact" header while adding outside a conversation, the
// contact's fields, and the footer's buttons.
Item {
    id: card
    objectName: "contactCard"

    // Set by the conversation view for the card in its information pane.
    property bool inInfoPane: false
    // A conversation's card, else the creation tab's.
    property QtObject cardData: typeof commsSessionUiData !== "undefined" && commsSessionUiData
                                ? commsSessionUiData.contactCardData
                                : typeof creationUiData !== "undefined" && creationUiData
                                  ? creationUiData.contactCardData : null
    readonly property bool inCreationTab: !inInfoPane && typeof creationUiData !== "undefined"
                                          && creationUiData !== null
    readonly property int mode: cardData ? cardData.mode : ContactCardModes.None
    // The conversation the card belongs to, null for the creation tab's card.
    readonly property QtObject conversation: !inCreationTab && typeof commsSessionUiData !== "undefined"
                                             ? commsSessionUiData : null
    // Chat by IM address, unless the conversation's information pane stands beside that chat
    // (a cloud-service conversation is another chat).
    readonly property bool imChatOffered: conversation !== null
                                          && (!conversation.infoPaneVisible
                                              || (conversation.session !== null && conversation.session.isPluvoSession()))
    // The creation tab asks before throwing entered text away.
    readonly property bool hasInputData: fieldsHaveText
    // At least one field holds text.
    property bool fieldsHaveText: false

    signal showTooltip(string text)
    signal hideTooltip()

    // Over the fields as they are now: a saved detail can add or remove a field midway.
    function forEachField(action) {
        var current = []
        for (var i = 0; i < fields.count; ++i) {
            if (fields.itemAt(i))
                current.push(fields.itemAt(i))
        }
        current.forEach(action)
    }
    function updateFieldsHaveText() {
        var any = false
        forEachField(function(field) { any = any || field.hasText })
        fieldsHaveText = any
    }
    // Every field writes its text into the contact, reads it back, or is emptied.
    function saveFields() {
        forEachField(function(field) { field.save() })
    }
    function revertFields() {
        forEachField(function(field) { field.revert() })
    }
    function clearFields() {
        forEachField(function(field) { field.clear() })
    }

    Connections {
        target: card.cardData
        function onSaveDetails() {
            card.saveFields()
            card.cardData.mode = ContactCardModes.ViewMode
        }
        function onCancelEdit() {
            card.revertFields()
            card.cardData.mode = ContactCardModes.ViewMode
        }
        function onModeChanged() {
            flick.contentY = 0
        }
    }

    Flickable {
        id: flick
        objectName: "contactCardFlickable"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        clip: true
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: flick.width
            padding: 8
            spacing: 8

            Row {
                id: newContactHeader
                objectName: "newContactHeader"
                spacing: 12
                visible: card.mode === ContactCardModes.AddMode && !card.inInfoPane
                // The default artwork: the contact has no picture yet.
                Image {
                    objectName: "newContactAvatar"
                    width: 36
                    height: 36
                    sourceSize: Qt.size(36, 36)
                    source: newContactHeader.visible ? "image://avatars/default/_small/avatar" : ""
                }
                Label {
                    objectName: "newContactTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 18
                    color: newZulkStyle.getColor("PrimaryContentText")
                    text: qsTr("New Contact")
                }
            }

            Repeater {
                id: fields
                objectName: "contactCardFields"
                model: card.cardData && card.mode !== ContactCardModes.None ? card.cardData.fieldsModel : null
                onItemAdded: card.updateFieldsHaveText()
                onItemRemoved: card.updateFieldsHaveText()
                delegate: ContactCardField {
                    width: content.width - content.leftPadding - content.rightPadding
                    cardData: card.cardData
                    fieldType: model.fieldType
                    fieldName: model.fieldName
                    fieldEditable: model.fieldEditable
                    contactProperty: model.contactProperty
                    fieldGroup: model.fieldGroup
                    imChatOffered: card.imChatOffered
                    onHasTextChanged: card.updateFieldsHaveText()
                }
            }
        }
    }

    ContactCardFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        cardData: card.cardData
        inCreationTab: card.inCreationTab
        conversation: card.conversation
        fieldsHaveText: card.fieldsHaveText
        onSaveFields: card.saveFields()
        onClearFields: card.clearFields()
        onShowTooltip: card.showTooltip(text)
        onHideTooltip: card.hideTooltip()
    }
}
