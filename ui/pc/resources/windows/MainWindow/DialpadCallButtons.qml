import QtQuick 2.15
import Quorvane 2.0

// The round call buttons under the dial pad: the default one large in the middle. The
// actions come from the window's action provider, whose source holds the dialled number.
Row {
    id: buttons
    property alias model: repeater.model
    readonly property int buttonCount: repeater.count

    // Just before an action triggers, so that the number to call can be handed over.
    signal aboutToTrigger()
    // Once the action has run.
    signal triggered()

    function trigger(action) {
        if (!action)
            return
        buttons.aboutToTrigger()
        action.trigger()
        buttons.triggered()
    }

    spacing: 16
    height: 52
    opacity: enabled ? 1.0 : 0.5

    // Keeps a lone pair or single button off the edge.
    Item {
        objectName: "callButtonsSpacer"
        width: 32
        height: 52
        visible: repeater.count < 3
    }

    Repeater {
        id: repeater
        delegate: Rectangle {
            readonly property var action: model.action
            readonly property int actionId: action ? action.actionId : Action.None
            readonly property bool large: model.isDefaultAction === true

            objectName: "callButton" + actionId
            anchors.verticalCenter: parent.verticalCenter
            width: large ? 52 : 32
            height: width
            radius: width / 2
            color: newZulkStyle.getColor("PrimaryButton")
            activeFocusOnTab: true

            Accessible.role: Accessible.Button
            Accessible.name: glyph.text
            Accessible.onPressAction: buttons.trigger(action)
            Keys.onPressed: {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    buttons.trigger(action)
                    event.accepted = true
                }
            }

            Rectangle {
                objectName: "focusRing"
                anchors.fill: parent
                anchors.margins: -3
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: newZulkStyle.getColor("FocusRing")
                visible: parent.activeFocus
            }

            Text {
                id: glyph
                anchors.centerIn: parent
                color: newZulkStyle.getColor("PrimaryButtonReverse")
                font.family: newZulkStyle.fontFamily
                font.pixelSize: parent.width / 3
                text: actionId === Action.VideoCall ? qsTr("Video")
                      : actionId === Action.QorxCall ? qsTr("Other device")
                      : qsTr("Call")
                elide: Text.ElideRight
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
            }

            MouseArea {
                anchors.fill: parent
                onClicked: buttons.trigger(action)
            }
        }
    }
}
