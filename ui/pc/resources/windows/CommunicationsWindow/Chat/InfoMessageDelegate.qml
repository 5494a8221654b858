import QtQuick 2.12
import Quorvane 2.0

// An information line of the conversation, with "Read more..." for refused file types.
ChatDelegateBase {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 400
    height: infoText.height + (readMore.visible ? 3 + readMore.height : 0) + 16
    selectableText: infoText

    readonly property bool showReadMore: !!model.showReadMoreLink

    Accessible.role: showReadMore ? Accessible.Grouping : Accessible.StaticText
    Accessible.name: qsTr("Information message, %1").arg(QmlHelper.toPlainText(model.display || ""))
                     + rootWindow.languageChangeProperty

    TextEdit {
        id: infoText
        objectName: "infoText"
        y: 8
        width: row.width
        readOnly: true
        selectByMouse: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        horizontalAlignment: TextEdit.AlignHCenter
        font.pixelSize: 12
        color: newZulkStyle.getColor("SecondaryContentText")
        selectionColor: newZulkStyle.getColor("HighlightedBackground")
        selectedTextColor: color
        text: model.display || ""
        onLinkActivated: row.openLink(link)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: infoText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }
    Text {
        id: readMore
        objectName: "readMoreLink"
        visible: row.showReadMore
        anchors.top: infoText.bottom
        anchors.topMargin: 3
        anchors.left: infoText.left
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.underline: readMoreArea.containsMouse
        color: newZulkStyle.getColor(readMoreArea.containsMouse ? "PrimaryContentText"
                                                                                 : "SecondaryContentText")
        text: qsTr("Read more...") + rootWindow.languageChangeProperty
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: commsSessionUiData.showProhibitedExtensionsClicked()
        MouseArea {
            id: readMoreArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                commsSessionUiData.showProhibitedExtensionsClicked()
                row.buttonClicked()
            }
        }
    }
    Rectangle {
        objectName: "focusRing"
        visible: row.activeFocus
        x: 0
        y: infoText.y
        width: row.width
        height: (readMore.visible ? readMore.y + readMore.height : infoText.y + infoText.height) - infoText.y
        radius: 4
        color: "transparent"
        border.width: 2
        border.color: newZulkStyle.getColor("FocusRing")
    }
}
