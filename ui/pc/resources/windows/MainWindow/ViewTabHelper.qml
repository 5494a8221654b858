import QtQuick 2.15

// Keeps the lists of the views and the conversation tabs in step in single-click mode.
QtObject {
    // A tab whose entry no list showed when it became active; the next ready view selects it.
    property QtObject pendingTab: null

    // Selects the list's current (or last remembered) entry again, so that its conversation
    // follows the selection. Never the default action: that would call the entry.
    function processActiveViewReady(viewName, container) {
        if (!container || !container.visible)
            return false
        const row = container.list.currentIndex >= 0 ? container.list.currentIndex : container.rememberedIndex
        if (row < 0)
            return false
        container.selectRow(row)
        return true
    }
    // Selects the entry of the active tab in the first list that has it; a conversation tab
    // that none has waits for its view.
    function processActiveTab(tab, containers) {
        pendingTab = null
        if (!tab || !tab.session)
            return false
        for (let i = 0; i < containers.length; ++i) {
            if (containers[i] && containers[i].selectEntry(tab.session))
                return true
        }
        pendingTab = tab
        return false
    }
    // Selects the entry of the waiting tab once a view that has it is ready.
    function selectPendingTab(container) {
        if (!pendingTab || !container || !container.selectEntry(pendingTab.session))
            return false
        pendingTab = null
        return true
    }
}
