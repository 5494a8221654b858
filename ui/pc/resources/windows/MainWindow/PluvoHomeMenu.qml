import QtQuick 2.15

// The filter menu above the home conversation list.
Item {
    property bool popoverOpen: false
    implicitHeight: 40
}
