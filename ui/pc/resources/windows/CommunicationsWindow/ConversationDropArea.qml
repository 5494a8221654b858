import QtQuick 2.15
import Quorvane 2.0

// What may be dropped onto a conversation: contacts dragged from this client's own lists, who
// join it, and files from anywhere, which are sent in it.
DropArea {
    id: dropArea
    objectName: "conversationDropArea"

    property QtObject uiData: null
    readonly property QtObject session: uiData ? uiData.session : null
    readonly property QtObject call: session ? session.call : null
    readonly property string contactFormat: "application/zulk.contact"
    readonly property QtObject dragDropHandler: typeof commsDragDropHandler !== "undefined"
                                                ? commsDragDropHandler : null
    // The service offers no video calls with more than two parties.
    readonly property bool groupVideoCallsEnabled: false

    keys: [contactFormat, "text/uri-list"]

    function carriesContacts(event) {
        return event.formats.indexOf(contactFormat) >= 0
    }

    // Contacts dragged from this client's own lists; another application's drag has no source.
    function contactsAllowed(event) {
        if (!session || !dragDropHandler || event.source === null || event.source === undefined)
            return false
        var ids = event.getDataAsString(contactFormat)
        if (ids === "" || !session.isAllowedToInvite())
            return false
        if (!session.isGroupChatEnabled() && session.chatActive)
            return false
        if (session.chat && session.chat.isBroadcast())
            return false
        if (dragDropHandler.isAnyContactOffline(ids))
            return false
        if (!call || session.isMyRoom)
            return true
        return ids.indexOf(",") < 0 && (!call.offersVideo || groupVideoCallsEnabled)
    }
    function dropContacts(ids) {
        // A one-to-one call with a chat asks whether the contact joins the call or the chat.
        if (AppInfo.isUCaaSVariant && !session.isGroup && !session.isMyRoom && call && session.chat) {
            dragDropHandler.handleDropOnCommunication(session, ids, true)
            return
        }
        session.addParticipants(ids, "")
        uiData.dropped()
    }

    // Only files on this computer can be sent; a link to anything else is left alone.
    function localFiles(event) {
        var files = []
        if (!event.hasUrls)
            return files
        for (var i = 0; i < event.urls.length; ++i) {
            if (String(event.urls[i]).indexOf("file:") === 0)
                files.push(event.urls[i])
        }
        return files
    }
    // Cloud conversations queue attachments; others send while their file action is on.
    function filesAllowed(event) {
        if (!session || !uiData || (!session.isPluvoSession() && !uiData.sendFileAllowed))
            return false
        return localFiles(event).length > 0
    }

    function allowed(event) {
        return carriesContacts(event) ? contactsAllowed(event) : filesAllowed(event)
    }

    onEntered: drag.accepted = allowed(drag)
    onDropped: {
        if (!allowed(drop))
            return
        if (carriesContacts(drop))
            dropContacts(drop.getDataAsString(contactFormat))
        else
            uiData.transferFiles(localFiles(drop))
        drop.accept()
    }
}
