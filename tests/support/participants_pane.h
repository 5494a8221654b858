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

} // namespace TestSupport
