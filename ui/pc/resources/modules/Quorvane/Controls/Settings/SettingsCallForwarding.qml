import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Quorvane 2.0

// One forwarding kind: its check box and number, the rings before forwarding where the kind
// has them, and the error with its "Reset" link.
Item {
    id: row

    // A Utils::Settings::CallForwardingItem given to the view; in a settings column the row's own.
    property QtObject settingsItem: null
    // Not a default of settingsItem: that binding would replace an item given at creation.
    readonly property QtObject forwarding: settingsItem ? settingsItem
                                                        : (typeof modelData !== "undefined" ? modelData : null)
    readonly property int settingsTextId: forwarding ? forwarding.textId : -1
    readonly property bool waiting: forwarding ? forwarding.waiting : false
    readonly property bool rowEnabled: forwarding ? forwarding.enabled : false
    readonly property bool rowReadOnly: forwarding ? forwarding.readOnly : false
    // A row without forwarding data (a generic item) shows no number and no rings.
    readonly property string forwardToPhoneNumber: forwarding && forwarding.forwardToPhoneNumber !== undefined
                                                   ? forwarding.forwardToPhoneNumber : ""
    readonly property bool useNumberOfRings: forwarding && forwarding.useNumberOfRings !== undefined
                                             ? forwarding.useNumberOfRings : false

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

    // The state the check box last showed. A click breaks the box's binding, so a state the
    // server reports later moves it here, and that state goes back once, unchanged, to the row
    // (the core takes its own state back without a request).
    property bool shownActive: false
    onForwardingChanged: shownActive = forwarding ? forwarding.active : false
    Component.onCompleted: shownActive = forwarding ? forwarding.active : false
    Connections {
        target: row.forwarding
        function onActiveChanged(active) {
            if (row.shownActive === active)
                return
            row.shownActive = active
            activeBox.checked = active
            row.forwarding.active = active
        }
    }

    objectName: "settingsItem_" + settingsTextId
    implicitHeight: content.implicitHeight
    width: parent ? parent.width : 0

    Column {
        id: content
        width: row.width
        spacing: 4
        opacity: row.waiting ? 0.5 : 1.0

        // As tall as its controls, so the number fields of neighbouring kinds never overlap.
        Item {
            width: parent.width
            height: Math.max(28, activeBox.implicitHeight, numberField.visible ? numberField.implicitHeight : 0)

            CheckBox {
                id: activeBox
                objectName: "callForwardingActive"
                anchors.left: parent.left
                anchors.right: numberField.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.forwarding ? row.forwarding.description : ""
                enabled: row.rowEnabled && !row.rowReadOnly
                checked: row.forwarding ? row.forwarding.active : false
                onToggled: {
                    row.shownActive = checked
                    if (row.forwarding)
                        row.forwarding.active = checked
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
                text: row.forwardToPhoneNumber
                placeholderText: qsTr("Set number")
                maximumLength: QmlHelper.getPhoneNumberMaxLength()
                enabled: row.rowEnabled
                readOnly: row.rowReadOnly
                visible: !(row.rowReadOnly && text.length === 0)
                validator: SpaceRemoverRegExpValidator {
                    regExp: row.forwarding ? row.forwarding.validatorRegExp : /.*/
                }
                onEditingFinished: {
                    if (row.forwarding)
                        row.forwarding.forwardToPhoneNumber = text
                }
                onActiveFocusChanged: if (activeFocus) row.controlFocused(row.y, row.height)
            }
        }

        RowLayout {
            width: parent.width
            visible: row.useNumberOfRings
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
                model: row.useNumberOfRings ? row.ringChoices(row.forwarding.numberOfRingsRangeMin,
                                                             row.forwarding.numberOfRingsRangeMax) : []
                currentIndex: row.useNumberOfRings ? model.indexOf(row.forwarding.numberOfRings) : -1
                onActivated: {
                    if (row.forwarding)
                        row.forwarding.numberOfRings = textAt(index)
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
                color: newZulkStyle.getColor("ErrorText")
                text: row.forwarding ? row.forwarding.errorText : ""
            }

            Label {
                objectName: "callForwardingReset"
                visible: row.forwarding ? row.forwarding.useErrorResetLink : false
                text: "<a href=\"reset\">" + qsTr("Reset") + "</a>"
                textFormat: Text.StyledText
                onLinkActivated: if (row.forwarding) row.forwarding.errorResetLinkClicked()
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: row.waiting
        visible: running
    }
}
