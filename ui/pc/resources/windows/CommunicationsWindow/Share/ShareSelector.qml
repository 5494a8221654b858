import QtQuick 2.12
import QtQuick.Controls 2.12
import Quorvane 2.0

// Lists the displays and applications that can be shared, each with a picture of it; the
// window is the context object.
Rectangle {
    id: root
    width: 608
    height: 448
    color: newZulkStyle.getColor("ContentBackground")

    property int selectedDisplay: 0
    // The process id of the chosen application; -1 while a display is chosen.
    property real selectedApplication: -1
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property color selectedColor: newZulkStyle.getColor("FocusRing")
    readonly property color tileBorderColor: newZulkStyle.getColor("Gray40")
    // Application icons are drawn again under a new name when they change.
    property int iconGeneration: Math.floor(Math.random() * 100000)

    Component.onCompleted: {
        if (share && typeof share.setAero === "function")
            share.setAero(false)
    }

    Text {
        id: heading
        objectName: "shareSelectorHeading"
        anchors { left: parent.left; top: parent.top; margins: 16 }
        text: qsTr("Choose what to share") + languageChangeProperty
        font.pixelSize: 16
        color: root.textColor
    }

    Flickable {
        id: tilesArea
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: buttons.top; margins: 16 }
        clip: true
        contentWidth: width
        contentHeight: tiles.height
        boundsBehavior: Flickable.StopAtBounds

        CenteredFlow {
            id: tiles
            objectName: "shareSelectorTiles"
            width: tilesArea.width
            height: implicitHeight
            spacing: 8

            Repeater {
                id: displays
                objectName: "shareSelectorDisplays"
                model: Qt.application.screens.length

                delegate: ShareSelectorTile {
                    objectName: "shareSelectorDisplayTile"
                    label: qsTr("Screen %1").arg(index + 1) + languageChangeProperty
                    selected: root.selectedApplication < 0 && index === root.selectedDisplay
                    textColor: root.textColor
                    selectedColor: root.selectedColor
                    borderColor: root.tileBorderColor
                    onChosen: {
                        root.selectedApplication = -1
                        root.selectedDisplay = index
                    }
                    Component.onCompleted: picture.loadDisplayImage(index)
                }
            }

            Repeater {
                id: applicationTiles
                objectName: "shareSelectorApplications"
                model: applications

                delegate: ShareSelectorTile {
                    objectName: "shareSelectorApplicationTile"
                    readonly property QtObject application: modelData
                    label: application ? application.name : ""
                    selected: application !== null && root.selectedApplication === application.id
                    textColor: root.textColor
                    selectedColor: root.selectedColor
                    borderColor: root.tileBorderColor
                    iconSource: application ? "image://previews/appicons/" + application.id + "/" + root.iconGeneration : ""
                    onChosen: if (application) root.selectedApplication = application.id
                    // Taken once the view is made: the picture renders the application's windows.
                    Component.onCompleted: if (application && !application.minimized) Qt.callLater(loadPicture)
                    function loadPicture() {
                        if (application)
                            picture.loadApplicationImage(application.id)
                    }
                }
            }
        }
    }

    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 8

        Button {
            objectName: "shareSelectorCancel"
            text: qsTr("Cancel") + languageChangeProperty
            onClicked: cancelled()
        }
        Button {
            objectName: "shareSelectorStart"
            text: qsTr("Share") + languageChangeProperty
            enabled: displays.count > 0 || applicationTiles.count > 0
            onClicked: {
                if (root.selectedApplication >= 0)
                    startApplicationShare(root.selectedApplication)
                else
                    startShare(root.selectedDisplay)
                accepted()
            }
        }
    }
}
