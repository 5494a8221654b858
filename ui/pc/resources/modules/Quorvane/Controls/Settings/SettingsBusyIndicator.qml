import QtQuick 2.15
import Quorvane.Controls 2.0

// Turns while the owner waits for an answer.
BusyIndicator {
    property QtObject owner: null
    objectName: "settingsBusyIndicator"
    waiting: owner !== null && owner.waiting === true
}
