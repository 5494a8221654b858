import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// A user name and a password. A user name typed different from the stored one drops the
// stored password at once; each field writes its property when the edit finishes.
Column {
    id: credentials

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 4

    TextLabel {
        width: credentials.width
        visible: text !== ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: credentials.settingsItem ? credentials.settingsItem.description : ""
    }

    TextField {
        id: userName
        objectName: "userNameField"
        readonly property int settingsTextId: credentials.settingsTextId
        width: credentials.width
        height: 28
        font.pixelSize: 12
        maximumLength: QmlHelper.getTextFieldMaxLength()
        actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
        placeholderText: qsTr("Username")
        readOnly: credentials.settingsItem ? credentials.settingsItem.readOnly : false
        text: credentials.settingsItem ? credentials.settingsItem.username : ""
        background: SettingsTextFieldBackground { control: userName }
        onTextEdited: {
            if (credentials.settingsItem && text !== credentials.settingsItem.username && credentials.settingsItem.password !== "")
                credentials.settingsItem.password = ""
        }
        onEditingFinished: if (credentials.settingsItem && credentials.settingsItem.username !== text) credentials.settingsItem.username = text
    }

    TextField {
        id: password
        objectName: "passwordField"
        readonly property int settingsTextId: credentials.settingsTextId
        width: credentials.width
        height: visible ? 28 : 0
        visible: !userName.readOnly
        enabled: userName.text !== ""
        font.pixelSize: 12
        echoMode: TextInput.Password
        maximumLength: QmlHelper.getTextFieldMaxLength()
        actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
        placeholderText: qsTr("Password")
        text: credentials.settingsItem ? credentials.settingsItem.password : ""
        background: SettingsTextFieldBackground { control: password }
        onEditingFinished: if (credentials.settingsItem && credentials.settingsItem.password !== text) credentials.settingsItem.password = text
    }

    Connections {
        target: credentials.settingsItem
        function onActivated() { userName.forceActiveFocus(Qt.OtherFocusReason) }
    }
}
