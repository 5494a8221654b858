#pragma once

#include <QQuickItem>

namespace QML {

// Shows a received screen share.
class ViewShareBrix : public QQuickItem
{
    Q_OBJECT
public:
    explicit ViewShareBrix(QQuickItem* parent = nullptr);
};

} // namespace QML
