#pragma once

#include <QQuickItem>

namespace QML {

// Reports presses outside an item and the deactivation of its window.
class OutsideItemPressArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit OutsideItemPressArea(QQuickItem* parent = nullptr);

signals:
    void pressOutsideItem();
    void windowDeactivated();
};

} // namespace QML
