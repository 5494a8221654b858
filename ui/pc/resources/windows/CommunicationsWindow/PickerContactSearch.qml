import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0

// The search of a picker: a name typed here searches the user's contacts through the
// conversation; a contact found is chosen by a click, or the text itself by Return.
Column {
    id: search

    property QtObject uiData: null
    property string placeholder: ""
    property alias text: field.text
    property alias field: field

    // A contact of the results, or the typed text when Return is pressed on the field.
    signal contactChosen(QtObject contact)
    signal textAccepted(string text)

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    // Only some conversations search the user's contacts; elsewhere the text is only typed.
    readonly property bool searches: uiData !== null && uiData.searchManager !== null

    function clear() {
        field.clear()
        if (searches)
            uiData.searchTextChanged("")
    }

    spacing: 4

    TextField {
        id: field
        objectName: "pickerSearchField"
        width: parent.width
        actionsHandler: rootWindow.textFieldActionsHandler
        style: Component { PickerFieldFrame {} }
        placeholderText: search.placeholder
        maximumLength: 100
        // Names and addresses go into a query: a pasted tab would split them.
        validator: TabRemoverRegExpValidator { regExp: /.*/ }
        Accessible.name: search.placeholder
        onTextEdited: if (search.searches) search.uiData.searchTextChanged(text)
        onAccepted: if (text.length > 0) search.textAccepted(text)
    }

    ListView {
        id: results
        objectName: "pickerResults"
        width: parent.width
        height: Math.min(contentHeight, 160)
        clip: true
        visible: field.text.length > 0 && count > 0
        model: search.uiData ? search.uiData.contactModel : null
        delegate: Rectangle {
            id: row
            objectName: "pickerResult"
            readonly property bool isContact: model.itemType === 1
            readonly property string name: model.display !== undefined ? model.display : ""
            width: results.width
            // Group headers of the results are not choices.
            height: isContact ? 32 : 0
            visible: isContact
            color: hover.containsMouse ? (newZulkStyle.getColor("Separators")) : "transparent"
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                width: parent.width - 16
                elide: Text.ElideRight
                font.family: newZulkStyle.fontFamily
                font.pixelSize: 13
                color: search.textColor
                text: row.name
            }
            MouseArea {
                id: hover
                anchors.fill: parent
                hoverEnabled: true
                onClicked: search.contactChosen(model.modelItem)
            }
        }
    }
}
