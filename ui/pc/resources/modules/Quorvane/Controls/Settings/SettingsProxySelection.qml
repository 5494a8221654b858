import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// No proxy, the system's proxy or the client's own, with the client proxy's servers and ports.
Column {
    id: proxyRow

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool clientProxy: settingsItem ? settingsItem.clientProxy === true : false

    objectName: "settingsItem_" + settingsTextId
    enabled: settingsItem ? settingsItem.enabled : false
    opacity: enabled ? 1.0 : 0.5
    spacing: 2

    ControlStyles { id: controlStyles }
    QQC2.ButtonGroup { id: proxyGroup }

    TextLabel {
        width: proxyRow.width
        visible: text !== ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: newZulkStyle.getColor(_inContentBackground ? "PrimaryContentText" : "PrimaryText")
        text: proxyRow.settingsItem ? proxyRow.settingsItem.description : ""
    }

    Repeater {
        model: [
            { name: "noProxy", text: qsTr("No proxy") },
            { name: "systemProxy", text: qsTr("Use system proxy") },
            { name: "clientProxy", text: qsTr("Use client proxy") }
        ]
        delegate: QQC2.RadioButton {
            id: proxyRadio
            readonly property string propertyName: modelData.name
            readonly property int settingsTextId: proxyRow.settingsTextId
            objectName: propertyName
            width: proxyRow.width
            padding: 4
            spacing: 8
            text: modelData.text
            font.pixelSize: 12
            QQC2.ButtonGroup.group: proxyGroup
            checked: proxyRow.settingsItem ? proxyRow.settingsItem[propertyName] === true : false
            indicator: Loader {
                readonly property Item control: proxyRadio
                x: proxyRadio.leftPadding
                y: (proxyRadio.height - height) / 2
                sourceComponent: controlStyles.settingsRadioButtonStyle
            }
            contentItem: TextLabel {
                leftPadding: proxyRadio.indicator.width + proxyRadio.spacing
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                text: proxyRadio.text
            }
            // The newly chosen one and the one it replaces both write.
            onCheckedChanged: {
                if (proxyRow.settingsItem && proxyRow.settingsItem[propertyName] !== checked)
                    proxyRow.settingsItem[propertyName] = checked
            }
            Keys.onReturnPressed: if (!checked) { toggle(); toggled() }
            Keys.onEnterPressed: if (!checked) { toggle(); toggled() }
        }
    }

    Repeater {
        model: [
            { name: "server", text: qsTr("Web Proxy Server"), port: false },
            { name: "port", text: qsTr("Port"), port: true },
            { name: "secureServer", text: qsTr("Secure Web Proxy Server"), port: false },
            { name: "securePort", text: qsTr("Port"), port: true }
        ]
        delegate: TextField {
            id: proxyField
            readonly property string propertyName: modelData.name
            readonly property bool isPort: modelData.port
            readonly property int settingsTextId: proxyRow.settingsTextId
            objectName: propertyName
            x: 24
            width: proxyRow.width - 24
            height: 28
            enabled: proxyRow.clientProxy
            font.pixelSize: 12
            actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
            placeholderText: modelData.text
            text: proxyRow.settingsItem && proxyRow.settingsItem[propertyName] !== undefined ? String(proxyRow.settingsItem[propertyName]) : ""
            maximumLength: isPort ? String(QmlHelper.getPortMaxValue()).length : QmlHelper.getURLMaxLength()
            validator: isPort ? portValidator : serverValidator
            background: SettingsTextFieldBackground { control: proxyField }
            onEditingFinished: {
                if (proxyRow.settingsItem && String(proxyRow.settingsItem[propertyName]) !== text)
                    proxyRow.settingsItem[propertyName] = text
            }
        }
    }

    IntValidator {
        id: portValidator
        bottom: 0
        top: QmlHelper.getPortMaxValue()
    }
    SpaceRemoverRegExpValidator {
        id: serverValidator
        regExp: proxyRow.settingsItem ? proxyRow.settingsItem.validatorRegExp : /.*/
    }
}
