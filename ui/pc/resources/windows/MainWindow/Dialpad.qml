import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0

// The dial pad: the number field, twelve keys and the call buttons. A call goes out through
// the window's actions, which act on the number handed over just before.
Rectangle {
    id: dialpad
    color: styleColor("ContentBackground")

    readonly property alias number: field.text

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function typeKey(key) {
        field.insert(field.cursorPosition, key)
        field.forceActiveFocus()
    }
    // Hands the number to the window; false when there is none to call.
    function prepareCall() {
        if (field.text === "")
            return false
        rootWindow.setDialpadLastDialedNumber(field.text)
        return true
    }
    // A hidden pad keeps the focus it had (Qt Quick moves none away from hidden items), so the
    // keys of another view may still reach it: only a pad that shows calls.
    function callWithDefaultAction() {
        if (dialpad.visible && prepareCall() && actionsProvider) {
            actionsProvider.triggerDefaultAction()
            numberCalled()
        }
    }
    // A placed call takes the number along (it stays the last dialled one), so the pad is
    // ready for the next.
    function numberCalled() {
        field.clear()
    }

    // The number field takes the keys whenever the pad shows, also in a view restored at start.
    onVisibleChanged: if (visible) field.forceActiveFocus()
    Component.onCompleted: if (visible) field.forceActiveFocus()

    // Return calls wherever the focus is in the pad: the field, a key, or the pad itself. A call
    // button takes Return for its own action.
    Keys.onReturnPressed: callWithDefaultAction()
    Keys.onEnterPressed: callWithDefaultAction()

    Connections {
        target: rootWindow
        // A number from a link (or none, when the search is cleared), ready to call.
        function onDialpadText(text) {
            field.text = text
            field.cursorPosition = field.length
            if (dialpad.visible)
                field.forceActiveFocus()
        }
        // Asked for while it already shows, the pad takes back the focus from another part of
        // the window (the search field, a list), so that typing and Return reach it.
        function onDialpadRequested() {
            if (dialpad.visible)
                field.forceActiveFocus()
        }
    }

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(12, (parent.height - height) / 2)
        width: Math.min(parent.width - 24, 232)
        spacing: 16

        QQC2.TextField {
            id: field
            objectName: "dialpadField"
            width: parent.width
            height: 40
            horizontalAlignment: TextInput.AlignHCenter
            selectByMouse: true
            maximumLength: QmlHelper.getPhoneNumberMaxLength()
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 20
            color: dialpad.styleColor("PrimaryContentText")
            placeholderText: qsTr("Enter a number")
            placeholderTextColor: dialpad.styleColor("SecondaryText")
            Accessible.name: qsTr("Number to call")
            validator: SpaceRemoverRegExpValidator { regExp: /[0-9*#+().-]*/ }
            background: Rectangle {
                color: "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: field.activeFocus ? 2 : 1
                    color: field.activeFocus ? dialpad.styleColor("FocusRing") : dialpad.styleColor("SecondaryText")
                }
            }
            Keys.onEscapePressed: text = ""
        }

        Grid {
            id: keys
            objectName: "dialpadKeys"
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 3
            columnSpacing: 12
            rowSpacing: 8

            Repeater {
                model: [["1", ""], ["2", "ABC"], ["3", "DEF"], ["4", "GHI"], ["5", "JKL"], ["6", "MNO"],
                        ["7", "PQRS"], ["8", "TUV"], ["9", "WXYZ"], ["*", ""], ["0", "+"], ["#", ""]]
                delegate: Rectangle {
                    id: key
                    readonly property string digit: modelData[0]
                    objectName: "dialpadKey" + digit
                    width: 64
                    height: 48
                    radius: 6
                    color: keyArea.pressed ? dialpad.styleColor("MainBackground") : "transparent"
                    border.width: activeFocus ? 2 : 1
                    border.color: activeFocus ? dialpad.styleColor("FocusRing") : dialpad.styleColor("PrimarySeparator")
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: digit
                    Accessible.onPressAction: dialpad.typeKey(digit)
                    // Space types the key; Return goes on to the pad, which calls.
                    Keys.onSpacePressed: dialpad.typeKey(key.digit)

                    TextLabel {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: modelData[1] === "" ? (parent.height - height) / 2 : 4
                        font.pixelSize: 20
                        text: key.digit
                    }
                    TextLabel {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        font.pixelSize: 9
                        color: dialpad.styleColor("SecondaryText")
                        visible: text !== ""
                        text: modelData[1]
                    }
                    MouseArea {
                        id: keyArea
                        anchors.fill: parent
                        onClicked: dialpad.typeKey(key.digit)
                    }
                }
            }
        }

        DialpadCallButtons {
            objectName: "dialpadCallButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: field.text !== ""
            model: rootWindow.dialpadButtonsModel
            onAboutToTrigger: dialpad.prepareCall()
            onTriggered: dialpad.numberCalled()
        }
    }
}
