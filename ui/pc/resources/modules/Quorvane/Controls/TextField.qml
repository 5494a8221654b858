import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import QtQuick.Window 2.15

// A one-line text field with the shared context menu. "style" draws the background; it is
// loaded with the field as its "control".
QQC2.TextField {
    id: field

    // The window's text-field actions handler (required): told when this field has the
    // focus, it serves the context menu.
    property QtObject actionsHandler: null
    // The open context menu; while it is open the field's focus loss is not reported, so
    // that the handler keeps serving this field.
    property QtObject openedMenu: null
    property Component menu: defaultMenu
    property Component style: null

    selectByMouse: true
    leftPadding: 8
    rightPadding: 8
    font.family: newZulkStyle.fontFamily
    font.pixelSize: 13
    color: newZulkStyle.getColor("PrimaryContentText")
    placeholderTextColor: newZulkStyle.getColor("DimmedText")
    selectionColor: newZulkStyle.getColor("LoginTextSelected")

    background: Loader {
        readonly property Item control: field
        sourceComponent: field.style
    }

    function openMenu(x, y) {
        if (!menu)
            return null
        if (!actionsHandler.checkContext(field))
            actionsHandler.setEnabled(true, field)
        var instance = menu.createObject(field, { actionsHandler: field.actionsHandler })
        openedMenu = instance
        // The selection has to outlive the focus moving into the menu.
        var keepSelection = persistentSelection
        persistentSelection = true
        instance.closed.connect(function() {
            // The field may already be on its way out with its window.
            if (field)
                field.menuClosed(keepSelection)
            instance.destroy()
        })
        instance.popup(field, x, y)
        return instance
    }

    function menuClosed(keepSelection) {
        openedMenu = null
        // Back to the field unless the press that closed the menu focused something else.
        var focused = Window.activeFocusItem
        if (visible && (focused === null || focused === Window.contentItem))
            forceActiveFocus()
        persistentSelection = keepSelection
        if (!activeFocus)
            actionsHandler.setEnabled(false, field)
    }

    onActiveFocusChanged: {
        if (activeFocus)
            actionsHandler.selectedText = selectedText
        if (activeFocus || !openedMenu)
            actionsHandler.setEnabled(activeFocus, field)
    }
    onSelectedTextChanged: if (activeFocus) actionsHandler.selectedText = selectedText

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: {
            field.forceActiveFocus()
            field.openMenu(mouse.x, mouse.y)
        }
    }

    Component {
        id: defaultMenu
        TextFieldMenu {}
    }
}
