/*
 * Shows a window listing add-ins and ties its visibility to the row count of the model it is
 * given. The constructor connects the model's insert, remove and reset signals to one handler,
 * loads the view, then runs that handler once for the starting state. The handler reads the
 * current count instead of tracking changes, so it gives the right result whichever signal called
 * it.
 */
#include "libqml/components/connector_notification.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace QML {

namespace {
const char kConnectorListView[] = "qrc:/windows/ConnectorNotification/ConnectorList.qml";
const int kConnectorWindowWidth = 640;
const int kConnectorWindowMinHeight = 160;
const int kConnectorWindowMaxHeight = 1024;
} // namespace

ConnectorNotification::ConnectorNotification(QAbstractItemModel* model, QWindow* parent)
    : Window(true, false, true, parent)
    , m_Model(model)
{
    if (m_Model) {
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::rowsInserted, this,
                        &ConnectorNotification::onModelChanged);
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::rowsRemoved, this,
                        &ConnectorNotification::onModelChanged);
        // A reset (clear) drops every row without rowsRemoved.
        CHECKED_CONNECT(m_Model.data(), &QAbstractItemModel::modelReset, this,
                        &ConnectorNotification::onModelChanged);
    }
    // Keeps the flags the base class set, adds a title bar with a close button and takes the
    // minimise button away.
    setFlags((flags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
             & ~Qt::WindowMinimizeButtonHint);
    setTitle(tr("New Add-ins"));
    if (!loadQML(QString::fromLatin1(kConnectorListView), true)) {
        KWO_LOG(4) << "loadQML(\"qrc:/windows/ConnectorNotification/ConnectorList.qml\")" << " "
                   << "failed. Returning from failed assertion";
        return;
    }
    // Rows already in the model sent no signal to this window, so the first state is read here.
    onModelChanged();
}

ConnectorNotification::~ConnectorNotification() = default;

QAbstractItemModel* ConnectorNotification::getModel() const
{
    return m_Model;
}

QSize ConnectorNotification::computeMinimumSize() const
{
    // Minimum and maximum share the width of 640, so only the height can vary, from 160 to 1024.
    return QSize(kConnectorWindowWidth, kConnectorWindowMinHeight);
}

QSize ConnectorNotification::computeMaximumSize() const
{
    return QSize(kConnectorWindowWidth, kConnectorWindowMaxHeight);
}

void ConnectorNotification::onModelChanged()
{
    // A model that has been deleted counts as empty. With three rows, removing one brings the
    // window forward again; removing the last hides it.
    const bool hasRows = m_Model && m_Model->rowCount() > 0;
    if (hasRows)
        showAndActivate();
    else
        hide();
}

} // namespace QML
