import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0
import "../Notifications"

// The sign-in view: binds straight to the core's sign-in handler.
Rectangle {
    id: root
    width: 280
    height: 598 + menubarHeight
    color: newZulkStyle.getColor(rootWindow.settingsVisible ? "ContentBackground" : "LoginBackground")

    readonly property int state_: loginHandler.loginState
    readonly property var idps: loginHandler.idPListModel
    readonly property bool signedOut: state_ === LoginHandler.SignedOut
    readonly property bool initializing: state_ === LoginHandler.Initializing
    readonly property bool ssoMode: idps.selectedLoginMode !== IdPListModel.UserNameLogin
    readonly property bool cardInserted: loginHandler.pivSmartCardState === KJSmartCard.KJCARD_IN
    readonly property bool cardViewLoaded: loginHandler.usePIVLogin && cardInserted
    readonly property bool usernameViewLoaded: content.item !== null && content.source.toString().indexOf("UsernameLogin") >= 0
    property bool editingServerOrAccessCode: false
    // The window's height limits (618 and 688) leave this much above the sign-in content.
    readonly property int menubarHeight: 20
    property string prevAccessCode: ""

    readonly property string mainButtonText: {
        if (initializing)
            return editingServerOrAccessCode ? qsTr("Save") : qsTr("Continue")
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
            if (!view)
                return false
            if (view.showAccessCodeField)
                return view.accessCodeText !== ""
            // Without an address field or region choice (the build's default address, or the
            // access-code edition) there is no address for the user to give.
            var addressGiven = view.showUrlField || view.showRegions ? view.urlText !== "" : true
            return addressGiven && (!loginHandler.useCustomerSSOContext || view.ssoContextValid)
        }
        if (ssoMode)
            return true
        return loginHandler.password !== "" || loginHandler.hasLongLiveToken || !signedOut
    }

    function mainButtonClicked() {
        if (initializing) {
            var view = content.item
            if (AppInfo.isUCaaSVariant) {
                if (loginHandler.accessCode !== prevAccessCode) {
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
            editingServerOrAccessCode = false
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

    // The server-address editor: the region choice when the handler offers regions, else
    // the address field.
    function handleEditServerClicked() {
        editingServerOrAccessCode = true
        loginHandler.loginState = LoginHandler.Initializing
        if (content.item && content.item.focusRegionOrUrl)
            content.item.focusRegionOrUrl()
    }
    function handleEditAccessCode() {
        prevAccessCode = loginHandler.accessCode
        editingServerOrAccessCode = true
        loginHandler.loginState = LoginHandler.Initializing
        if (content.item && content.item.focusAccessCode)
            content.item.focusAccessCode()
    }
    function cancelEditing() {
        if (AppInfo.isUCaaSVariant)
            loginHandler.accessCode = prevAccessCode
        else if (content.item && content.item.resetUrl)
            content.item.resetUrl()
        editingServerOrAccessCode = false
        loginHandler.loginState = LoginHandler.SignedOut
    }

    readonly property bool showEditServer: signedOut && !loginHandler.usePIVLogin
                                           && (!loginHandler.hasDefaultDmUrl() || loginHandler.useCustomerSSOContext)
                                           && !rootWindow.settingsVisible
    readonly property bool showEditServerMenuItem: showEditServer && !AppInfo.isUCaaSVariant
    readonly property bool showEditAccessCodeMenuItem: AppInfo.isUCaaSVariant && signedOut && !rootWindow.settingsVisible
                                                       && !loginHandler.accessCodeBranded

    // Alt reaches the menu bar wherever the focus is.
    Keys.forwardTo: [loginMenuBar]
    Keys.onPressed: {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && mainButtonEnabled
                && !settingsLoader.active && (initializing || signedOut)) {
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
                root.handleEditAccessCode()
        }
    }

    ControlStyles { id: controlStyles }

    // Texts on the sign-in background take the sign-in colours, which follow that background
    // and not the dark mode of the other windows.
    function loginTextColor(name) { return newZulkStyle.getColor(name) }

    // The check boxes below the sign-in button, in the shared check-box style.
    component LoginCheckBox: QQC2.CheckBox {
        id: box
        padding: 0
        spacing: 8
        font.family: newZulkStyle.fontFamily
        indicator: Loader {
            readonly property Item control: box
            x: box.leftPadding
            y: (box.height - height) / 2
            sourceComponent: controlStyles.checkBoxStyle
        }
        contentItem: TextLabel {
            leftPadding: box.indicator.width + box.spacing
            verticalAlignment: Text.AlignVCenter
            text: box.text
            enabled: box.enabled
            // The sign-in colours: they follow the sign-in background, not the dark mode.
            color: newZulkStyle.getColor(box.enabled ? "PrimaryLoginText" : "SecondaryLoginText")
        }
    }

    // Menu-bar entries of the window, voted from the view's state.
    readonly property QtObject signInVoter: menuBarHandler.getVoterObject(MenuBarActionId.ESignIn, root)
    readonly property QtObject cancelSignInVoter: menuBarHandler.getVoterObject(MenuBarActionId.ECancelSignIn, root)
    readonly property QtObject editAccessCodeVoter: menuBarHandler.getVoterObject(MenuBarActionId.EEditAccessCode, root)
    readonly property QtObject editServerAddressVoter: menuBarHandler.getVoterObject(MenuBarActionId.EEditServerAddress, root)
    Binding { target: root.signInVoter; property: "visible"; value: root.signedOut }
    Binding { target: root.signInVoter; property: "enabled"; value: root.mainButtonEnabled && !rootWindow.settingsVisible }
    Binding { target: root.cancelSignInVoter; property: "visible"; value: root.state_ === LoginHandler.SigningIn }
    Binding { target: root.editAccessCodeVoter; property: "visible"; value: root.showEditAccessCodeMenuItem }
    Binding { target: root.editServerAddressVoter; property: "visible"; value: root.showEditServerMenuItem }
    Connections {
        target: menuBarHandler.getMenuItem(MenuBarActionId.EEditServerAddress)
        function onTriggered() {
            if (root.showEditServerMenuItem)
                root.handleEditServerClicked()
        }
    }

    Window {
        id: frame
        anchors.fill: parent
        menuBar: loginMenuBar
        windowContext: menuBarHandler.windowContext
    }
    MenuBar {
        id: loginMenuBar
        objectName: "menuBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.menubarHeight
        z: 2
        menuModel: menuBarHandler.menuModel
    }

    // The style's sign-in picture (branded when the service supplies one) as the top banner.
    Image {
        id: banner
        objectName: "signInBanner"
        anchors.top: loginMenuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 120
        visible: !rootWindow.settingsVisible
        source: newZulkStyle.logoSource
        fillMode: Image.PreserveAspectCrop
        clip: true
        cache: false
    }

    NetworkUnavailableNotification {
        id: networkNotice
        objectName: "networkUnavailable"
        anchors.top: loginMenuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        hasLoggedIn: false
    }

    Column {
        id: signInContent
        objectName: "signInContent"
        visible: !rootWindow.settingsVisible
        anchors.top: networkNotice.visible ? networkNotice.bottom : banner.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        spacing: 12

        TextLabel {
            visible: modeSelector.visible
            text: qsTr("I want to sign in with...") + languageChangeProperty
        }
        NavSelector {
            id: modeSelector
            objectName: "modeSelector"
            visible: root.signedOut && root.idps.count > 1 && !loginHandler.usePIVLogin
            width: parent.width
            menuModel: root.idps
            currentIndex: root.idps.currentIndex
            maxListHeight: 230
            titleString: rootWindow.getTranslatedNameFor(root.idps.selectedLoginMode) + languageChangeProperty
            delegateSource: TextLabel {
                leftPadding: 8
                verticalAlignment: Text.AlignVCenter
                text: parent && parent.entry ? rootWindow.getTranslatedNameFor(parent.entry.loginMode) + languageChangeProperty : ""
            }
            onActivated: {
                root.idps.handleLoginModeSelection(type)
                loginHandler.clearLongLiveToken()
            }
            onNextItem: if (root.idps.currentIndex + 1 < root.idps.count) activated(root.idps.currentIndex + 1)
            onPrevItem: if (root.idps.currentIndex > 0) activated(root.idps.currentIndex - 1)
        }

        Loader {
            id: content
            objectName: "signInLoader"
            width: parent.width
            focus: true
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
            TextLabel {
                objectName: "progressText"
                anchors.verticalCenter: parent.verticalCenter
                color: root.loginTextColor("PrimaryLoginText")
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

        TextButton {
            id: mainButton
            objectName: "mainButton"
            width: parent.width
            height: 32
            visible: root.signedOut || root.initializing || root.state_ === LoginHandler.FetchingIntraLoginInfo
                     || root.state_ === LoginHandler.SigningIn
            label: root.mainButtonText + languageChangeProperty
            enabled: root.mainButtonEnabled
            onClicked: root.mainButtonClicked()
        }
        TextButton {
            objectName: "cancelEditButton"
            width: parent.width
            height: 32
            visible: root.editingServerOrAccessCode && root.initializing
            label: qsTr("Cancel") + languageChangeProperty
            onClicked: root.cancelEditing()
        }

        TextLabel {
            objectName: "forgotPassword"
            visible: root.signedOut && rootWindow.showPwHelpLink && root.usernameViewLoaded
            text: qsTr("Forgot Password?") + languageChangeProperty
            font.underline: true
            // The underline marks the link; the accent colour reads below 4.5:1 on the background.
            color: root.loginTextColor("PrimaryLoginText")
            Accessible.role: Accessible.Link
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: rootWindow.showPwHelp()
            }
        }

        LoginCheckBox {
            objectName: "systemBrowserCheck"
            visible: root.signedOut && root.ssoMode
            text: qsTr("Sign-in with system browser") + languageChangeProperty
            checked: loginHandler.useSignInWithSystemBrowser
            onToggled: loginHandler.useSignInWithSystemBrowser = checked
        }
        LoginCheckBox {
            id: rememberPassword
            objectName: "rememberPasswordCheck"
            visible: root.signedOut && (loginHandler.usePIVLogin ? root.usernameViewLoaded : !loginHandler.authServiceAvailable)
            enabled: loginHandler.password !== "" && (!content.item || content.item.showUrlField !== true || content.item.urlText !== "")
            text: qsTr("Remember password") + languageChangeProperty
            checked: loginHandler.rememberPassword
            onToggled: loginHandler.rememberPassword = checked
        }
        LoginCheckBox {
            objectName: "saveLoginCheck"
            visible: root.signedOut && !loginHandler.usePIVLogin && loginHandler.authServiceAvailable
            text: qsTr("Save login") + languageChangeProperty
            checked: loginHandler.saveLogin
            onToggled: loginHandler.saveLogin = checked
        }
        LoginCheckBox {
            objectName: "autoLoginCheck"
            visible: rememberPassword.visible
            enabled: rememberPassword.enabled && rememberPassword.checked
            text: qsTr("Sign in automatically") + languageChangeProperty
            checked: loginHandler.autoLogin
            onToggled: loginHandler.autoLogin = checked
        }
        TextLabel {
            objectName: "insertCardHint"
            visible: root.signedOut && loginHandler.usePIVLogin && !root.cardInserted
            text: qsTr("Or Insert your PIV Card to sign in.") + languageChangeProperty
            color: root.loginTextColor("PrimaryLoginText")
        }
    }

    Loader {
        id: settingsLoader
        objectName: "settingsLoader"
        anchors.top: loginMenuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomLogo.top
        active: rootWindow.settingsVisible
        sourceComponent: SettingsContainer {
            objectName: "settingsContainer"
            model: rootWindow.settingsModel
        }
    }

    // The project's wordmark, drawn in the style's font and colours.
    Row {
        id: bottomLogo
        objectName: "bottomLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bottomBar.top
        anchors.bottomMargin: 8
        spacing: 4
        Text {
            objectName: "wordmarkName"
            text: "kestrov"
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 16
            font.weight: Font.Bold
            font.letterSpacing: 1
            color: newZulkStyle.getColor(rootWindow.settingsVisible ? "PrimaryContentText" : "PrimaryLoginText")
        }
        Text {
            anchors.baseline: parent.children[0].baseline
            text: "connect"
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 16
            font.weight: Font.Light
            font.letterSpacing: 1
            color: newZulkStyle.getColor(rootWindow.settingsVisible ? "SecondaryContentText" : "SecondaryLoginText")
        }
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

        TextLabel {
            objectName: "versionText"
            anchors.verticalCenter: parent.verticalCenter
            color: root.loginTextColor("SecondaryLoginText")
            text: AppInfo.version
        }
        Button {
            id: settingsButton
            objectName: "settingsButton"
            anchors.right: parent.right
            width: 24
            height: 24
            visible: !rootWindow.settingsOnlyMode
            image_base: "qrc:/windows/LoginWindow/settings.png"
            description: qsTr("Settings") + languageChangeProperty
            active: settingsMenu.opened
            onClicked: settingsMenu.toggle()
            onShowTooltip: {
                buttonTip.parent = item
                buttonTip.text = text
                buttonTip.open()
            }
            onHideTooltip: buttonTip.close()
        }
        QQC2.ToolTip {
            id: buttonTip
            objectName: "buttonToolTip"
            delay: 500
            font.family: newZulkStyle.fontFamily
        }

        // The settings menu: Escape closes it at once, a press outside or the window losing
        // focus once it has been open for 200 ms.
        PopOverWindow {
            id: settingsMenu
            objectName: "settingsMenu"
            width: 220
            height: implicitHeight
            contentHeight: entries.contentHeight
            y: -height
            x: parent.width - width
            z: 1
            anchorItem: settingsButton
            anchorOffset: settingsButton.x + settingsButton.width / 2 - x
            closeDelay: 200

            readonly property var allEntries: [
                { key: "options", text: qsTr("Options"), shown: rootWindow.showPreferencesLink && !rootWindow.settingsVisible },
                { key: "login", text: qsTr("Login"), shown: rootWindow.settingsVisible },
                { key: "editLoginInfo", text: qsTr("Edit Login Info"), shown: root.showEditServerMenuItem },
                { key: "help", text: qsTr("Help"), shown: rootWindow.showHelpLink },
                { key: "editAccessCode", text: qsTr("Edit Access Code"), shown: root.showEditAccessCodeMenuItem }
            ]
            readonly property var shownEntries: allEntries.filter(function(entry) { return entry.shown })

            function run(key) {
                close()
                switch (key) {
                case "options": rootWindow.triggerPreferencesAction(); break
                case "login":
                    rootWindow.hideSettings()
                    signInContent.forceActiveFocus()
                    break
                case "editLoginInfo": root.handleEditServerClicked(); break
                case "help": rootWindow.showHelpClicked(); break
                case "editAccessCode": rootWindow.onEditAccessCodeTriggered(); break
                }
            }

            onOpenedChanged: if (opened) entries.currentIndex = 0

            ListView {
                id: entries
                objectName: "settingsMenuEntries"
                anchors.fill: parent
                focus: true
                interactive: false
                keyNavigationEnabled: true
                model: settingsMenu.shownEntries
                delegate: Rectangle {
                    objectName: "settingsMenuEntry_" + modelData.key
                    width: entries.width
                    height: 40
                    color: newZulkStyle.getColor(entryMouse.containsMouse || ListView.isCurrentItem ? "ListHoverBackground" : "ContentBackground")
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData.text

                    TextLabel {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text + languageChangeProperty
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: settingsMenu.run(modelData.key)
                    }
                }
                Keys.onReturnPressed: if (currentIndex >= 0) settingsMenu.run(settingsMenu.shownEntries[currentIndex].key)
                Keys.onEnterPressed: if (currentIndex >= 0) settingsMenu.run(settingsMenu.shownEntries[currentIndex].key)
            }
        }
    }
}
