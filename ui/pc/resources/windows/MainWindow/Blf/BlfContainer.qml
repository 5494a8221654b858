import QtQuick 2.15
import Quorvane 2.0 as Quorvane
import QtQuick.Controls 2.15

// The monitored colleagues' lines; the window is the context object.
Rectangle {
    id: container
    objectName: "blfContainer"

    readonly property int rowHeight: 40
    readonly property int maxVisibleRows: 10
    readonly property int listTopMargin: 4
    property real minimumHeight: rowHeight * (Math.min(lines.count, maxVisibleRows) + 0.5) + listTopMargin
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string contactFormat: "application/zulk.contact"
    readonly property string activeCommFormat: "application/zulk.activecomm.contact"

    width: 320
    height: minimumHeight
    color: newZulkStyle.getColor("ContentBackground")

    // Called by the window when monitored lines were added.
    function itemCountChanged() {
        minimumHeight = Qt.binding(function() {
            return rowHeight * (Math.min(lines.count, maxVisibleRows) + 0.5) + listTopMargin
        })
        rootWindow.resizeWindow()
    }

    function stateText(state) {
        switch (state) {
        case 2: return qsTr("Available") + languageChangeProperty
        case 3: return qsTr("Ringing") + languageChangeProperty
        case 5: return qsTr("Busy") + languageChangeProperty
        default: return ""
        }
    }

    function stateColor(state) {
        switch (state) {
        case 2: return "#2e9e44"
        case 3: return "#e08a00"
        case 5: return "#c8322d"
        default: return "#9a9a9a"
        }
    }

    ListView {
        id: lines
        objectName: "blfList"
        anchors.fill: parent
        anchors.topMargin: container.listTopMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: blfSelectionModel
        Accessible.role: Accessible.List
        Accessible.name: ringingAccessibleText !== "" ? ringingAccessibleText
                                                      : qsTr("Team Telephony Window") + languageChangeProperty

        delegate: Rectangle {
            id: row
            objectName: "blfRow"
            width: lines.width
            height: container.rowHeight
            color: rowArea.containsMouse ? "#1a000000" : "transparent"

            readonly property QtObject contact: model.contact !== undefined ? model.contact : null
            readonly property int lineState: contact ? contact.blfState : 0
            readonly property bool ringing: lineState === 3

            Rectangle {
                id: lamp
                objectName: "stateIcon"
                width: 12
                height: 12
                radius: 6
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                color: container.stateColor(row.lineState)
            }

            Column {
                anchors.left: lamp.right
                anchors.leftMargin: 10
                anchors.right: answer.visible ? answer.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "name"
                    width: parent.width
                    text: model.display !== undefined ? String(model.display) : ""
                    color: container.textColor
                    elide: Text.ElideRight
                    font.pixelSize: 13
                }
                Text {
                    objectName: "state"
                    width: parent.width
                    text: container.stateText(row.lineState)
                    color: container.textColor
                    elide: Text.ElideRight
                    font.pixelSize: 11
                }
            }

            // A press selects; the selection dragged onto a conversation joins it.
            Quorvane.DragArea {
                id: rowArea
                objectName: "blfRowArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedMouseButtons: Qt.LeftButton | Qt.RightButton
                mimeType: container.contactFormat
                // The drag carries the selection as it is when the drag starts.
                onStartDrag: data = blfSelectionHandler.selectionAsString()

                onPressed: function(button, modifiers, position) {
                    if (button === Qt.LeftButton || !blfSelectionModel.selectionModel.isRowSelected(index))
                        blfSelectionHandler.select(index, modifiers)
                    contacts = blfSelectionHandler.selection
                }
                onClicked: function(button, modifiers, position) {
                    if (button === Qt.RightButton && blfSelectionHandler.selection.length === 1 && menuHandler)
                        menuHandler.showBlfContactMenu(row.contact)
                }
                onDoubleClicked: function(button, modifiers, position) {
                    if (row.ringing)
                        pickupBlfCall(row.contact)
                }
            }

            Button {
                id: answer
                objectName: "answerButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: row.ringing && allowPickup
                text: qsTr("Answer") + languageChangeProperty
                onClicked: pickupBlfCall(row.contact)
            }

            ToolTip {
                objectName: "callerTip"
                visible: rowArea.containsMouse && row.ringing && text !== ""
                // Read again whenever the callers change.
                readonly property string caller: container.callerOf(row.contact, row.ringing, ringingAccessibleText)
                text: caller !== "" ? qsTr("%1 is calling").arg(caller) + languageChangeProperty : ""
            }

            DropArea {
                anchors.fill: parent
                keys: [container.contactFormat, container.activeCommFormat]
                onEntered: {
                    drag.accepted = blfContactsDragDropHandler.checkDropAllowed(row.contact, container.draggedText(drag))
                }
                onDropped: {
                    blfContactsDragDropHandler.handleDrop(row.contact, container.draggedText(drop))
                    drop.accept()
                }
            }
        }
    }

    function callerOf(contact, ringing, callers) {
        return contact && ringing ? getBlfAlertedContactTooltip(contact.blfContactId) : ""
    }

    function draggedText(event) {
        if (event.formats.indexOf(activeCommFormat) >= 0)
            return event.getDataAsString(activeCommFormat)
        return event.getDataAsString(contactFormat)
    }
}
