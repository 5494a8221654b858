import QtQuick 2.15
import Quorvane 2.0

// The file strip over a cloud attachment: its type, name and size, and the buttons its
// state allows. The name gives way first when room is short.
MouseArea {
    id: strip
    objectName: "pluvoAttachmentControls"
    hoverEnabled: true
    acceptedButtons: Qt.NoButton

    // The attachment's transfer.
    property QtObject transfer: null
    // The attachment row: its save dialog and where it starts.
    property Item attachmentRow: null
    property bool outgoing: false
    // The row's local file path; only its suffix picks the type icon.
    property string filePath: ""
    property string primaryText: ""
    readonly property string secondaryText: transfer ? QmlHelper.formatSize(transfer.size) : ""
    property bool useIcon: false
    property bool previewPlaying: false

    signal showTooltip(string text)
    signal hideTooltip()
    signal buttonClicked()
    signal playPreview()
    signal pausePreview()

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property int transferState: transfer ? transfer.state : -1
    readonly property bool transferring: transferState === FileTransfer.STransferring
    // An offered file waits in SAskingUser here, as it does in SBegin.
    readonly property bool downloadable: transferState === FileTransfer.SBegin || transferState === FileTransfer.SAskingUser
                                         || transferring || transferState === FileTransfer.SFailed
    readonly property bool playable: !!transfer && transfer.hasPreview && transfer.isAnimated
                                     && String(transfer.animatedSource) !== ""
    readonly property int buttonsShown: (playable ? 1 : 0) + (openButton.visible ? 1 : 0)
                                        + (downloadButton.visible ? 1 : 0) + (previewButton.visible ? 1 : 0)
                                        + (deleteButton.visible ? 1 : 0)
    readonly property real freeSpace: width - buttonsShown * (32 + 6) - 6
    readonly property bool iconShown: useIcon && freeSpace >= 24 + 6 + 20
    readonly property string playDescription: (previewPlaying ? qsTr("Pause") : qsTr("Play"))
                                              + rootWindow.languageChangeProperty

    onPlayDescriptionChanged: hideTooltip()
    onEntered: {
        if (nameText.truncated || sizeText.truncated)
            showTooltip(primaryText + "\n" + secondaryText)
    }
    onExited: hideTooltip()

    function act(action) {
        switch (action) {
        case "play":
            if (previewPlaying)
                pausePreview()
            else
                playPreview()
            break
        case "open":
            if (uiData && uiData.messageModel && uiData.messageModel.sourceModel)
                uiData.messageModel.sourceModel.showFileInFolderClicked(transfer.transferId)
            break
        case "download":
            if (!transferring && attachmentRow)
                attachmentRow.openFileSaveDialog(transfer, attachmentRow.saveFolder)
            break
        case "preview":
            if (uiData)
                uiData.showAttachmentPreviewClicked(transfer)
            break
        case "delete":
            if (uiData)
                uiData.deletePluvoMessage(transfer.messageId)
            break
        }
        buttonClicked()
    }

    component StripButton: MouseArea {
        id: button
        property string action
        property string description
        property string imageName
        width: 32
        height: 32
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        activeFocusOnTab: visible
        Keys.onReturnPressed: strip.act(action)
        Keys.onEnterPressed: strip.act(action)
        Keys.onSpacePressed: strip.act(action)
        Accessible.role: Accessible.Button
        Accessible.name: description
        Accessible.onPressAction: strip.act(action)
        onEntered: strip.showTooltip(description)
        onExited: strip.hideTooltip()
        onClicked: strip.act(action)
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: newZulkStyle.getColor("CallControlButton")
            opacity: button.containsMouse ? 1 : 0.8
        }
        Rectangle {
            objectName: "buttonFocusRing"
            anchors.fill: parent
            visible: button.activeFocus
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: newZulkStyle.getColor("FocusRing")
        }
        Image {
            anchors.centerIn: parent
            width: 22
            height: 22
            visible: button.imageName !== ""
            source: brandedImgs && button.imageName !== ""
                    ? brandedImgs.pathPrefix() + "windows/Chat/" + button.imageName + "_normal.png" : ""
        }
    }

    Row {
        anchors.fill: parent
        spacing: 6

        Item {
            objectName: "fileTypeIcon"
            visible: strip.iconShown
            width: 24 + 6
            height: parent.height
            Image {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -3
                width: Math.min(implicitWidth, 24)
                height: Math.min(implicitHeight, 24)
                opacity: 0.5
                source: parent.visible ? "image://pluvo/file/" + strip.filePath : ""
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(20, strip.freeSpace - (strip.iconShown ? 24 + 6 : 0))

            Text {
                id: nameText
                objectName: "attachmentName"
                width: parent.width
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 14
                font.bold: true
                color: newZulkStyle.getColor("IncomingChatText")
                text: strip.primaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: strip.primaryText
            }
            Text {
                id: sizeText
                objectName: "attachmentSize"
                visible: strip.secondaryText !== ""
                width: parent.width
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.Light
                color: newZulkStyle.getColor("SecondaryContentText")
                text: strip.secondaryText
            }
        }
        StripButton {
            objectName: "playButton"
            visible: strip.playable
            action: "play"
            description: strip.playDescription
            imageName: strip.previewPlaying ? "thumbnail_pause" : "thumbnail_play"
        }
        StripButton {
            id: openButton
            objectName: "openButton"
            visible: strip.transferState === FileTransfer.SSuccess
            action: "open"
            description: qsTr("Open") + rootWindow.languageChangeProperty
            imageName: "thumbnail_open"
        }
        StripButton {
            id: downloadButton
            objectName: "downloadButton"
            visible: strip.downloadable
            action: "download"
            description: qsTr("Download") + rootWindow.languageChangeProperty
            imageName: strip.transferring ? "" : "thumbnail_download"
            Text {
                objectName: "downloadProgress"
                anchors.centerIn: parent
                visible: strip.transferring
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: newZulkStyle.getColor("NotificationText")
                text: strip.transfer ? strip.transfer.progress + "%" : ""
            }
        }
        StripButton {
            id: previewButton
            objectName: "previewButton"
            visible: !!strip.transfer && strip.transfer.hasPreview
            action: "preview"
            description: qsTr("Preview") + rootWindow.languageChangeProperty
            imageName: "thumbnail_view"
        }
        StripButton {
            id: deleteButton
            objectName: "deleteAttachmentButton"
            visible: strip.outgoing
            action: "delete"
            description: qsTr("Delete") + rootWindow.languageChangeProperty
            imageName: "thumbnail_delete"
        }
    }
}
