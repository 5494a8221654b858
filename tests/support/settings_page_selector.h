#pragma once

// Chooses a page in a settings view the way a user does: through its page drop-down.

#include <visual_items.h>

#include <QQuickItem>
#include <QString>

namespace TestSupport {

// Opens the drop-down when it is closed, then clicks the page's entry; false until the entry
// was clicked (call it again under QTRY: an open list is not toggled shut).
inline bool choosePageInSettingsView(QQuickItem* root, int pageType)
{
    QQuickItem* selector = findVisualItem(root, QStringLiteral("pageSelector"));
    if (!selector || !selector->isVisible())
        return false;
    if (!selector->property("expanded").toBool()) {
        QQuickItem* title = findVisualItem(selector, QStringLiteral("navSelectorTitle"));
        clickItem(title);
        return false;
    }
    QQuickItem* entry = findVisualItem(root, QStringLiteral("settingsPageEntry_%1").arg(pageType));
    return entry && entry->isVisible() && clickItem(entry);
}

} // namespace TestSupport
