#pragma once

#include <QQuickItem>

namespace QML {

// A progress ring.
class CircularProgressBar : public QQuickItem
{
    Q_OBJECT
public:
    explicit CircularProgressBar(QQuickItem* parent = nullptr);
};

} // namespace QML
