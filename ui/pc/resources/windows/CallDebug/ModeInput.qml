import QtQuick 2.15
import QtQuick.Controls 2.15

// A number typed for one audio processing mode; written only on Return, Enter or "Apply".
Row {
    id: input
    property string caption: ""
    signal applied(int value)
    spacing: 6
    height: 24

    function apply() {
        if (field.text.length > 0)
            input.applied(parseInt(field.text))
        field.text = ""
    }

    Text {
        width: 140
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: input.caption
        color: "black"
    }
    TextField {
        id: field
        objectName: input.objectName + "Field"
        width: 70
        height: parent.height
        topPadding: 2
        bottomPadding: 2
        validator: IntValidator {}
        selectByMouse: true
        Keys.onReturnPressed: input.apply()
        Keys.onEnterPressed: input.apply()
    }
    Button {
        objectName: input.objectName + "Apply"
        height: parent.height
        text: "Apply"
        visible: field.activeFocus
        // Takes no focus, so the field keeps its text until applied.
        focusPolicy: Qt.NoFocus
        onClicked: input.apply()
    }
}
