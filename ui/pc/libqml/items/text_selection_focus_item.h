#pragma once

#include <QQuickItem>

namespace QML {

// Keeps the text selection of a view while it has the focus.
class TextSelectionFocusItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit TextSelectionFocusItem(QQuickItem* parent = nullptr);
};

} // namespace QML
