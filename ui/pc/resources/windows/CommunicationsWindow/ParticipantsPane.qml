import QtQuick 2.15
import QtQuick.Controls 2.15

// The conversation's participants, as the room information pane lists them: a click selects,
// a right click opens the participant's menu (the user's own one on the own row), hovering
// shows the hover card and a double click runs the participant's default action.
Rectangle {
    id: pane
    objectName: "participantsPane"

    property QtObject uiData: null
    readonly property QtObject selection: uiData ? uiData.participantSelectionHandler : null

    // Counts selection changes, so that the rows read their selection again.
    property int selectionRevision: 0

    color: newZulkStyle.getColor("ContentBackground")

    Connections {
        target: pane.selection
        function onSelectionChanged() { ++pane.selectionRevision }
    }

    // A right click on a row outside the selection acts on that row alone.
    function openMenu(row, participant, own) {
        if (!uiData)
            return
        // The hover card would cover the menu.
        uiData.hideParticipantMouseOver()
        if (own) {
            uiData.showOwnParticipantPopupMenu()
            return
        }
        if (selection) {
            var chosen = selection.selectionAsParticipantsList()
            if (chosen.indexOf(participant) < 0) {
                selection.select(row, 0)
                chosen = selection.selectionAsParticipantsList()
            }
            if (chosen.length > 0) {
                uiData.showParticipantPopupMenu(chosen)
                return
            }
        }
        uiData.showParticipantPopupMenu([participant])
    }

    Text {
        id: heading
        objectName: "participantsHeading"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        font.pixelSize: 14
        font.bold: true
        elide: Text.ElideRight
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("Participants (%1)").arg(list.count) + languageChangeProperty
    }

    ListView {
        id: list
        objectName: "participantsList"
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: pane.uiData ? pane.uiData.participants : null
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: row
            objectName: "participantRow"
            readonly property QtObject participant: model.participant
            readonly property string name: model.name
            readonly property bool own: model.isOwnParticipant
            readonly property bool selected: {
                var revision = pane.selectionRevision
                return pane.selection !== null && pane.selection.selectionAsParticipantsList().indexOf(participant) >= 0
            }
            width: ListView.view.width
            height: 36
            color: selected ? (newZulkStyle.getColor("Separators"))
                            : area.containsMouse ? (newZulkStyle.getColor("HoverBackground"))
                                                 : "transparent"

            Accessible.role: Accessible.ListItem
            Accessible.name: nameText.text

            Text {
                id: nameText
                objectName: "participantName"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                elide: Text.ElideRight
                font.pixelSize: 13
                color: newZulkStyle.getColor("PrimaryContentText")
                text: row.own ? qsTr("%1 (Me)").arg(row.name) + languageChangeProperty : row.name
            }

            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: function(mouse) {
                    if (!pane.selection)
                        return
                    if (mouse.button === Qt.RightButton) {
                        menuOpened = true
                        pane.openMenu(index, row.participant, row.own)
                        return
                    }
                    pane.selection.select(index, mouse.modifiers)
                }
                onDoubleClicked: function(mouse) {
                    if (mouse.button === Qt.LeftButton && pane.uiData)
                        pane.uiData.triggerParticipantDefaultAction(row.participant)
                }
                // Set by a right click: no hover card until the pointer comes back to a row.
                property bool menuOpened: false
                onContainsMouseChanged: {
                    if (!pane.uiData)
                        return
                    if (containsMouse && !menuOpened) {
                        pane.uiData.showParticipantMouseOver(row.participant, false)
                    } else {
                        menuOpened = false
                        pane.uiData.hideParticipantMouseOver()
                    }
                }
            }
        }
    }
}
