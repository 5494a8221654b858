#pragma once

// Chooses a page in a settings view the way a user does, through its page drop-down, and
// reaches the page's rows.

#include <visual_items.h>

#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QTest>

namespace TestSupport {

// Opens the drop-down with one click when it is closed, then clicks the page's entry once;
// false when the selector, the open list or the entry did not show in time.
inline bool choosePageInSettingsView(QQuickItem* root, int pageType)
{
    QQuickItem* selector = nullptr;
    QQuickItem* title = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        selector = findVisualItem(root, QStringLiteral("pageSelector"));
        title = findVisualItem(selector, QStringLiteral("navSelectorTitle"));
        return selector && selector->isVisible() && title && title->isVisible();
    }, 15000);
    if (!shown)
        return false;
    if (!selector->property("expanded").toBool()
        && (!clickItem(title) || !QTest::qWaitFor([selector] { return selector->property("expanded").toBool(); })))
        return false;
    QQuickItem* entry = nullptr;
    return QTest::qWaitFor([&] {
               entry = findVisualItem(root, QStringLiteral("settingsPageEntry_%1").arg(pageType));
               return entry && entry->isVisible();
           })
           && clickItem(entry);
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
    return choosePageInSettingsView(root, pageType) ? root : nullptr;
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
