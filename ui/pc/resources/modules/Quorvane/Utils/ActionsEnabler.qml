import QtQuick 2.15

// Keeps the actions of one communication enabled by its state.
QtObject {
    property int row: -1
    property QtObject communication: null
}
