#pragma once

// The main window's rows of active calls as the user sees them: the party each names, its
// state line, and the call controls the window shows under the one row that has them.

#include "libqml/components/main_window.h"

#include "visual_items.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

namespace TestSupport {

class ActiveCallRows
{
public:
    explicit ActiveCallRows(QML::MainWindow* window) : m_Window(window) {}

    QQuickItem* root() const { return m_Window ? m_Window->contentItem() : nullptr; }

    // The shown rows' parties, top down.
    QStringList names() const
    {
        QStringList found;
        for (QQuickItem* row : shownItems(root(), QStringLiteral("activeCommunication")))
            found << text(findVisualItem(row, QStringLiteral("activeCommunicationName")));
        return found;
    }
    // The name on the row of that party; null while none shows.
    QQuickItem* name(const QString& party) const
    {
        QQuickItem* row = this->row(party);
        return row ? findVisualItem(row, QStringLiteral("activeCommunicationName")) : nullptr;
    }
    QString state(const QString& party) const
    {
        return text(findVisualItem(row(party), QStringLiteral("activeCommunicationState")));
    }
    // The party of the row with the call controls; empty unless exactly one row has them.
    QString withControls() const
    {
        const QList<QQuickItem*> controls = shownItems(root(), QStringLiteral("activeCallControls"));
        QQuickItem* row = controls.size() == 1 ? controls.first()->parentItem() : nullptr;
        while (row && row->objectName() != QLatin1String("activeCommunication"))
            row = row->parentItem();
        return row ? text(findVisualItem(row, QStringLiteral("activeCommunicationName"))) : QString();
    }
    // A control of that name among the shown call controls.
    QQuickItem* control(const QString& name) const
    {
        const QList<QQuickItem*> controls = shownItems(root(), QStringLiteral("activeCallControls"));
        return controls.size() == 1 ? findVisualItem(controls.first(), name) : nullptr;
    }
    // The rows have grown to their full height (the window animates it and clips until then).
    bool settled() const
    {
        QQuickItem* container = findVisualItem(root(), QStringLiteral("activeCommunications"));
        QQuickItem* list =
            container ? findVisualItem(container->childItems().value(0), QStringLiteral("activeCommunications")) : nullptr;
        return list && container->height() > 0
               && qFuzzyCompare(container->height(), qMin(list->property("contentHeight").toReal(),
                                                          container->property("wholeRowsHeight").toReal()));
    }

private:
    static QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    QQuickItem* row(const QString& party) const
    {
        for (QQuickItem* row : shownItems(root(), QStringLiteral("activeCommunication")))
            if (text(findVisualItem(row, QStringLiteral("activeCommunicationName"))) == party)
                return row;
        return nullptr;
    }

    QPointer<QML::MainWindow> m_Window;
};

} // namespace TestSupport
