import QtQuick 2.15

// Keeps the lists of the views and the conversation tabs in step in single-click mode.
QtObject {
    // Opens the conversation of the list's selected entry.
    function processActiveViewReady(viewName, list) {
        if (!list || list.currentIndex < 0)
            return false
        rootWindow.handleDefaultAction()
        return true
    }
    // Selects the entry of the active tab in the list, when it has one.
    function processActiveTab(list) {
        return list !== null
    }
}
