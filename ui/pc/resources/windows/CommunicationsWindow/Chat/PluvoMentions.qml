import QtQuick 2.15
import Quorvane 2.0
import "../../MainWindow"

// The participants offered while the word before the chat input's caret starts with "@";
// picking one puts its mention picture in place of that word.
Rectangle {
    id: mentions
    objectName: "pluvoMentions"

    // The chat input's text area.
    property Item textInput: null
    readonly property QtObject participants: commsSessionUiData ? commsSessionUiData.pluvoMentionsParticipants : null
    property QtObject selectionHandler: commsSessionUiData ? commsSessionUiData.pluvoMentionsParticipantSelectionHandler
                                                           : null
    readonly property int itemCount: participants ? participants.count : 0
    property int maxHeight: -1

    width: 250
    height: Math.min(list.listContentHeight + 2, maxHeight > 0 ? maxHeight : 250)
    visible: itemCount > 0
    color: newZulkStyle.getColor("ContentBackground")
    border.width: 1
    border.color: newZulkStyle.getColor("Separators")

    function addMention(contact) {
        if (!contact || !textInput)
            return
        var caret = textInput.cursorPosition
        var before = QmlHelper.toPlainText(textInput.getFormattedText(0, caret))
        var words = before.split(/\s+/)
        var word = words[words.length - 1]
        if (word.charAt(0) === "@") {
            textInput.remove(caret - word.length, caret)
            caret = textInput.cursorPosition
        }
        var chat = commsSessionUiData && commsSessionUiData.session ? commsSessionUiData.session.chat : null
        var name = chat && typeof chat.getNameForMention === "function"
                   ? chat.getNameForMention(contact, commsSessionUiData.participantsSortedNoGroup) : ""
        if (name === "")
            name = contact.unsortedName
        QmlHelper.addMentionImageResource(contact.pluvoGuid, name, textInput, textInput.font, 1.0,
                                          textInput.color,
                                          newZulkStyle.getColor("ChatButton"))
    }

    // Keys reach the list before the text area; an accepted key goes no further.
    function handleKey(event) {
        if (!selectionHandler || itemCount === 0)
            return
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
            var contact = selectionHandler.selectionAsContact()
            if (contact) {
                addMention(contact)
                event.accepted = true
            }
            return
        case Qt.Key_Up:
            if (selectionHandler.currentIndex > 0)
                selectionHandler.select(selectionHandler.currentIndex - 1, 0)
            return
        case Qt.Key_Down:
            if (selectionHandler.currentIndex < itemCount - 1)
                selectionHandler.select(selectionHandler.currentIndex + 1, 0)
            return
        }
    }

    function selectFirst() {
        if (selectionHandler && itemCount > 0)
            selectionHandler.select(0, 0)
    }
    onVisibleChanged: if (visible) selectFirst()
    onItemCountChanged: if (visible) selectFirst()
    Component.onCompleted: if (visible) selectFirst()

    ContactListContainer {
        id: list
        objectName: "pluvoMentionsList"
        anchors.fill: parent
        anchors.margins: 1
        contactDelegateSource: "qrc:/windows/CommunicationsWindow/Chat/PluvoMentionsDelegate.qml"
        listModel: mentions.participants
        selectionHandler: mentions.selectionHandler
        hideGroupDelegate: true
        // A short list stays put under the pointer.
        list.interactive: listContentHeight > height
        onContactSelected: function(contact) { mentions.addMention(contact) }
        onGroupMentionSelected: function(contact) { mentions.addMention(contact) }
    }
}
