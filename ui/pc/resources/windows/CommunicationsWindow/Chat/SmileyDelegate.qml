import QtQuick 2.12
import Quorvane 2.0

// One cell of the smiley picker.
FocusScope {
    id: cell
    width: 32
    height: 32

    property int imageSize: 24
    property string fileName: ""
    property bool showImages: false

    signal smileyClicked(int index)
    signal showTooltip(string text)
    signal hideTooltip()
    signal escapeClicked()

    Accessible.role: Accessible.Button
    Accessible.name: QmlHelper.getTranslatedSmileyDescription(model.description || "")
    Accessible.onPressAction: cell.smileyClicked(index)

    Keys.onReturnPressed: choose()
    Keys.onEnterPressed: choose()
    Keys.onEscapePressed: cell.escapeClicked()

    function choose() {
        cell.hideTooltip()
        cell.smileyClicked(index)
    }

    Image {
        id: smileyImage
        objectName: "smileyImage"
        visible: cell.showImages
        anchors.centerIn: parent
        width: cell.imageSize
        height: cell.imageSize
        source: visible ? cell.fileName : ""
    }
    Text {
        id: emojiText
        objectName: "smileyText"
        visible: !cell.showImages
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: cell.imageSize
        font.family: newZulkStyle.fontFamily
        color: newZulkStyle.getColor("PrimaryContentText")
        text: visible ? (model.emoji || "") : ""
    }
    MouseArea {
        anchors.fill: cell.showImages ? smileyImage : emojiText
        hoverEnabled: true
        onEntered: cell.showTooltip(model.smileyText || "")
        onExited: cell.hideTooltip()
        onClicked: cell.choose()
    }
}
