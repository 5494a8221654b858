import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Quorvane 2.0

// One Anywhere location: its enabled box, its number and, behind "+", its description and
// options; then its error. The empty row has only the number.
Item {
    id: row

    // A Utils::Settings::VarnholtAnywhereLocationItem given to the view; in a settings column the row's own.
    property QtObject settingsItem: null
    readonly property QtObject location: settingsItem ? settingsItem
                                                      : (typeof modelData !== "undefined" ? modelData : null)
    readonly property int settingsTextId: location ? location.textId : -1
    readonly property bool rowEnabled: location ? location.enabled : false
    readonly property bool allowExpansion: location && location.allowExpansion !== undefined
                                           ? location.allowExpansion : false
    readonly property string locationDescription: location && location.locationDescription !== undefined
                                                  ? location.locationDescription : ""
    property bool expanded: false

    // Clicks break the controls' bindings: values the page refills move them again.
    Connections {
        target: row.location
        ignoreUnknownSignals: true
        function onActiveChanged(active) { activeBox.checked = active }
        function onPhoneNumberChanged(phoneNumber) { numberField.text = phoneNumber }
        function onLocationDescriptionChanged(description) { descriptionField.text = description }
        function onDontDivertCallsChanged(dontDivertCalls) { dontDivertBox.checked = dontDivertCalls }
        function onAnswerConfirmationChanged(answerConfirmation) { confirmationBox.checked = answerConfirmation }
        function onCallControlChanged(callControl) { callControlBox.checked = callControl }
    }

    objectName: "settingsItem_" + settingsTextId
    implicitHeight: content.implicitHeight
    width: parent ? parent.width : 0
    opacity: rowEnabled ? 1.0 : 0.5

    Column {
        id: content
        width: row.width
        spacing: 4

        RowLayout {
            width: parent.width
            spacing: 8

            CheckBox {
                id: activeBox
                objectName: "anywhereLocationActive"
                visible: row.allowExpansion
                enabled: row.rowEnabled
                checked: row.location ? row.location.active : false
                onToggled: if (row.location) row.location.active = checked
            }

            TextField {
                id: numberField
                objectName: "anywhereLocationNumber"
                Layout.fillWidth: true
                text: row.location && row.location.phoneNumber !== undefined ? row.location.phoneNumber : ""
                placeholderText: qsTr("Add number")
                maximumLength: QmlHelper.getPhoneNumberMaxLength()
                enabled: row.rowEnabled
                onEditingFinished: {
                    if (row.location && row.location.phoneNumber !== text)
                        row.location.phoneNumber = text
                }
            }

            Button {
                objectName: "anywhereLocationExpand"
                visible: row.allowExpansion
                enabled: row.rowEnabled
                text: row.expanded ? "-" : "+"
                Layout.preferredWidth: 28
                onClicked: row.expanded = !row.expanded
            }
        }

        Label {
            objectName: "anywhereLocationDescriptionLine"
            width: parent.width
            visible: !row.expanded && row.locationDescription.length > 0
            text: row.locationDescription
            elide: Text.ElideRight
        }

        Column {
            objectName: "anywhereLocationDetails"
            width: parent.width
            visible: row.expanded && row.allowExpansion
            spacing: 4

            TextField {
                id: descriptionField
                objectName: "anywhereLocationDescription"
                width: parent.width
                text: row.locationDescription
                placeholderText: qsTr("Set Description")
                maximumLength: QmlHelper.getTextFieldMaxLength()
                enabled: row.rowEnabled
                onEditingFinished: {
                    if (row.location && row.location.locationDescription !== text)
                        row.location.locationDescription = text
                }
            }
            CheckBox {
                id: dontDivertBox
                objectName: "anywhereLocationDontDivert"
                text: qsTr("Do not Divert Calls (e.g. Do not Forward)")
                enabled: row.rowEnabled
                checked: row.location && row.location.dontDivertCalls !== undefined ? row.location.dontDivertCalls : false
                onToggled: if (row.location) row.location.dontDivertCalls = checked
            }
            CheckBox {
                id: confirmationBox
                objectName: "anywhereLocationAnswerConfirmation"
                text: qsTr("Answer Confirmation")
                enabled: row.rowEnabled
                checked: row.location && row.location.answerConfirmation !== undefined
                         ? row.location.answerConfirmation : false
                onToggled: if (row.location) row.location.answerConfirmation = checked
            }
            CheckBox {
                id: callControlBox
                objectName: "anywhereLocationCallControl"
                text: qsTr("Call Control")
                enabled: row.rowEnabled
                checked: row.location && row.location.callControl !== undefined ? row.location.callControl : false
                onToggled: if (row.location) row.location.callControl = checked
            }
        }

        Label {
            objectName: "anywhereLocationError"
            width: parent.width
            visible: text.length > 0
            wrapMode: Text.WordWrap
            color: newZulkStyle.getColor("ErrorText")
            text: row.location ? row.location.errorText : ""
        }
    }
}
