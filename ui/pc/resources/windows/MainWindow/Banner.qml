import QtQuick 2.15

// The configured banner strip at the bottom of the window.
Item {
    property QtObject urlLoader: null
}
