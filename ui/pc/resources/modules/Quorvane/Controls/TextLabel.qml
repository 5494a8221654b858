import QtQuick 2.15

// Text in the window style's font and content colour.
Text {
    font.family: newZulkStyle.fontFamily
    font.pixelSize: 13
    color: newZulkStyle.getColor(enabled ? "PrimaryContentText" : "DisabledText")
    elide: wrapMode === Text.NoWrap ? Text.ElideRight : Text.ElideNone
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
