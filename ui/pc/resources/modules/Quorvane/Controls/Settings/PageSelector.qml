import QtQuick 2.15
import Quorvane 2.0

// The pages as a flat list, for the main window's single-click mode.
Rectangle {
    id: pageSelector

    // A Utils::Settings::SettingsModel.
    property QtObject model: null

    color: newZulkStyle.getColor("MainBackground")

    // Opens and closes pages as the settings container does.
    Component.onCompleted: {
        if (model)
            model.activatePage(model.activePage ? model.activePage.type : SettingsPageType.General)
    }
    Component.onDestruction: {
        if (model)
            model.activatePage(SettingsPageType.Invalid)
    }

    ListView {
        id: pages
        objectName: "pageList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: pageSelector.model
        delegate: Loader {
            id: pageButton
            readonly property var entry: model
            objectName: "pageButton_" + model.type
            width: pages.width
            height: 28
            sourceComponent: PageSelectorDelegate { inDropDown: false }

            Rectangle {
                anchors.fill: parent
                z: -1
                visible: buttonMouse.containsMouse || model.active
                color: newZulkStyle.getColor(buttonMouse.containsMouse ? "ListHoverBackground"
                                                                                      : "ListSelectedBackground")
            }
            MouseArea {
                id: buttonMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: pageSelector.model.activatePage(model.type)
            }
        }
    }
}
