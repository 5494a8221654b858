import QtQuick 2.15
import Quorvane 2.0
// Last so that its controls win over same-named native types.
import QtQuick.Controls 2.15
// The native module has its own ToolTip type; the attached one comes from here.
import QtQuick.Controls 2.15 as QQC2

// The sign-in view: binds straight to the core's sign-in handler.
Rectangle {
    id: root
    width: 280
    height: 598
    color: newZulkStyle ? newZulkStyle.getColor(rootWindow.settingsVisible ? "ContentBackground" : "LoginBackground") : "white"

    readonly property int state_: loginHandler.loginState
    readonly property var idps: loginHandler.idPListModel
    readonly property bool signedOut: state_ === LoginHandler.SignedOut
    readonly property bool initializing: state_ === LoginHandler.Initializing
    readonly property bool ssoMode: idps.selectedLoginMode !== IdPListModel.UserNameLogin
    readonly property bool cardInserted: loginHandler.pivSmartCardState === KJSmartCard.KJCARD_IN
    readonly property bool cardViewLoaded: loginHandler.usePIVLogin && cardInserted
    readonly property bool usernameViewLoaded: content.item !== null && content.source.toString().indexOf("UsernameLogin") >= 0
    property bool editing: false
    property string notedAccessCode: ""

    readonly property string mainButtonText: {
        if (initializing)
            return editing ? qsTr("Save") : qsTr("Continue")
        if (signedOut)
            return idps.selectedLoginMode === IdPListModel.BAM_SSO && !loginHandler.hasLongLiveToken
                    ? qsTr("Go to Sign-in Screen") : qsTr("Sign In")
        return qsTr("Cancel")
    }
    readonly property bool mainButtonEnabled: {
        if (!AppInfo.networkAvailable)
            return false
        if (cardViewLoaded)
            return loginHandler.certificateDataModel.count > 0
        if (initializing) {
            var view = content.item
            if (!view || !view.showAccessCodeField && !view.showUrlField && !view.showRegions)
                return true
            if (view.showAccessCodeField)
                return view.accessCodeText !== ""
            return view.urlText !== "" && (!loginHandler.useCustomerSSOContext || view.ssoContextValid)
        }
        if (ssoMode)
            return true
        return loginHandler.password !== "" || loginHandler.hasLongLiveToken || !signedOut
    }

    function mainButtonClicked() {
        if (initializing) {
            var view = content.item
            if (AppInfo.isUCaaSVariant) {
                if (loginHandler.accessCode !== notedAccessCode) {
                    loginHandler.username = ""
                    loginHandler.saveLogin = false
                }
                loginHandler.startBamDiscovery()
            } else {
                if (view && view.urlText !== loginHandler.qorxAddress) {
                    loginHandler.qorxAddress = view.urlText
                    loginHandler.clearLongLiveToken()
                }
                loginHandler.startFetchingIdPs()
            }
            editing = false
        } else if (signedOut) {
            if (idps.selectedLoginMode === IdPListModel.UserNameLogin)
                idps.setSelectedUrl("")
            loginHandler.beginSignin()
        } else if (state_ === LoginHandler.FetchingPreLoginInfo || state_ === LoginHandler.FetchingIntraLoginInfo) {
            loginHandler.cancelPreLoginDiscovery()
        } else {
            loginHandler.signout()
        }
    }

    function editLoginInfo() {
        editing = true
        loginHandler.loginState = LoginHandler.Initializing
        if (content.item && content.item.focusRegionOrUrl)
            content.item.focusRegionOrUrl()
    }
    function editAccessCode() {
        notedAccessCode = loginHandler.accessCode
        editing = true
        loginHandler.loginState = LoginHandler.Initializing
        if (content.item && content.item.focusAccessCode)
            content.item.focusAccessCode()
    }
    function cancelEditing() {
        if (AppInfo.isUCaaSVariant)
            loginHandler.accessCode = notedAccessCode
        else if (content.item && content.item.resetUrl)
            content.item.resetUrl()
        editing = false
        loginHandler.loginState = LoginHandler.SignedOut
    }

    Keys.onPressed: {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && mainButtonEnabled
                && !rootWindow.settingsVisible && (initializing || signedOut)) {
            mainButtonClicked()
            event.accepted = true
        } else if (cardViewLoaded && content.item && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
            content.item.moveSelection(event.key === Qt.Key_Up ? -1 : 1)
            event.accepted = true
        }
    }

    Connections {
        target: rootWindow
        function onEditAccessCode() {
            if (root.signedOut && !rootWindow.settingsVisible)
                root.editAccessCode()
        }
    }

    Column {
        id: signInContent
        objectName: "signInContent"
        visible: !rootWindow.settingsVisible
        anchors.top: parent.top
        anchors.topMargin: 32
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        spacing: 12

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: newZulkStyle ? newZulkStyle.logoSource : ""
            cache: false
        }

        Text {
            visible: root.signedOut && root.idps.count > 1 && !loginHandler.usePIVLogin
            text: qsTr("I want to sign in with...") + languageChangeProperty
        }
        ComboBox {
            id: modeSelector
            objectName: "modeSelector"
            visible: root.signedOut && root.idps.count > 1 && !loginHandler.usePIVLogin
            width: parent.width
            model: root.idps
            currentIndex: root.idps.currentIndex
            displayText: rootWindow.getTranslatedNameFor(root.idps.selectedLoginMode) + languageChangeProperty
            delegate: ItemDelegate {
                width: modeSelector.width
                text: rootWindow.getTranslatedNameFor(model.loginMode) + languageChangeProperty
            }
            // The list stays at most 230 high.
            Component.onCompleted: popup.height = Qt.binding(function() { return Math.min(230, popup.contentItem.implicitHeight) })
            onActivated: {
                root.idps.handleLoginModeSelection(index)
                loginHandler.clearLongLiveToken()
            }
        }

        Loader {
            id: content
            objectName: "signInLoader"
            width: parent.width
            visible: root.initializing || root.signedOut
            source: {
                if (loginHandler.usePIVLogin)
                    return root.cardInserted ? "SmartCardLogin.qml" : "UsernameLogin.qml"
                if (!root.ssoMode || !root.signedOut)
                    return "UsernameLogin.qml"
                if (root.idps.selectedLoginMode === IdPListModel.BAM_SSO || loginHandler.hasLongLiveToken)
                    return ""
                return "SSOOnlyLogin.qml"
            }
            onSourceChanged: rootWindow.resizeLoginWindow(loginHandler.usePIVLogin && root.cardInserted)
            onLoaded: {
                if (item.modeName !== undefined)
                    item.modeName = Qt.binding(function() { return rootWindow.getTranslatedNameFor(root.idps.selectedLoginMode) })
            }
            Connections {
                target: content.item
                ignoreUnknownSignals: true
                function onSignInRequested() { root.mainButtonClicked() }
            }
        }

        Row {
            objectName: "progress"
            visible: !root.initializing && !root.signedOut
            spacing: 8
            anchors.horizontalCenter: parent.horizontalCenter
            Image {
                id: spinner
                width: 32
                height: 32
                source: visible && brandedImgs ? brandedImgs.pathPrefix() + "components/spinners/login_spinner.png" : ""
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: spinner.visible
                }
            }
            Text {
                objectName: "progressText"
                anchors.verticalCenter: parent.verticalCenter
                text: {
                    switch (root.state_) {
                    case LoginHandler.DetectingProxy: return qsTr("Fetching Proxy Settings...") + languageChangeProperty
                    case LoginHandler.SigningOut: return qsTr("Signing Out...") + languageChangeProperty
                    case LoginHandler.FetchingPreLoginInfo: return qsTr("Loading...") + languageChangeProperty
                    default: return qsTr("Signing In...") + languageChangeProperty
                    }
                }
            }
        }

        Button {
            id: mainButton
            objectName: "mainButton"
            width: parent.width
            height: 32
            visible: root.signedOut || root.initializing || root.state_ === LoginHandler.FetchingIntraLoginInfo
                     || root.state_ === LoginHandler.SigningIn
            text: root.mainButtonText + languageChangeProperty
            enabled: root.mainButtonEnabled
            onClicked: root.mainButtonClicked()
        }
        Button {
            objectName: "cancelEditButton"
            width: parent.width
            height: 32
            visible: root.editing && root.initializing
            text: qsTr("Cancel") + languageChangeProperty
            onClicked: root.cancelEditing()
        }

        Text {
            objectName: "forgotPassword"
            visible: root.signedOut && rootWindow.showPwHelpLink && root.usernameViewLoaded
            text: qsTr("Forgot Password?") + languageChangeProperty
            font.underline: true
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: rootWindow.showPwHelp()
            }
        }

        CheckBox {
            objectName: "systemBrowserCheck"
            visible: root.signedOut && root.ssoMode
            text: qsTr("Sign-in with system browser") + languageChangeProperty
            checked: loginHandler.useSignInWithSystemBrowser
            onToggled: loginHandler.useSignInWithSystemBrowser = checked
        }
        CheckBox {
            id: rememberPassword
            objectName: "rememberPasswordCheck"
            visible: root.signedOut && (loginHandler.usePIVLogin ? root.usernameViewLoaded : !loginHandler.authServiceAvailable)
            enabled: loginHandler.password !== ""
            text: qsTr("Remember password") + languageChangeProperty
            checked: loginHandler.rememberPassword
            onToggled: loginHandler.rememberPassword = checked
        }
        CheckBox {
            objectName: "saveLoginCheck"
            visible: root.signedOut && !loginHandler.usePIVLogin && loginHandler.authServiceAvailable
            text: qsTr("Save login") + languageChangeProperty
            checked: loginHandler.saveLogin
            onToggled: loginHandler.saveLogin = checked
        }
        CheckBox {
            objectName: "autoLoginCheck"
            visible: rememberPassword.visible
            enabled: rememberPassword.enabled && rememberPassword.checked
            text: qsTr("Sign in automatically") + languageChangeProperty
            checked: loginHandler.autoLogin
            onToggled: loginHandler.autoLogin = checked
        }
        Text {
            visible: root.signedOut && loginHandler.usePIVLogin && !root.cardInserted
            text: qsTr("Or Insert your PIV Card to sign in.") + languageChangeProperty
        }
    }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bottomBar.top
        anchors.bottomMargin: 8
        source: "qrc:/windows/LoginWindow/bottom_logo.png"
    }

    Item {
        id: bottomBar
        objectName: "bottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: 24

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: AppInfo.version
        }
        Button {
            id: settingsButton
            objectName: "settingsButton"
            anchors.right: parent.right
            height: 24
            visible: !rootWindow.settingsOnlyMode
            text: "\u2699"
            QQC2.ToolTip.visible: hovered
            QQC2.ToolTip.text: qsTr("Settings") + languageChangeProperty
            onClicked: settingsMenu.opened ? settingsMenu.close() : settingsMenu.open()
        }
        Menu {
            id: settingsMenu
            objectName: "settingsMenu"
            width: 220
            y: -height
            x: parent.width - width
            MenuItem {
                height: visible ? 40 : 0
                visible: rootWindow.showPreferencesLink && !rootWindow.settingsVisible
                text: qsTr("Options") + languageChangeProperty
                onTriggered: rootWindow.triggerPreferencesAction()
            }
            MenuItem {
                height: visible ? 40 : 0
                visible: rootWindow.settingsVisible
                text: qsTr("Login") + languageChangeProperty
                onTriggered: {
                    rootWindow.hideSettings()
                    signInContent.forceActiveFocus()
                }
            }
            MenuItem {
                height: visible ? 40 : 0
                visible: root.signedOut && !loginHandler.usePIVLogin && !rootWindow.settingsVisible && !AppInfo.isUCaaSVariant
                         && (!loginHandler.hasDefaultDmUrl() || loginHandler.useCustomerSSOContext)
                text: qsTr("Edit Login Info") + languageChangeProperty
                onTriggered: root.editLoginInfo()
            }
            MenuItem {
                height: visible ? 40 : 0
                visible: rootWindow.showHelpLink
                text: qsTr("Help") + languageChangeProperty
                onTriggered: rootWindow.showHelpClicked()
            }
            MenuItem {
                height: visible ? 40 : 0
                visible: AppInfo.isUCaaSVariant && root.signedOut && !rootWindow.settingsVisible && !loginHandler.accessCodeBranded
                text: qsTr("Edit Access Code") + languageChangeProperty
                onTriggered: rootWindow.onEditAccessCodeTriggered()
            }
        }
    }
}
