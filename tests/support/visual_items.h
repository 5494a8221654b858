#pragma once

#include <QQuickItem>
#include <QString>

namespace TestSupport {

// The first item named name in root's visual tree (root included). Items a Repeater makes
// are children of their visual parent only, so findChild does not reach them.
inline QQuickItem* findVisualItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisualItem(child, name))
            return found;
    return nullptr;
}

} // namespace TestSupport
