import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// Certificates of the inserted smart card; the selected one is handed to the handler.
Item {
    id: root
    height: loginHandler.certificateDataModel.count > 0 ? 275 : 72

    signal signInRequested()

    function moveSelection(step) {
        certificates.currentIndex = Math.max(0, Math.min(certificates.count - 1, certificates.currentIndex + step))
    }
    function writeSelection() {
        if (certificates.currentItem)
            loginHandler.certificateId = certificates.currentItem.certId
    }

    ControlStyles { id: controlStyles }

    TextLabel {
        id: heading
        objectName: "certificateHeading"
        width: parent.width
        wrapMode: Text.WordWrap
        readonly property bool hasCertificates: loginHandler.loginState === LoginHandler.SignedOut
                                                && loginHandler.certificateDataModel.count > 0
        color: newZulkStyle.getColor(hasCertificates ? "PrimaryContentText" : "ErrorText")
        text: (hasCertificates ? qsTr("Available Certificates")
                               : qsTr("Could not find active certificates. Try reinserting your card. If problem persists contact your administrator"))
              + languageChangeProperty
    }

    ListView {
        id: certificates
        objectName: "certificateList"
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: loginHandler.certificateDataModel
        onCurrentIndexChanged: root.writeSelection()
        onCountChanged: root.writeSelection()
        Component.onCompleted: {
            currentIndex = loginHandler.indexOfLastSelectedCertificate()
            root.writeSelection()
        }

        QQC2.ScrollBar.vertical: QQC2.ScrollBar {
            id: scrollBar
            contentItem: Loader {
                readonly property Item control: scrollBar
                sourceComponent: controlStyles.scrollViewStyle
            }
        }

        delegate: Rectangle {
            id: row
            width: certificates.width
            height: 80
            color: newZulkStyle.getColor(ListView.isCurrentItem ? "ListSelectedBackground"
                                                                                : (rowMouse.containsMouse ? "ListHoverBackground" : "LoginBackground"))
            readonly property string certId: model.CertID
            readonly property string purpose: qsTr("%1%2").arg(rootWindow.getTranslatedStringForIntendedPurpose(model.IntendedPurpose))
                                                             .arg(model.UnknownIntendedPurpose)

            QQC2.ToolTip.visible: rowMouse.containsMouse
            QQC2.ToolTip.text: qsTr("Issued to: %1").arg(model.subject) + "\n"
                               + qsTr("Intended Purpose: %1%2").arg(rootWindow.getTranslatedStringForIntendedPurpose(model.IntendedPurpose)).arg(model.UnknownIntendedPurpose) + "\n"
                               + qsTr("Expiration Date: %1").arg(model.NotValidAfter) + "\n"
                               + qsTr("Serial Number: %1").arg(model.Serial) + languageChangeProperty

            Column {
                anchors.fill: parent
                anchors.margins: 8
                TextLabel { width: parent.width; text: qsTr("Issued to:") + " " + model.subject + languageChangeProperty }
                TextLabel { width: parent.width; text: qsTr("Intended Purpose:") + " " + row.purpose + languageChangeProperty }
                TextLabel { width: parent.width; text: qsTr("Expiration Date:") + " " + model.NotValidAfter + languageChangeProperty }
                TextLabel { width: parent.width; text: qsTr("Serial Number:") + " " + model.Serial + languageChangeProperty }
            }
            MouseArea {
                id: rowMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: certificates.currentIndex = index
                onDoubleClicked: {
                    certificates.currentIndex = index
                    if (loginHandler.pivSmartCardState === KJSmartCard.KJCARD_IN)
                        root.signInRequested()
                }
            }
        }
    }
}
