import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

// One ring number: its field and, where offered, its answer-confirmation check box. In the
// empty row a finished edit sends the new number.
Item {
    id: row

    // A Utils::Settings::SimultaneousRingDetailItem given to the view; in a settings column the row's own.
    property QtObject settingsItem: null
    readonly property QtObject detail: settingsItem ? settingsItem
                                                    : (typeof modelData !== "undefined" ? modelData : null)
    readonly property int settingsTextId: detail ? detail.textId : -1
    readonly property bool rowEnabled: detail ? detail.enabled : false
    readonly property bool showAnswerConfirmation: detail && detail.showAnswerConfirmation !== undefined
                                                   ? detail.showAnswerConfirmation : false

    // A click breaks the check box's binding: what the server reports later moves it again.
    Connections {
        target: row.detail
        ignoreUnknownSignals: true
        function onAnswerConfirmationChanged(answerConfirmation) {
            confirmationBox.checked = answerConfirmation
        }
        function onPhoneNumberChanged(phoneNumber) {
            numberField.text = phoneNumber
        }
    }

    objectName: "settingsItem_" + settingsTextId
    implicitHeight: content.implicitHeight
    width: parent ? parent.width : 0
    opacity: rowEnabled ? 1.0 : 0.5

    Column {
        id: content
        width: row.width
        spacing: 4

        TextField {
            id: numberField
            objectName: "simultaneousRingNumber"
            width: parent.width
            text: row.detail && row.detail.phoneNumber !== undefined ? row.detail.phoneNumber : ""
            placeholderText: qsTr("Set number")
            maximumLength: QmlHelper.getPhoneNumberMaxLength()
            enabled: row.rowEnabled
            onEditingFinished: {
                if (row.detail && row.detail.phoneNumber !== text)
                    row.detail.phoneNumber = text
            }
        }

        CheckBox {
            id: confirmationBox
            objectName: "simultaneousRingAnswerConfirmation"
            visible: row.showAnswerConfirmation
            text: qsTr("Answer confirmation required")
            enabled: row.rowEnabled
            checked: row.detail && row.detail.answerConfirmation !== undefined ? row.detail.answerConfirmation : false
            onToggled: if (row.detail) row.detail.answerConfirmation = checked
        }
    }
}
