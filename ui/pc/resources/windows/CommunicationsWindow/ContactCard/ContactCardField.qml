import QtQuick 2.15
import QtQml.Models 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
// Qualified: the controls have an Action type of their own.
import Quorvane 2.0 as Core

// One field of a contact card: the contact's property of the field's type, read-only or
// editable by the card's mode. The card repeats it over its fields model, sets the row's
// roles and calls save(), revert() or clear() on every field at once.
Column {
    id: cardField
    objectName: "contactCardField"

    // The card (mode, contact, xmppEnabled, syncingPossible, trySyncing).
    property QtObject cardData: null
    property int fieldType: FieldData.UndefinedField
    property string fieldName: ""
    property bool fieldEditable: false
    property int contactProperty: 0
    property int fieldGroup: FieldData.NamesGroup
    // Set by the card: chat by IM address is offered where the conversation does not already
    // show that chat beside the card.
    property bool imChatOffered: false

    readonly property QtObject contact: cardData ? cardData.contact : null
    readonly property int mode: cardData ? cardData.mode : ContactCardModes.None
    readonly property bool editing: mode === ContactCardModes.AddMode || mode === ContactCardModes.EditMode
    readonly property bool isPhone: fieldType >= FieldData.WorkPhoneField && fieldType <= FieldData.PersonalPhoneField
    // Blanks, digits and # * + , - . / ( )
    readonly property string phoneCharacters: " 0-9#*+,./()-"

    // The contact property of each field type, by type.
    readonly property var propertyNames: [
        "displayName", "firstName", "lastName", "workPhone", "extensionNumber", "mobilePhone", "homePhone",
        "street", "city", "postalCode", "country", "email", "jid", "conferenceNumber", "conferencePin1",
        "conferencePin2", "webAddress", "title", "department", "hiraganaFirstName", "hiraganaLastName", "region",
        "location", "yahooID", "pager", "vhUserID", "groupID", "pluvoEmail", "pluvoGuid"
    ]
    // Types whose text is saved without leading and trailing blanks.
    readonly property var trimmedTypes: [
        FieldData.WorkPhoneField, FieldData.ExtensionField, FieldData.MobilePhoneField,
        FieldData.PersonalPhoneField, FieldData.EmailField, FieldData.JidField, FieldData.ConferencePhoneField,
        FieldData.ConferenceIdField, FieldData.ConferencePinField, FieldData.WebUrlField, FieldData.YahooIdField,
        FieldData.PagerField, FieldData.VhUserIdField, FieldData.PluvoEmail, FieldData.PluvoGuid
    ]
    readonly property string propertyName: fieldType >= 0 && fieldType < propertyNames.length
                                           ? propertyNames[fieldType] : ""
    readonly property string value: contact && propertyName !== "" ? String(contact[propertyName] || "") : ""

    // A furigana reading equal to the name it reads adds nothing outside editing.
    readonly property bool repeatsName: {
        if (!contact)
            return false
        if (fieldType === FieldData.HiraganaFirstNameField)
            return value === String(contact.firstName || "")
        if (fieldType === FieldData.HiraganaLastNameField)
            return value === String(contact.lastName || "")
        return false
    }
    readonly property bool shown: editing || (value !== "" && !repeatsName)

    readonly property bool editable: {
        if (fieldType === FieldData.JidField && cardData && cardData.xmppEnabled)
            return mode === ContactCardModes.AddMode && contact !== null && String(contact.jid || "") === ""
        if (!editing || !fieldEditable)
            return false
        if (fieldType === FieldData.PluvoEmail && AppInfo.isPluvoVariant && contact
                && String(contact.pluvoEmail || "") !== "")
            return false
        return true
    }

    // The first of work phone, extension, mobile and personal phone that the contact has.
    readonly property int firstPhoneType: {
        if (!contact)
            return FieldData.UndefinedField
        if (String(contact.workPhone || "") !== "")
            return FieldData.WorkPhoneField
        if (String(contact.extensionNumber || "") !== "")
            return FieldData.ExtensionField
        if (String(contact.mobilePhone || "") !== "")
            return FieldData.MobilePhoneField
        if (String(contact.homePhone || "") !== "")
            return FieldData.PersonalPhoneField
        return FieldData.UndefinedField
    }

    readonly property bool hasText: input.text !== ""

    readonly property QtObject actionsProvider: cardData && cardData.actionsProvider ? cardData.actionsProvider : null
    readonly property bool viewing: mode === ContactCardModes.ViewMode
    readonly property bool isPhoneGroup: fieldGroup === FieldData.PhoneNumbersGroup
    readonly property bool offersActions: isPhoneGroup || fieldType === FieldData.EmailField
                                          || fieldType === FieldData.PluvoEmail
                                          || (fieldType === FieldData.JidField && imChatOffered)

    // Bumped as the card's actions come and go: the holders can be replaced without a change
    // of their count, and a lookup must see the new ones.
    property int actionsRevision: 0

    // The card's core action of that id, or null.
    function coreAction(id) {
        if (actionsRevision < 0)
            return null
        for (var i = 0; i < coreActions.count; ++i) {
            var holder = coreActions.objectAt(i)
            if (holder && holder.action && holder.action.actionId === id)
                return holder.action
        }
        return null
    }
    // Calls go to this row's number, not to the contact's first one.
    function triggerAction(id) {
        if (isPhoneGroup)
            actionsProvider.triggerForContactProperty(id, contactProperty)
        else
            coreAction(id).trigger()
    }

    // The fields that look the contact up in the directory when they lose the focus while adding.
    readonly property bool syncsOnFocusLoss: (fieldType === FieldData.JidField && cardData && cardData.xmppEnabled)
                                             || fieldType === FieldData.EmailField
                                             || fieldType === FieldData.WorkPhoneField
                                             || fieldType === FieldData.ExtensionField

    function save() {
        if (!contact || propertyName === "" || input.readOnly)
            return
        var text = trimmedTypes.indexOf(fieldType) >= 0 ? input.text.trim() : input.text
        if (text !== value)
            contact[propertyName] = text
        input.text = value
    }
    function revert() {
        input.text = value
    }
    function clear() {
        if (!input.readOnly)
            input.text = ""
    }

    visible: shown
    height: shown ? implicitHeight : 0
    spacing: 2

    // Outside editing the field shows the contact as it is now.
    onValueChanged: if (!editing) input.text = value
    onEditingChanged: if (!editing) input.text = value
    Component.onCompleted: input.text = value

    QmlClipboardAdapter {
        id: clipboard
    }

    Label {
        objectName: "fieldLabel"
        width: parent.width
        text: cardField.fieldName
        elide: Text.ElideRight
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 11
        color: newZulkStyle.getColor("SecondaryContentText")
    }

    Instantiator {
        id: coreActions
        model: cardField.viewing ? cardField.actionsProvider : null
        delegate: QtObject { readonly property QtObject action: model.action }
        onObjectAdded: ++cardField.actionsRevision
        onObjectRemoved: ++cardField.actionsRevision
    }

    Item {
        width: parent.width
        height: Math.max(input.implicitHeight, actionButtons.implicitHeight)

        TextField {
            id: input
            objectName: "fieldInput"
            width: parent.width - (actionButtons.visible ? actionButtons.width + 4 : 0)
            readOnly: !cardField.editable
            selectByMouse: true
            // Flush with the label above it.
            leftPadding: 0
            rightPadding: 0
            maximumLength: cardField.isPhone ? QmlHelper.getPhoneNumberMaxLength() : 100
            validator: cardField.isPhone ? phoneValidator : null
            placeholderText: qsTr("Enter %1").arg(cardField.fieldName) + languageChangeProperty
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 13
            font.bold: cardField.isPhone && cardField.firstPhoneType === cardField.fieldType
            color: newZulkStyle.getColor("PrimaryContentText")
            background: Rectangle {
                color: "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: input.activeFocus ? 2 : 1
                    visible: !input.readOnly
                    color: input.activeFocus ? (newZulkStyle.getColor("FocusRing"))
                                             : (newZulkStyle.getColor("Separators"))
                }
            }

            RegExpValidator {
                id: phoneValidator
                regExp: /[ 0-9#*+,.\/()-]*/
            }

            // A single line: carriage returns go, line feeds become blanks.
            onTextChanged: {
                if (!readOnly && /[\r\n]/.test(text))
                    text = text.replace(/\r/g, "").replace(/\n/g, " ")
            }
            // Phone fields paste only the phone characters of the clipboard text.
            Keys.onPressed: {
                if (!cardField.isPhone || !event.matches(StandardKey.Paste))
                    return
                event.accepted = true
                if (readOnly)
                    return
                var pasted = clipboard.getPhoneNumberForContactCard(cardField.phoneCharacters)
                if (selectedText !== "")
                    remove(selectionStart, selectionEnd)
                insert(cursorPosition, pasted)
            }
            onActiveFocusChanged: {
                if (activeFocus || readOnly || cardField.mode !== ContactCardModes.AddMode || !cardField.cardData
                        || !cardField.cardData.syncingPossible || !cardField.syncsOnFocusLoss)
                    return
                cardField.save()
                cardField.cardData.trySyncing(cardField.fieldType)
            }
        }

        Row {
            id: actionButtons
            objectName: "fieldActions"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            visible: cardField.viewing && cardField.offersActions

            Repeater {
                model: [
                    { actionId: Core.Action.AudioCall, name: "callAction", text: qsTr("Call"), shown: cardField.isPhoneGroup },
                    { actionId: Core.Action.QorxCall, name: "qorxCallAction", text: qsTr("Call from Other Device"),
                      shown: cardField.isPhoneGroup },
                    { actionId: Core.Action.VideoCall, name: "videoCallAction", text: qsTr("Video Call"), shown: cardField.isPhoneGroup },
                    { actionId: Core.Action.Email, name: "emailAction", text: qsTr("Email"),
                      shown: cardField.fieldType === FieldData.EmailField },
                    { actionId: Core.Action.ChatPluvo, name: "cloudChatAction", text: qsTr("Chat"),
                      shown: cardField.fieldType === FieldData.PluvoEmail },
                    { actionId: Core.Action.ChatXmpp, name: "imChatAction", text: qsTr("Chat"),
                      shown: cardField.fieldType === FieldData.JidField && cardField.imChatOffered }
                ]
                delegate: ToolButton {
                    readonly property QtObject coreAction: modelData.shown ? cardField.coreAction(modelData.actionId) : null
                    objectName: modelData.name
                    visible: coreAction !== null
                    enabled: coreAction !== null && coreAction.enabled
                    text: modelData.text + languageChangeProperty
                    font.pixelSize: 11
                    onClicked: cardField.triggerAction(modelData.actionId)
                }
            }
        }
    }
}
