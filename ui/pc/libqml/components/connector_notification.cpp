#include "libqml/components/connector_notification.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

namespace {
const char kConnectorNotificationView[] = "qrc:/windows/ConnectorNotification/ConnectorNotification.qml";
} // namespace

ConnectorNotification::ConnectorNotification(QAbstractItemModel* model, QWindow* parent)
    : Window(false, false, true, parent)
    , m_Model(model)
{
    setTitle(tr("New Add-ins"));
    if (!loadQML(QString::fromLatin1(kConnectorNotificationView), true))
        KWO_LOG(4) << "Loading the add-in notice view failed";
    GUARD_RETURN(model);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsInserted, this,
                    &ConnectorNotification::updateVisibility);
    CHECKED_CONNECT(model, &QAbstractItemModel::rowsRemoved, this,
                    &ConnectorNotification::updateVisibility);
    CHECKED_CONNECT(model, &QAbstractItemModel::modelReset, this,
                    &ConnectorNotification::updateVisibility);
    CHECKED_CONNECT(model, &QObject::destroyed, this, &ConnectorNotification::updateVisibility,
                    Qt::QueuedConnection);
    updateVisibility();
}

ConnectorNotification::~ConnectorNotification() = default;

QAbstractItemModel* ConnectorNotification::getModel() const
{
    return m_Model;
}

void ConnectorNotification::updateVisibility()
{
    const bool hasRows = m_Model && m_Model->rowCount() > 0;
    if (hasRows && !isVisible())
        showAndActivate();
    else if (!hasRows && isVisible())
        hide();
}

} // namespace QML
