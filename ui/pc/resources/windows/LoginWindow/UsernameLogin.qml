import QtQuick 2.15
import Quorvane 2.0
// Last so that its controls win over same-named native types.
import QtQuick.Controls 2.15

// Server address, region and access code while initializing; user name and password once signed out.
FocusScope {
    id: root
    height: column.implicitHeight
    enabled: AppInfo.networkAvailable

    property bool editing: false
    property alias urlText: urlField.text
    property alias accessCodeText: accessCodeField.text
    readonly property bool initializing: loginHandler.loginState === LoginHandler.Initializing
    readonly property bool showRegions: initializing && loginHandler.regions.rowCount() > 0 && !AppInfo.isUCaaSVariant
    readonly property bool showUrlField: initializing && !showRegions && !loginHandler.hasDefaultDmUrl() && !AppInfo.isUCaaSVariant
    readonly property bool showAccessCodeField: initializing && AppInfo.isUCaaSVariant && !loginHandler.accessCodeBranded
    readonly property bool ssoContextValid: {
        var text = ssoContextField.text
        var at = text.indexOf("@")
        return at < 0 || text.substring(at + 1).indexOf(".") > 0
    }

    function focusRegionOrUrl() {
        if (showRegions)
            regionSelector.forceActiveFocus()
        else
            urlField.forceActiveFocus()
    }
    function focusAccessCode() { accessCodeField.forceActiveFocus() }
    function resetUrl() { urlField.text = loginHandler.qorxAddress }

    Column {
        id: column
        width: parent.width
        spacing: 8

        ComboBox {
            id: regionSelector
            objectName: "regionSelector"
            visible: root.showRegions
            width: parent.width
            model: loginHandler.regions
            textRole: "name"
            displayText: (loginHandler.regions.activeRegionLocalizedName !== ""
                          ? loginHandler.regions.activeRegionLocalizedName : qsTr("Select Region"))
                         + (loginHandler.regions.showHost && loginHandler.regions.activeRegionHost !== ""
                            ? " \u2022 " + loginHandler.regions.activeRegionHost : "")
                         + languageChangeProperty
            onActivated: loginHandler.regions.setActiveRegionIndex(index)
        }
        TextField {
            id: urlField
            objectName: "urlField"
            visible: root.showUrlField
            width: parent.width
            placeholderText: qsTr("Enter Login URL") + languageChangeProperty
            Component.onCompleted: text = loginHandler.qorxAddress
        }
        TextField {
            id: accessCodeField
            objectName: "accessCodeField"
            visible: root.showAccessCodeField
            width: parent.width
            placeholderText: qsTr("Enter Access Code") + languageChangeProperty
            text: loginHandler.accessCode
            onTextEdited: loginHandler.accessCode = text
        }
        TextField {
            id: ssoContextField
            objectName: "ssoContextField"
            visible: root.initializing && loginHandler.useCustomerSSOContext
            width: parent.width
            placeholderText: qsTr("Enter Enterprise Email") + languageChangeProperty
            text: loginHandler.customerSSOContext
            onTextEdited: loginHandler.customerSSOContext = text
        }
        ComboBox {
            id: usernameField
            objectName: "usernameField"
            visible: !root.initializing
            width: parent.width
            editable: true
            model: loginHandler.usernames
            focus: visible
            Component.onCompleted: editText = loginHandler.username
            onEditTextChanged: {
                var trimmed = editText.replace(/\s/g, "")
                if (trimmed !== editText)
                    editText = trimmed
                else
                    loginHandler.username = editText
            }
            Connections {
                target: loginHandler
                function onUsernameChanged() {
                    var index = usernameField.find(loginHandler.username)
                    if (index >= 0)
                        usernameField.currentIndex = index
                    if (usernameField.editText !== loginHandler.username)
                        usernameField.editText = loginHandler.username
                }
            }
        }
        TextField {
            id: passwordField
            objectName: "passwordField"
            visible: !root.initializing
            width: parent.width
            echoMode: TextInput.Password
            enabled: loginHandler.username !== ""
            placeholderText: (loginHandler.hasLongLiveToken ? "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022" : qsTr("Password"))
                             + languageChangeProperty
            onTextEdited: {
                if (loginHandler.hasLongLiveToken && loginHandler.loginState === LoginHandler.SignedOut)
                    loginHandler.clearLongLiveToken()
                loginHandler.password = text
            }
            onActiveFocusChanged: {
                if (activeFocus && loginHandler.hasLongLiveToken)
                    loginHandler.clearLongLiveToken()
            }
        }
    }
}
