#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include "visual_items.h"
#include "wheel_scroll.h"

namespace TestSupport {

// A window's QML menu bar as the user meets it: menus and sub-menus opened and entries
// clicked with the mouse on the popup windows that show them. Texts are the shown ones,
// without the accelerator mark.
class MenuBarView
{
public:
    explicit MenuBarView(QQuickWindow* window)
        : m_Window(window)
    {
    }

    // Opens the bar's entry named first, then each sub-menu of the path in turn, each with one
    // click; true once the last one is open.
    bool open(const QStringList& path)
    {
        if (!close() || path.isEmpty())
            return false;
        QQuickItem* first = barEntry(path.first());
        QObject* top = dropDown();
        if (!first || !top || !clickItem(first))
            return false;
        if (!QTest::qWaitFor([top]() { return shownAndLaidOut(top); }, 10000))
            return false;
        m_Open = {top};
        for (int i = 1; i < path.size(); ++i) {
            QQuickItem* opener = entry(path.at(i));
            QObject* sub = opener ? opener->property("subMenu").value<QObject*>() : nullptr;
            if (!sub || !opener->isVisible() || !opener->isEnabled() || !clickItem(opener))
                return false;
            if (!QTest::qWaitFor([sub]() { return shownAndLaidOut(sub); }, 10000))
                return false;
            m_Open << sub;
        }
        return true;
    }

    // The entry of the innermost open menu showing the text; null when there is none.
    QQuickItem* entry(const QString& text) const
    {
        for (QQuickItem* item : items(innermost()))
            if (item && item->property("text").toString() == text)
                return item;
        return nullptr;
    }

    bool isShown(const QString& text) const
    {
        QQuickItem* item = entry(text);
        return item && item->isVisible();
    }
    bool isEnabled(const QString& text) const
    {
        QQuickItem* item = entry(text);
        return item && item->isVisible() && item->isEnabled();
    }
    bool isChecked(const QString& text) const
    {
        QQuickItem* item = entry(text);
        return item && item->property("checked").toBool();
    }

    // The shown entries of the innermost open menu, separators as "-".
    QStringList shownTexts() const
    {
        QStringList texts;
        for (QQuickItem* item : items(innermost())) {
            if (!item || !item->isVisible())
                continue;
            texts << (item->objectName() == QLatin1String("menuBarSeparator")
                          ? QStringLiteral("-")
                          : item->property("text").toString());
        }
        return texts;
    }

    // Clicks the shown, enabled entry of the innermost open menu; false when there is none.
    bool click(const QString& text)
    {
        QQuickItem* item = entry(text);
        if (!item || !item->isVisible() || !item->isEnabled() || !clickItem(item))
            return false;
        m_Open.clear();
        return true;
    }

    // Opens the path and clicks the entry at its end.
    bool choose(const QStringList& path, const QString& text) { return open(path) && click(text); }

    bool isOpen() const
    {
        QObject* top = dropDown();
        return top && top->property("opened").toBool();
    }

    // Closes every open menu; false when they are still open at the end of the wait.
    [[nodiscard]] bool close()
    {
        m_Open.clear();
        if (QObject* top = dropDown())
            QMetaObject::invokeMethod(top, "close");
        return QTest::qWaitFor([this]() { return !isOpen(); });
    }

    // The bar's entry showing the text (hidden entries included).
    QQuickItem* barEntry(const QString& text) const
    {
        for (int i = 0;; ++i) {
            QQuickItem* entry = findVisualItem(m_Window->contentItem(), QStringLiteral("menuBarEntry_%1").arg(i));
            if (!entry)
                return nullptr;
            if (entry->property("text").toString() == text)
                return entry;
        }
    }

    QObject* dropDown() const
    {
        return m_Window ? m_Window->contentItem()->findChild<QObject*>(QStringLiteral("menuBarDropDown")) : nullptr;
    }

    // The entries of an open menu or sub-menu, hidden ones and separators included.
    static QList<QQuickItem*> items(QObject* menu)
    {
        QList<QQuickItem*> list;
        const int count = menu ? menu->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QVariant item;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QVariant, item), Q_ARG(QVariant, i));
            list << item.value<QQuickItem*>();
        }
        return list;
    }

    // The window showing an open menu, which lies in a popup window of its own.
    static QQuickWindow* windowOf(QObject* menu) { return qobject_cast<QQuickWindow*>(menu); }

private:
    QObject* innermost() const
    {
        for (int i = m_Open.size() - 1; i >= 0; --i)
            if (m_Open.at(i) && m_Open.at(i)->property("opened").toBool())
                return m_Open.at(i);
        return isOpen() ? dropDown() : nullptr;
    }

    static bool shownAndLaidOut(QObject* menu)
    {
        QQuickWindow* window = windowOf(menu);
        return menu->property("opened").toBool() && window && window->isExposed() && laidOut(menu);
    }

    // An open menu lays its entries out on a later frame; until then they overlap.
    static bool laidOut(QObject* menu)
    {
        qreal bottom = 0;
        for (QQuickItem* item : items(menu)) {
            if (!item || !item->isVisible())
                continue;
            if (item->y() < bottom - 0.5)
                return false;
            bottom = item->y() + item->height();
        }
        return true;
    }

    // Clicked on the window that draws it (the bar's or a menu's own) once it has stopped
    // moving; an entry of a menu taller than the screen is first wheeled into sight. False,
    // and no click, when the item never came to rest.
    static bool clickItem(QQuickItem* item)
    {
        QQuickWindow* window = item->window();
        if (!window || !settledInPlace(item))
            return false;
        if (scrollingViewOf(item) && !wheelIntoSight(item))
            return false;
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        return true;
    }

    QPointer<QQuickWindow> m_Window;
    QList<QPointer<QObject>> m_Open;
};

} // namespace TestSupport
