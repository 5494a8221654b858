import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

Rectangle {
    id: root
    width: 625
    height: 450
    color: newZulkStyle.getColor("ContentBackground")

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string fontFamily: newZulkStyle.fontFamily
    // The ring marks the button the keys act on, also from the start.
    readonly property color focusColor: newZulkStyle.getColor("FocusRing")
    // The answer that goes on ("I Agree", "Continue Setup") in the brand's button colour; the one
    // that leaves in grey.
    readonly property color primaryColor: newZulkStyle.getColor("PrimaryButton")
    readonly property color primaryTextColor: newZulkStyle.getColor("PrimaryButtonReverse")
    // The first "I Agree" shows the end of the text; only the second one accepts. A reader who
    // already has the end in sight has nothing left to be shown: the first press accepts.
    property int agreePresses: 0

    function scrollToEnd() {
        agreementView.contentY = Math.max(0, agreementView.contentHeight - agreementView.height)
    }

    Flickable {
        id: agreementView
        objectName: "agreementView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 12
        clip: true
        contentWidth: width
        contentHeight: agreementText.height
        boundsBehavior: Flickable.StopAtBounds
        // Always shown while the text is longer than the view, so the reader sees there is more.
        ScrollBar.vertical: ScrollBar {
            objectName: "agreementScrollBar"
            policy: agreementView.contentHeight > agreementView.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        TextEdit {
            id: agreementText
            objectName: "agreementText"
            x: 24
            y: 24
            width: agreementView.width - 48
            height: implicitHeight + 24
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            font.pixelSize: 14
            font.family: root.fontFamily
            color: root.textColor
            text: QmlHelper.addHrefs(qsTr("EULA") + languageChangeProperty).replace(/\n/g, "<br>")
            onLinkActivated: function(link) { Qt.openUrlExternally(link) }
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        spacing: 12

        Button {
            id: cancelButton
            objectName: "cancelButton"
            height: 36
            width: Math.max(72, contentItem.implicitWidth + 48)
            text: qsTr("Cancel") + languageChangeProperty
            font.family: root.fontFamily
            background: Rectangle {
                radius: height / 2
                color: cancelButton.down ? "#d0d0d0" : "#e8e8e8"
                border.width: cancelButton.activeFocus ? 2 : 0
                border.color: root.focusColor
            }
            onClicked: confirmation.open()
        }

        Button {
            id: agreeButton
            objectName: "agreeButton"
            height: 36
            width: Math.max(84, contentItem.implicitWidth + 48)
            text: qsTr("I Agree") + languageChangeProperty
            font.family: root.fontFamily
            focus: true
            background: Rectangle {
                radius: height / 2
                color: agreeButton.down ? Qt.darker(root.primaryColor, 1.2) : root.primaryColor
                border.width: agreeButton.activeFocus ? 2 : 0
                border.color: root.focusColor
            }
            palette.buttonText: root.primaryTextColor
            onClicked: {
                root.agreePresses += 1
                if (root.agreePresses === 1 && !agreementView.atYEnd) {
                    root.scrollToEnd()
                    return
                }
                rootWindow.onLicenseAccepted()
                rootWindow.close()
            }
        }
    }

    Popup {
        id: confirmation
        objectName: "confirmation"
        modal: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        anchors.centerIn: parent
        width: 380
        padding: 20
        background: Rectangle {
            color: root.color
            radius: 6
            border.color: "#c0c0c0"
        }

        Column {
            width: parent.width
            spacing: 12

            Text {
                objectName: "confirmationTitle"
                width: parent.width
                text: qsTr("Confirmation") + languageChangeProperty
                font.pixelSize: 16
                font.bold: true
                font.family: root.fontFamily
                color: root.textColor
            }

            Text {
                objectName: "confirmationText"
                width: parent.width
                text: qsTr("Are you sure you want to quit %1 Setup?").arg(productName) + languageChangeProperty
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                font.family: root.fontFamily
                color: root.textColor
            }

            Row {
                anchors.right: parent.right
                spacing: 12

                Button {
                    id: quitButton
                    objectName: "quitButton"
                    height: 36
                    width: Math.max(72, contentItem.implicitWidth + 48)
                    text: qsTr("Quit") + languageChangeProperty
                    font.family: root.fontFamily
                    background: Rectangle {
                        objectName: "quitBackground"
                        radius: height / 2
                        color: quitButton.down ? "#d0d0d0" : "#e8e8e8"
                        border.width: quitButton.activeFocus ? 2 : 0
                        border.color: root.focusColor
                    }
                    onClicked: {
                        rootWindow.onCloseClicked()
                        confirmation.close()
                        rootWindow.close()
                    }
                }

                Button {
                    id: continueButton
                    objectName: "continueButton"
                    height: 36
                    width: Math.max(84, contentItem.implicitWidth + 48)
                    text: qsTr("Continue Setup") + languageChangeProperty
                    font.family: root.fontFamily
                    background: Rectangle {
                        objectName: "continueBackground"
                        radius: height / 2
                        color: continueButton.down ? Qt.darker(root.primaryColor, 1.2) : root.primaryColor
                        border.width: continueButton.activeFocus ? 2 : 0
                        border.color: root.focusColor
                    }
                    palette.buttonText: root.primaryTextColor
                    onClicked: confirmation.close()
                }
            }
        }
    }
}
