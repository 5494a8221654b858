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

// The shown entry of an open menu or sub-menu reading the text, once it is drawn and enabled;
// null when it never is.
inline QQuickItem* drawnEntry(QObject* menu, const QString& text)
{
    QQuickItem* entry = nullptr;
    const bool drawn = QTest::qWaitFor([&] {
        entry = nullptr;
        for (QQuickItem* item : MenuBarView::items(menu))
            if (item && item->isVisible() && item->property("text").toString() == text)
                entry = item;
        return entry && entry->isEnabled() && entry->window() && entry->window()->isExposed() && settledInPlace(entry);
    });
    return drawn ? entry : nullptr;
}

// Presses the entry reading the text in the open menu or sub-menu, on the menu's own window.
inline bool chooseFromMenu(QObject* menu, const QString& text)
{
    QQuickItem* entry = drawnEntry(menu, text);
    if (!entry)
        return false;
    QTest::mouseClick(entry->window(), Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    return true;
}

// The entry of the open context menu reading the text, pressed on the menu's window once it
// is drawn.
inline bool chooseFromContextMenu(QQuickWindow* window, const QString& text)
{
    return chooseFromMenu(windowContextMenu(window), text);
}

// The sub-menu of the open context menu's entry reading the text, opened by a click on the
// entry; null when it does not open.
inline QObject* openContextSubMenu(QQuickWindow* window, const QString& text)
{
    QQuickItem* entry = drawnEntry(windowContextMenu(window), text);
    if (!entry)
        return nullptr;
    QTest::mouseMove(entry->window(), centreOf(entry));
    QTest::mouseClick(entry->window(), Qt::LeftButton, Qt::NoModifier, centreOf(entry));
    QObject* sub = entry->property("subMenu").value<QObject*>();
    const bool opened = QTest::qWaitFor([&] {
        sub = entry->property("subMenu").value<QObject*>();
        return sub && sub->property("opened").toBool();
    });
    return opened ? sub : nullptr;
}

} // namespace TestSupport
