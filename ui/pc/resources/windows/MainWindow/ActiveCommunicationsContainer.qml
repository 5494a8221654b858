import QtQuick 2.15

// The calls and conversations under way, above the active view.
Item {
    id: container
    clip: true
    height: list.count > 0 ? Math.min(list.contentHeight, windowAreaHeight) : 0

    property int windowAreaHeight: 252
    property Item videoContainer: null
    // The session of the call whose controls show, if any.
    property QtObject callControlsSession: null

    signal callMenuRequested(Item button, real buttonY)
    signal showCallControlsInConversation()

    function clearSelection() {
        if (typeof activeSelectionHandler !== "undefined" && activeSelectionHandler)
            activeSelectionHandler.clearSelection()
    }

    ListView {
        id: list
        objectName: "activeCommunications"
        anchors.fill: parent
        model: rootWindow.activeCommsFilter
        delegate: Text {
            width: list.width
            height: 40
            verticalAlignment: Text.AlignVCenter
            leftPadding: 12
            elide: Text.ElideRight
            text: model.display !== undefined ? String(model.display) : ""
            MouseArea {
                anchors.fill: parent
                onClicked: if (activeSelectionHandler) activeSelectionHandler.select(index, mouse.modifiers)
            }
        }
    }
}
