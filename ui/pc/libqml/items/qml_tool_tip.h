#pragma once

#include <QQuickItem>

namespace QML {

// A tooltip of a QML view.
class QmlToolTip : public QQuickItem
{
    Q_OBJECT
public:
    explicit QmlToolTip(QQuickItem* parent = nullptr);
};

} // namespace QML
