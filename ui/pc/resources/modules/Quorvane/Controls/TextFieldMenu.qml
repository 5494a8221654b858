import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The context menu of a text field: cut, copy, paste and select all, served by the window's
// text-field actions handler for the field it was opened on. A masked field keeps its text
// out of the clipboard.
QQC2.Menu {
    id: menu

    property QtObject actionsHandler: null

    QQC2.MenuItem {
        objectName: "cutItem"
        text: qsTr("Cut") + languageChangeProperty
        enabled: menu.actionsHandler.canCut
        onTriggered: menu.actionsHandler.cut()
    }
    QQC2.MenuItem {
        objectName: "copyItem"
        text: qsTr("Copy") + languageChangeProperty
        enabled: menu.actionsHandler.canCopy
        onTriggered: menu.actionsHandler.copy()
    }
    QQC2.MenuItem {
        objectName: "pasteItem"
        text: qsTr("Paste") + languageChangeProperty
        enabled: menu.actionsHandler.canPaste
        onTriggered: menu.actionsHandler.paste()
    }
    QQC2.MenuSeparator {}
    QQC2.MenuItem {
        objectName: "selectAllItem"
        text: qsTr("Select All") + languageChangeProperty
        enabled: menu.actionsHandler.canSelectAll
        onTriggered: menu.actionsHandler.selectAll()
    }
}
