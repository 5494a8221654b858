#pragma once

// The main window's contact list and the context menu a window draws itself, as a user reaches
// them: a row scrolled into view, a right click, an entry pressed once it is drawn.

#include "menu_bar_view.h"
#include "visual_items.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace TestSupport {

// The contact list's row showing the name, scrolled into view and laid out; null when the
// list has none.
inline QQuickItem* contactListRow(QQuickItem* root, const QString& name)
{
    QQuickItem* list = findVisualItem(root, QStringLiteral("contactList"));
    auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
    int index = -1;
    for (int row = 0; model && row < model->rowCount() && index < 0; ++row)
        if (model->index(row, 0).data().toString() == name)
            index = row;
    if (index < 0)
        return nullptr;
    // ListView.Center
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));
    for (QQuickItem* row : itemsNamed(list, QStringLiteral("contactRow")))
        if (row->isVisible() && row->property("name").toString() == name && settledInPlace(row))
            return row;
    return nullptr;
}

inline QObject* windowContextMenu(QQuickWindow* window)
{
    return window ? window->contentItem()->findChild<QObject*>(QStringLiteral("windowContextMenu")) : nullptr;
}

// The window's context menu, opened by a right click on the item.
inline bool openContextMenu(QQuickItem* item)
{
    if (!item || !item->window())
        return false;
    QTest::mouseClick(item->window(), Qt::RightButton, Qt::NoModifier, centreOf(item));
    QObject* menu = windowContextMenu(item->window());
    return menu && QTest::qWaitFor([menu] { return menu->property("opened").toBool(); });
}

// The entry of the open context menu reading the text, pressed on the menu's window once it
// is drawn.
inline bool chooseFromContextMenu(QQuickWindow* window, const QString& text)
{
    QObject* menu = windowContextMenu(window);
    QQuickItem* entry = nullptr;
    const bool drawn = QTest::qWaitFor([&] {
        entry = nullptr;
        for (QQuickItem* item : MenuBarView::items(menu))
            if (item && item->isVisible() && item->property("text").toString() == text)
                entry = item;
        return entry && entry->isEnabled() && entry->window() && entry->window()->isExposed() && settledInPlace(entry);
    });
    if (!drawn)
        return false;
    // The menu lies in a popup window of its own.
    QTest::mouseClick(entry->window(), Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    return true;
}

} // namespace TestSupport
