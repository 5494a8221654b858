#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace QML {

// The "New Add-ins" notice over the local interface's add-in list; shown while the list has
// rows.
class ConnectorNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* connectorModel READ getModel CONSTANT)

public:
    explicit ConnectorNotification(QAbstractItemModel* model, QWindow* parent = nullptr);
    ~ConnectorNotification() override;

    QAbstractItemModel* getModel() const;

private slots:
    void updateVisibility();

private:
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace QML
