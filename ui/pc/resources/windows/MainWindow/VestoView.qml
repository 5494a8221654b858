import QtQuick 2.15

// The contextual web portal.
Item {
    property QtObject urlLoader: null
}
