import QtQuick 2.15
import Quorvane.Controls 2.0
import Quorvane.Styles 2.0

// The row's text as a read-only field, so that it can be selected and copied.
TextField {
    id: field

    readonly property QtObject settingsItem: modelData
    readonly property int settingsTextId: settingsItem ? settingsItem.textId : -1

    objectName: "settingsItem_" + settingsTextId
    visible: text !== ""
    height: visible ? 28 : 0
    readOnly: true
    activeFocusOnTab: false
    leftPadding: 0
    font.pixelSize: 12
    actionsHandler: typeof rootWindow !== "undefined" && rootWindow ? rootWindow.textFieldActionsHandler : null
    style: controlStyles.settingsSelectableLabelStyle
    text: settingsItem ? settingsItem.description : ""

    ControlStyles { id: controlStyles }
}
