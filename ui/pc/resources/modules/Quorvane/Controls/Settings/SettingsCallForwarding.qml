import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Quorvane 2.0

// One forwarding kind: its check box and number, the rings before forwarding where the kind
// has them, and the error with its "Reset" link.
Item {
    id: row

    // A Utils::Settings::CallForwardingItem: the row's own in a settings column.
    property QtObject settingsItem: typeof modelData !== "undefined" ? modelData : null
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1
    readonly property bool waiting: settingsItem ? settingsItem.waiting : false
    readonly property bool rowEnabled: settingsItem ? settingsItem.enabled : false
    readonly property bool rowReadOnly: settingsItem ? settingsItem.readOnly : false

    signal controlFocused(real y, real height)

    // Every whole number of the range but 1, as texts.
    function ringChoices(min, max) {
        var choices = []
        for (var rings = min; rings <= max; ++rings) {
            if (rings !== 1)
                choices.push(String(rings))
        }
        return choices
    }

    // A state the server reports goes back once to the row, which takes it without a request.
    Connections {
        target: row.settingsItem
        function onActiveChanged(active) {
            row.settingsItem.active = active
        }
    }

    implicitHeight: content.implicitHeight
    width: parent ? parent.width : 0

    Column {
        id: content
        width: row.width
        spacing: 4
        opacity: row.waiting ? 0.5 : 1.0

        Item {
            width: parent.width
            height: 28

            CheckBox {
                id: activeBox
                objectName: "callForwardingActive"
                anchors.left: parent.left
                anchors.right: numberField.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.settingsItem ? row.settingsItem.description : ""
                enabled: row.rowEnabled && !row.rowReadOnly
                checked: row.settingsItem ? row.settingsItem.active : false
                onToggled: {
                    if (row.settingsItem)
                        row.settingsItem.active = checked
                    numberField.forceActiveFocus()
                }
                onActiveFocusChanged: if (activeFocus) row.controlFocused(row.y, row.height)
            }

            TextField {
                id: numberField
                objectName: "callForwardingNumber"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.4
                text: row.settingsItem ? row.settingsItem.forwardToPhoneNumber : ""
                placeholderText: qsTr("Set number")
                maximumLength: QmlHelper.getPhoneNumberMaxLength()
                enabled: row.rowEnabled
                readOnly: row.rowReadOnly
                visible: !(row.rowReadOnly && text.length === 0)
                validator: SpaceRemoverRegExpValidator {
                    regExp: row.settingsItem ? row.settingsItem.validatorRegExp : /.*/
                }
                onEditingFinished: {
                    if (row.settingsItem)
                        row.settingsItem.forwardToPhoneNumber = text
                }
                onActiveFocusChanged: if (activeFocus) row.controlFocused(row.y, row.height)
            }
        }

        RowLayout {
            width: parent.width
            visible: row.settingsItem ? row.settingsItem.useNumberOfRings : false
            spacing: 8

            Label {
                text: qsTr("Number of rings before forwarding")
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }

            ComboBox {
                id: ringsBox
                objectName: "callForwardingRings"
                Layout.preferredWidth: 72
                enabled: row.rowEnabled && !row.rowReadOnly
                model: row.settingsItem ? row.ringChoices(row.settingsItem.numberOfRingsRangeMin,
                                                          row.settingsItem.numberOfRingsRangeMax) : []
                currentIndex: row.settingsItem ? model.indexOf(row.settingsItem.numberOfRings) : -1
                onActivated: {
                    if (row.settingsItem)
                        row.settingsItem.numberOfRings = textAt(index)
                }
                onActiveFocusChanged: if (activeFocus) row.controlFocused(row.y, row.height)
            }
        }

        RowLayout {
            width: parent.width
            visible: errorLabel.text.length > 0
            spacing: 8

            Label {
                id: errorLabel
                objectName: "callForwardingError"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: newZulkStyle ? newZulkStyle.getColor("ErrorText") : "red"
                text: row.settingsItem ? row.settingsItem.errorText : ""
            }

            Label {
                objectName: "callForwardingReset"
                visible: row.settingsItem ? row.settingsItem.useErrorResetLink : false
                text: "<a href=\"reset\">" + qsTr("Reset") + "</a>"
                textFormat: Text.StyledText
                onLinkActivated: if (row.settingsItem) row.settingsItem.errorResetLinkClicked()
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: row.waiting
        visible: running
    }
}
