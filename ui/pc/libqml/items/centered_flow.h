#pragma once

#include <QQuickItem>

// Lays its children out in centred rows.
class CenteredFlow : public QQuickItem
{
    Q_OBJECT
public:
    explicit CenteredFlow(QQuickItem* parent = nullptr);
};
