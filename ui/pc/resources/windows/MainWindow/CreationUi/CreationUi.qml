import QtQuick 2.15

// The host of a creation tab: loads the form of the tab's mode and reports whether the form
// holds entered data, so that closing can ask before throwing it away.
Rectangle {
    id: creationUi
    objectName: "creationUi"

    // The form runs in a window of its own rather than in a tab of the main window.
    property bool usedInCommsWindow: false

    color: newZulkStyle.getColor("ContentBackground")

    Loader {
        id: form
        objectName: "creationForm"
        anchors.fill: parent
        source: creationUiData ? creationUiData.getSource() : ""
    }

    readonly property bool formHasInputData: form.item && form.item.hasInputData ? true : false
    onFormHasInputDataChanged: if (creationUiData) creationUiData.hasInputData = formHasInputData

    // In single-click mode a creation tab goes as soon as another tab is chosen.
    Connections {
        target: creationUiData
        function onIsActiveTabChanged() {
            if (creationUiData.singleClickMode)
                creationUiData.closeUi()
        }
    }
}
