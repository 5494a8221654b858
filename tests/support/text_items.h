#pragma once
// Quick items found by what they show, whatever the view's structure.

#include <QQuickItem>
#include <QString>

namespace TestSupport {

// The first visible item under root (depth first) whose "text" property is text and that
// has the property `having` when one is given (e.g. "checked" for a switch or check box).
inline QQuickItem* findItemByText(QQuickItem* root, const QString& text, const char* having = nullptr)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->property("text").toString() == text && (!having || child->property(having).isValid()))
            return child;
        if (QQuickItem* found = findItemByText(child, text, having))
            return found;
    }
    return nullptr;
}

} // namespace TestSupport
