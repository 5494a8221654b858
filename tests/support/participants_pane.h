#pragma once

#include "visual_items.h"

#include <QQuickItem>
#include <QStringList>

namespace TestSupport {

// The names the participants pane below root shows, one per visible row; empty while no pane
// shows.
inline QStringList participantRowNames(QQuickItem* root)
{
    QStringList names;
    for (QQuickItem* pane : itemsNamed(root, QStringLiteral("participantsPane"))) {
        if (!pane->isVisible())
            continue;
        for (QQuickItem* row : itemsNamed(pane, QStringLiteral("participantRow")))
            if (row->isVisible())
                names << row->property("name").toString();
    }
    return names;
}

// The headings ("Participants (n)") of the participants panes that show below root.
inline QStringList participantsHeadings(QQuickItem* root)
{
    QStringList headings;
    for (QQuickItem* pane : itemsNamed(root, QStringLiteral("participantsPane")))
        if (pane->isVisible())
            for (QQuickItem* heading : itemsNamed(pane, QStringLiteral("participantsHeading")))
                headings << heading->property("text").toString();
    return headings;
}

} // namespace TestSupport
