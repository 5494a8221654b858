#pragma once

#include "libqml/window/window.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace QML {

// The "New Add-ins" window over the local interface's add-ins awaiting a decision; shown
// exactly while the list has rows.
class ConnectorNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* addinsModel READ getModel CONSTANT)

public:
    explicit ConnectorNotification(QAbstractItemModel* model, QWindow* parent = nullptr);
    ~ConnectorNotification() override;

    QAbstractItemModel* getModel() const;
    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;

public slots:
    void onModelChanged();

private:
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace QML
