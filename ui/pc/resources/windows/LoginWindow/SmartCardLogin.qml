import QtQuick 2.15
import Quorvane 2.0
// Last so that its controls win over same-named native types.
import QtQuick.Controls 2.15
// The native module has its own ToolTip type; the attached one comes from here.
import QtQuick.Controls 2.15 as QQC2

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

    Text {
        id: heading
        objectName: "certificateHeading"
        width: parent.width
        wrapMode: Text.WordWrap
        readonly property bool hasCertificates: loginHandler.loginState === LoginHandler.SignedOut
                                                && loginHandler.certificateDataModel.count > 0
        color: hasCertificates ? (newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black")
                               : (newZulkStyle ? newZulkStyle.getColor("ErrorText") : "red")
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

        delegate: ItemDelegate {
            id: row
            width: certificates.width
            height: 80
            highlighted: ListView.isCurrentItem
            readonly property string certId: model.CertID
            readonly property string purpose: qsTr("%1%2").arg(rootWindow.getTranslatedStringForIntendedPurpose(model.IntendedPurpose))
                                                             .arg(model.UnknownIntendedPurpose)
            QQC2.ToolTip.visible: hovered
            QQC2.ToolTip.text: qsTr("Issued to: %1").arg(model.subject) + "\n"
                          + qsTr("Intended Purpose: %1%2").arg(rootWindow.getTranslatedStringForIntendedPurpose(model.IntendedPurpose)).arg(model.UnknownIntendedPurpose) + "\n"
                          + qsTr("Expiration Date: %1").arg(model.NotValidAfter) + "\n"
                          + qsTr("Serial Number: %1").arg(model.Serial) + languageChangeProperty
            contentItem: Column {
                Text { text: qsTr("Issued to:") + " " + model.subject + languageChangeProperty; elide: Text.ElideRight; width: row.width - 16 }
                Text { text: qsTr("Intended Purpose:") + " " + row.purpose + languageChangeProperty; elide: Text.ElideRight; width: row.width - 16 }
                Text { text: qsTr("Expiration Date:") + " " + model.NotValidAfter + languageChangeProperty; elide: Text.ElideRight; width: row.width - 16 }
                Text { text: qsTr("Serial Number:") + " " + model.Serial + languageChangeProperty; elide: Text.ElideRight; width: row.width - 16 }
            }
            onClicked: certificates.currentIndex = index
            onDoubleClicked: {
                certificates.currentIndex = index
                if (loginHandler.pivSmartCardState === KJSmartCard.KJCARD_IN)
                    root.signInRequested()
            }
        }
    }
}
