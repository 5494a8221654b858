import QtQuick 2.12

// What every chat row shares: the row's roles, hovering, keyboard focus and the text
// selection the history view drives. A row sets selectableText to its text item.
FocusScope {
    id: base

    property Item selectableText: null
    // Set by the history view for rows that take the focus by Tab.
    property bool tabFocusable: false

    readonly property string msgSender: model.sender || ""
    readonly property var senderContact: model.contact || null
    readonly property int myIndex: index
    readonly property string myMessageId: model.messageId || ""
    readonly property var timeStamp: model.timestamp
    readonly property bool firstMessage: !!model.isFirstMessage
    readonly property bool lastMessage: !!model.isLastMessage
    readonly property bool replyToPrevMsg: !!model.replyToPrevMsg
    readonly property bool sameIdAsPrevMsg: myMessageId !== "" && model.prevMessageId === myMessageId
    readonly property bool prevMessageIsRoot: !!model.parentId && model.prevMessageId === model.parentId
    readonly property bool threadParent: !!model.isRoot
    readonly property bool threadReply: !!model.isReply
    readonly property bool sharedContent: !!model.hasSharedContent
    readonly property bool flaggedMessage: !!model.isFlagged
    readonly property bool disconnectedReply: threadReply && !replyToPrevMsg
    readonly property bool inAThread: threadParent || threadReply
    // The conversation's state, or the creation tab's in its history preview.
    readonly property var stateData: typeof commsSessionUiData !== "undefined" && commsSessionUiData
                                     ? commsSessionUiData
                                     : (typeof creationUiData !== "undefined" ? creationUiData : null)
    // Presence is on in the configuration and the user shows profile pictures.
    readonly property bool avatarsEnabled: !!stateData && !!stateData.configXML && !!stateData.configXML.presenceEnabled
                                           && !!stateData.profilePictureHelper
                                           && !!stateData.profilePictureHelper.showProfilePictures
    readonly property bool messageHovered: typeof commsSessionUiData !== "undefined" && commsSessionUiData
                                           && myMessageId !== "" && commsSessionUiData.hoveredMessageId === myMessageId

    signal buttonClicked()

    activeFocusOnTab: tabFocusable

    // Opens only web and mail links; anything else is logged and dropped.
    function openLink(link) {
        var scheme = String(link).split(":")[0].toLowerCase()
        if (scheme === "http" || scheme === "https" || scheme === "mailto")
            Qt.openUrlExternally(link)
        else
            console.log("Chat row: link not opened:", link)
    }

    function positionAt(x, y) {
        if (!selectableText)
            return -1
        var p = base.mapToItem(selectableText, x, y)
        return selectableText.positionAt(p.x, p.y)
    }
    function select(start, end) {
        if (selectableText)
            selectableText.select(Math.min(start, end), Math.max(start, end))
    }
    function selectAll() {
        if (selectableText)
            selectableText.selectAll()
    }
    function selectAllText() {
        selectAll()
    }
    function deselect() {
        if (selectableText)
            selectableText.deselect()
    }
    function getSelection() {
        return selectableText ? selectableText.selectedText : ""
    }
    function selectWord() {
        if (selectableText)
            selectableText.selectWord()
    }
    // A row made anew after scrolling takes back its part of an ongoing selection.
    function initSelection() {
        if (!selectableText || typeof commsSessionUiData === "undefined" || !commsSessionUiData
                || !commsSessionUiData.textSelectionHelper)
            return
        var selection = commsSessionUiData.textSelectionHelper.getSelection(myIndex)
        if (selection && selection.selectionStart >= 0 && selection.selectionEnd >= 0)
            select(selection.selectionStart, selection.selectionEnd)
    }
    // The selection object of this row whose clearing the row follows; the helper makes a
    // new one after a clear, so the connection is made once per object.
    property var clearedSource: null
    function connectSelectionCleared() {
        if (typeof commsSessionUiData === "undefined" || !commsSessionUiData
                || !commsSessionUiData.textSelectionHelper)
            return
        var selection = commsSessionUiData.textSelectionHelper.getSelection(myIndex)
        if (!selection || selection === clearedSource)
            return
        selection.selectionCleared.connect(base.deselect)
        clearedSource = selection
    }

    // The row's items go inside the hover area: an area beneath them would miss the pointer
    // whenever one of them (text with links, a button) takes the hover itself.
    default property alias rowItems: hoverArea.data

    MouseArea {
        id: hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            if (typeof commsSessionUiData !== "undefined" && commsSessionUiData)
                commsSessionUiData.hoveredMessageId = base.myMessageId
        }
    }
}
