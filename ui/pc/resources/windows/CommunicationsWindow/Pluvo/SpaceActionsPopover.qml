import QtQuick 2.15
import Quorvane 2.0

// The action list under the header: one row per action of pluvoSpaceActionsModel.
FocusScope {
    id: page
    objectName: "spaceActionsList"

    property Item popover: null
    readonly property QtObject conversation: popover ? popover.pluvoConversation : null

    function trigger(spaceType) {
        switch (spaceType) {
        case PluvoSpaceActions.SetAsFavorites:
            conversation.favorite = !conversation.favorite
            break
        case PluvoSpaceActions.EditSpaceSettings:
            popover.showEditSpaceSettings = true
            break
        case PluvoSpaceActions.Notifications:
            if (conversation.type === PluvoConversation.One2One)
                conversation.muted = !conversation.muted
            else
                popover.showNotificationSettings = true
            break
        case PluvoSpaceActions.LeaveSpace:
            rootWindow.openLeaveRoomDialog()
            break
        default:
            console.assert(false, "Unsupported action")
        }
    }

    implicitHeight: actions.y + actions.height + 8

    PopoverHeader {
        id: header
        y: 20
        width: page.width
        conversation: page.conversation
    }
    Column {
        id: actions
        y: header.y + header.height + 16
        width: page.width
        Repeater {
            model: typeof pluvoSpaceActionsModel !== "undefined" ? pluvoSpaceActionsModel : null
            delegate: Rectangle {
                id: row
                objectName: "spaceAction_" + model.spaceType
                width: actions.width
                height: 40
                activeFocusOnTab: true
                color: hover.containsMouse ? newZulkStyle.getColor("ListHoverBackground") : "transparent"
                border.width: activeFocus ? 1 : 0
                border.color: newZulkStyle.getColor("FocusRing")
                Accessible.role: Accessible.Button
                Accessible.name: model.display
                Accessible.onPressAction: page.trigger(model.spaceType)
                Keys.onReturnPressed: page.trigger(model.spaceType)
                Keys.onEnterPressed: page.trigger(model.spaceType)
                Keys.onSpacePressed: page.trigger(model.spaceType)

                Image {
                    id: icon
                    x: 16
                    width: 12
                    height: 12
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 12
                    sourceSize.height: 12
                    source: brandedImgs ? brandedImgs.pathPrefix() + model.decoration : ""
                }
                Text {
                    objectName: "spaceActionText"
                    anchors.left: icon.right
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    font.family: newZulkStyle.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.Normal
                    color: model.spaceType === PluvoSpaceActions.LeaveSpace
                           ? newZulkStyle.getColor("SymbolicRed") : newZulkStyle.getColor("PrimaryContentText")
                    text: model.display
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: page.trigger(model.spaceType)
                }
            }
        }
    }
}
