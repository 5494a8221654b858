#pragma once

#include "libqml/items/declarative_base_positioner.h"

// Places its children left to right in rows, breaking before a child that would pass the
// right edge (only with an explicit width), and centres every row.
class CenteredFlow : public DeclarativeBasePositioner
{
    Q_OBJECT
public:
    explicit CenteredFlow(QQuickItem* parent = nullptr);

protected:
    void doPositioning(QSizeF* contentSize) override;
};
