import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

Rectangle {
    id: root
    width: 200
    height: list.contentHeight + 8
    color: newZulkStyle.getColor("ContentBackground")
    border.color: newZulkStyle.getColor("PrimaryContentText")
    border.width: 1

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string fontFamily: newZulkStyle.fontFamily
    // A space needs the cloud service; anything else needs chat, unless chat is not part of
    // the account.
    readonly property bool chatUsable: !rootWindow.xmppEnabled || rootWindow.xmppConnected
    readonly property int spaceMode: 1

    MouseArea {
        objectName: "outside"
        anchors.fill: parent
        onPressed: rootWindow.hide()
    }

    ListView {
        id: list
        objectName: "modeList"
        anchors.fill: parent
        anchors.margins: 4
        interactive: false
        model: creationUiModes

        delegate: ItemDelegate {
            objectName: "mode" + model.mode
            width: list.width
            text: model.display
            font.family: root.fontFamily
            enabled: model.mode == root.spaceMode ? rootWindow.pluvoConnected : root.chatUsable
            onClicked: creationUiModes.setSelectedMode(model.mode)
        }
    }
}
