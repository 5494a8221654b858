import QtQuick 2.15
import QtQuick.Controls 2.15

// Picks the executive on whose behalf the user calls: one button per executive, the current one
// filled.
Item {
    id: selector
    clip: true

    property QtObject executivesModel: null
    // The executive calls are placed for now.
    property QtObject current: null

    signal executiveChosen(QtObject contact)


    Rectangle {
        anchors.fill: parent
        color: newZulkStyle.getColor("MainBackground")
    }

    Text {
        id: label
        objectName: "executivesLabel"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("On behalf of")
    }

    ListView {
        id: list
        objectName: "executives"
        anchors.left: label.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        height: parent.height
        orientation: ListView.Horizontal
        spacing: 6
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        model: selector.executivesModel
        activeFocusOnTab: false
        delegate: AbstractButton {
            id: chip
            objectName: "executive"
            readonly property QtObject contact: model.contact !== undefined ? model.contact : null

            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            height: 22
            width: name.implicitWidth + 20
            text: model.display !== undefined ? String(model.display) : ""
            checkable: false
            checked: contact !== null && contact === selector.current
            focusPolicy: Qt.StrongFocus
            activeFocusOnTab: true
            hoverEnabled: true

            Accessible.role: Accessible.RadioButton
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: checked

            Keys.onReturnPressed: chip.clicked()
            Keys.onEnterPressed: chip.clicked()
            onClicked: if (contact) selector.executiveChosen(contact)

            background: Rectangle {
                radius: height / 2
                color: chip.checked ? newZulkStyle.getColor("PrimaryButton")
                                    : newZulkStyle.getColor("ContentBackground")
                border.width: chip.checked ? 0 : 1
                border.color: newZulkStyle.getColor("PrimarySeparator")

                Rectangle {
                    objectName: "focusRing"
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: height / 2
                    color: "transparent"
                    border.width: 2
                    border.color: newZulkStyle.getColor("FocusRing")
                    visible: chip.visualFocus
                }
            }
            contentItem: Text {
                id: name
                objectName: "executiveName"
                text: chip.text
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: chip.checked ? newZulkStyle.getColor("PrimaryButtonReverse")
                                    : newZulkStyle.getColor("PrimaryContentText")
            }
        }
    }
}
