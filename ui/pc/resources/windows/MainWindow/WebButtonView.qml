import QtQuick 2.15

// The page of a configured web button.
Item {
    property int webButtonIndex: -1
}
