#pragma once

#include <QQuickItem>

// Shows an image that is still being produced.
class FutureImage : public QQuickItem
{
    Q_OBJECT
public:
    explicit FutureImage(QQuickItem* parent = nullptr);
};
