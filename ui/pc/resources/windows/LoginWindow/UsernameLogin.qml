import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// Server address, region and access code while initializing; user name and password once signed out.
FocusScope {
    id: root
    height: column.implicitHeight
    enabled: AppInfo.networkAvailable

    property alias urlText: urlField.text
    property alias accessCodeText: accessCodeField.text
    readonly property var regions: loginHandler.regions
    readonly property bool initializing: loginHandler.loginState === LoginHandler.Initializing
    readonly property bool showRegions: initializing && regions.rowCount() > 0 && !AppInfo.isUCaaSVariant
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
    // The field the window expects input in. The drop-down's own editor takes the keys, so
    // the focus goes there and not to the drop-down.
    function focusFirstField() {
        if (!root.initializing)
            usernameField.contentItem.forceActiveFocus()
        else if (root.showAccessCodeField)
            accessCodeField.forceActiveFocus()
        else if (root.showRegions || root.showUrlField)
            focusRegionOrUrl()
    }
    onInitializingChanged: focusFirstField()
    // A refused sign-in leaves the password to be typed again: the focus goes back there.
    property int lastLoginState: loginHandler.loginState
    Connections {
        target: loginHandler
        function onLoginStateChanged(state) {
            if (root.lastLoginState === LoginHandler.SigningIn && state === LoginHandler.SignedOut
                    && passwordField.visible && passwordField.enabled) {
                passwordField.forceActiveFocus()
                passwordField.selectAll()
            }
            root.lastLoginState = state
        }
    }
    Component.onCompleted: focusFirstField()
    function resetUrl() { urlField.text = loginHandler.qorxAddress }

    ControlStyles { id: controlStyles }

    // The fields sit on the sign-in cell colour, so their text takes the sign-in text colour.
    readonly property color fieldText: newZulkStyle.getColor("PrimaryLoginText")
    readonly property color hintText: newZulkStyle.getColor("SecondaryLoginText")

    Column {
        id: column
        width: parent.width
        spacing: 8

        NavSelector {
            id: regionSelector
            objectName: "regionSelector"
            visible: root.showRegions
            width: parent.width
            menuModel: root.regions
            delegateHeight: 28
            titleString: (root.regions.activeRegionLocalizedName !== ""
                          ? root.regions.activeRegionLocalizedName : qsTr("Select Region"))
                         + (root.regions.showHost && root.regions.activeRegionHost !== ""
                            ? " \u2022 " + root.regions.activeRegionHost : "")
                         + languageChangeProperty
            delegateSource: TextLabel {
                leftPadding: 8
                verticalAlignment: Text.AlignVCenter
                text: parent && parent.entry ? parent.entry.name
                                               + (root.regions.showHost ? " \u2022 " + parent.entry.host : "") : ""
            }
            onActivated: root.regions.setActiveRegionIndex(type)
            onNextItem: root.regions.nextRegion()
            onPrevItem: root.regions.prevRegion()
        }
        TextField {
            id: urlField
            objectName: "urlField"
            color: root.fieldText
            visible: root.showUrlField
            width: parent.width
            actionsHandler: textFieldActionsHandler
            style: controlStyles.loginWindowTextFieldStyle
            placeholderTextColor: root.hintText
            placeholderText: qsTr("Enter Login URL") + languageChangeProperty
            Component.onCompleted: text = loginHandler.qorxAddress
        }
        TextField {
            id: accessCodeField
            objectName: "accessCodeField"
            color: root.fieldText
            visible: root.showAccessCodeField
            width: parent.width
            actionsHandler: textFieldActionsHandler
            style: controlStyles.loginWindowTextFieldStyle
            placeholderTextColor: root.hintText
            placeholderText: qsTr("Enter Access Code") + languageChangeProperty
            text: loginHandler.accessCode
            onTextEdited: loginHandler.accessCode = text
        }
        TextField {
            id: ssoContextField
            objectName: "ssoContextField"
            color: root.fieldText
            visible: root.initializing && loginHandler.useCustomerSSOContext
            width: parent.width
            actionsHandler: textFieldActionsHandler
            style: controlStyles.loginWindowTextFieldStyle
            placeholderTextColor: root.hintText
            placeholderText: qsTr("Enter Enterprise Email") + languageChangeProperty
            text: loginHandler.customerSSOContext
            onTextEdited: loginHandler.customerSSOContext = text
        }
        QQC2.ComboBox {
            id: usernameField
            objectName: "usernameField"
            visible: !root.initializing
            width: parent.width
            height: 32
            editable: true
            model: loginHandler.usernames
            focus: visible
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 13
            palette.text: root.fieldText
            palette.buttonText: root.fieldText
            palette.dark: root.fieldText
            palette.base: newZulkStyle.getColor("LoginCellBackground")
            palette.window: newZulkStyle.getColor("LoginCellBackground")
            background: Loader {
                readonly property Item control: usernameField
                sourceComponent: controlStyles.loginWindowComboBoxStyle
            }
            Component.onCompleted: editText = loginHandler.username
            // The combo box draws no hint of its own: shown over its empty text field.
            Text {
                id: usernameHint
                objectName: "usernameHint"
                anchors.fill: usernameField.contentItem
                z: 1
                leftPadding: usernameField.contentItem.leftPadding
                rightPadding: usernameField.contentItem.rightPadding
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font: usernameField.font
                color: root.hintText
                visible: usernameField.editText === ""
                text: qsTr("Username") + languageChangeProperty
            }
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
            color: root.fieldText
            visible: !root.initializing
            width: parent.width
            height: 32
            echoMode: TextInput.Password
            // Shows the remembered password; empty once a sign-out forgot it.
            text: loginHandler.password
            enabled: loginHandler.username !== ""
            actionsHandler: textFieldActionsHandler
            style: controlStyles.loginPasswordStyle
            placeholderTextColor: root.hintText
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
