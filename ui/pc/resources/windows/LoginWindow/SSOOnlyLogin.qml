import QtQuick 2.15
import Quorvane.Controls 2.0

// Tells the user that signing in continues on the provider's page.
Item {
    id: root
    height: 32

    property string modeName: ""

    TextLabel {
        objectName: "ssoNotice"
        anchors.fill: parent
        wrapMode: Text.WordWrap
        text: (root.modeName === qsTr("Other")
               ? qsTr("By clicking the below \"Sign In\" button, you will be redirected to other login screen.")
               : qsTr("By clicking the below \"Sign In\" button, you will be redirected to %1 login screen.").arg(root.modeName))
              + languageChangeProperty
    }
}
