#pragma once

// Chooses a page in a settings view the way a user does, through its page drop-down, and
// reaches the page's rows.

#include <visual_items.h>

#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QTest>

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

// Shows the window's settings view and chooses the page there: the view's root item, or null
// when the window was not exposed or the page could not be chosen.
template <class MainWindow>
QQuickItem* showSettingsPage(MainWindow* window, int pageType)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->showSettings();
    QQuickItem* root = window->contentItem();
    bool chosen = false;
    const bool done = QTest::qWaitFor([&] { return chosen || (chosen = choosePageInSettingsView(root, pageType)); }, 15000);
    return done ? root : nullptr;
}

// Scrolls the nearest view holding item so that item comes into sight, as the user's wheel would.
inline void scrollIntoView(QQuickItem* item)
{
    for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
        auto* content = view->property("contentItem").value<QQuickItem*>();
        if (!content || !view->property("contentY").isValid())
            continue;
        const qreal top = item->mapToItem(content, QPointF()).y();
        const qreal bottom = view->property("contentHeight").toReal() - view->height();
        view->setProperty("contentY", qMax(0.0, qMin(top, bottom)));
        return;
    }
}

// The control (switch, button, field) of the row with that text id in a settings view, as the
// row delegates name them; null until the row is drawn.
inline QQuickItem* settingsRowControl(QQuickItem* root, int textId)
{
    QQuickItem* row = findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
    return row ? findVisualItem(row, QStringLiteral("control")) : nullptr;
}

} // namespace TestSupport
