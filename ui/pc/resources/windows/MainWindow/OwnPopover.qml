import QtQuick 2.15

// The user's own contact card: avatar, name, availability and status, and the availability
// choices. Escape closes it; the root closes it on a press outside.
FocusScope {
    id: popover
    width: 280
    height: content.implicitHeight + 24
    visible: false

    readonly property QtObject own: rootWindow.ownContact
    readonly property QtObject ownPresence: own ? own.presenceData : null
    readonly property QtObject helper: typeof presenceHelper !== "undefined" ? presenceHelper : null

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function open() {
        visible = true
        forceActiveFocus()
    }
    function close() { visible = false }

    Keys.onEscapePressed: close()

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: popover.styleColor("ContentBackground")
        border.color: popover.styleColor("PrimarySeparator")
    }

    Column {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        Row {
            width: parent.width
            spacing: 10
            ContactAvatar {
                id: avatar
                objectName: "ownPopoverAvatar"
                width: 48
                height: 48
                contact: popover.own
                ringColor: popover.styleColor("ContentBackground")
            }
            Column {
                width: parent.width - avatar.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "ownPopoverName"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.bold: true
                    color: popover.styleColor("PrimaryContentText")
                    text: popover.own ? popover.own.displayName : ""
                }
                Text {
                    objectName: "ownPopoverAvailability"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: popover.styleColor("PrimaryContentText")
                    text: popover.helper && popover.ownPresence
                          ? popover.helper.availabilityText(popover.ownPresence.state) : ""
                }
                Text {
                    objectName: "ownPopoverStatus"
                    width: parent.width
                    visible: text !== ""
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: popover.styleColor("SecondaryContentText")
                    text: popover.ownPresence ? popover.ownPresence.statusText : ""
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            visible: choices.count > 0
            color: popover.styleColor("PrimarySeparator")
        }

        // The availability menu's choices.
        Repeater {
            id: choices
            model: popover.helper ? popover.helper.menuModel : null
            delegate: Rectangle {
                readonly property QtObject item: model.menuItem
                readonly property bool shown: item !== null && item.visible && !item.separator && item.text !== ""
                objectName: "availabilityChoice"
                width: content.width
                height: shown ? 28 : 0
                visible: shown
                color: choiceArea.containsMouse ? popover.styleColor("ListHoverBackground") : "transparent"
                Accessible.role: Accessible.MenuItem
                Accessible.name: label.text
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    width: parent.width - 8
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: popover.styleColor(parent.item && parent.item.enabled ? "PrimaryContentText"
                                                                                 : "SecondaryContentText")
                    text: parent.item ? parent.item.text.replace("&", "") : ""
                }
                MouseArea {
                    id: choiceArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: parent.item !== null && parent.item.enabled
                    onClicked: {
                        parent.item.trigger()
                        popover.close()
                    }
                }
            }
        }
    }
}
