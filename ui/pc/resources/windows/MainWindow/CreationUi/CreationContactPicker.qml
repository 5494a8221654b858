import QtQuick 2.15
import QtQuick.Controls 2.15

// The contact part of a creation form: a search field, its results, and the chosen contacts.
Column {
    id: picker
    objectName: "contactPicker"

    property alias searchField: search
    readonly property bool hasSelection: creationUiData && creationUiData.contactSelectionModel
                                         ? chosen.count > 0 : false
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")

    spacing: 4

    TextField {
        id: search
        objectName: "searchField"
        width: parent.width
        placeholderText: qsTr("Type a name or number")
        text: creationUiData ? creationUiData.searchText : ""
        onTextEdited: creationUiData.searchText = text
    }

    ListView {
        id: results
        objectName: "searchResults"
        width: parent.width
        height: Math.min(contentHeight, 160)
        clip: true
        visible: search.text.length > 0
        model: creationUiData ? creationUiData.contactModel : null
        delegate: ItemDelegate {
            objectName: "searchResultRow"
            width: results.width
            text: model.display !== undefined ? model.display : ""
            enabled: model.itemType === 1
            onClicked: {
                if (creationUiData.contactSelectionModel.appendContactObject(model.modelItem))
                    search.clear()
            }
        }
    }

    Flow {
        objectName: "chosenContacts"
        width: parent.width
        spacing: 4

        Repeater {
            id: chosen
            model: creationUiData ? creationUiData.contactSelectionModel : null
            delegate: Button {
                objectName: "chosen" + index
                text: model.display + "  \u00d7"
                onClicked: creationUiData.contactSelectionModel.removeContact(index)
            }
        }
    }
}
