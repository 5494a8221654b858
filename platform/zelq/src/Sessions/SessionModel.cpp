/*
 * Presents the sub-sessions it is built with as a list model, each row giving the sub-session and,
 * where it has address family settings, the values for forcing IPv4 or IPv6. The constructor
 * builds the rows; after that the sub-sessions' own signals drive the model, refreshing a row on a
 * state or host change and dropping it when its sub-session is destroyed.
 */
#include <Zelq/Sessions/SessionModel.h>

#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Utils/SettingsValueBool.h>

namespace Zelq {
namespace Sessions {

SessionModel::SessionModel(QObject* parent) : QAbstractListModel(parent) {}

SessionModel::SessionModel(const QList<SubSession*>& subSessions, QObject* parent)
    : QAbstractListModel(parent)
{
    for (SubSession* subSession : subSessions)
        if (subSession)
            addRow(subSession);
}

// Sends no row insertion signals, which fits the constructor, where no view can be attached yet.
void SessionModel::addRow(SubSession* subSession)
{
    Row row;
    row.subSession = subSession;
    if (subSession->hasAddressFamilySettings()) {
        row.forceIPv4 = new Utils::SettingsValueBool(Setting::SipForceIPv4, false, nullptr, this);
        row.forceIPv6 = new Utils::SettingsValueBool(Setting::SipForceIPv6, false, nullptr, this);
    }
    m_Rows << row;
    connect(subSession, &QObject::destroyed, this, &SessionModel::removeRow);
    connect(subSession, &SubSession::stateChanged, this, &SessionModel::stateChanged);
    // This signal carries the host, not the sub-session, so the lambda supplies the pointer.
    connect(subSession, &SubSession::currentHostChanged, this,
            [this, subSession] { stateChanged(subSession); });
}

void SessionModel::removeRow(QObject* subSession)
{
    for (int i = 0; i < m_Rows.size(); ++i) {
        // Only the address is compared, as the object is already being destroyed when this slot
        // runs.
        if (m_Rows.at(i).subSession != subSession)
            continue;
        beginRemoveRows(QModelIndex(), i, i);
        const Row row = m_Rows.takeAt(i);
        // These values were created with the model as parent and would otherwise stay until it is
        // deleted.
        delete row.forceIPv4;
        delete row.forceIPv6;
        endRemoveRows();
        return;
    }
}

void SessionModel::stateChanged(const SubSession* subSession)
{
    for (int i = 0; i < m_Rows.size(); ++i)
        if (m_Rows.at(i).subSession == subSession)
            emit dataChanged(index(i), index(i), {SubSessionRole});
}

int SessionModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant SessionModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& row = m_Rows.at(index.row());
    switch (role) {
    case SubSessionRole:
        return QVariant::fromValue<QObject*>(row.subSession);
    case ForceIPv4SettingRole:
        return row.forceIPv4 ? QVariant::fromValue<QObject*>(row.forceIPv4.data()) : QVariant();
    case ForceIPv6SettingRole:
        return row.forceIPv6 ? QVariant::fromValue<QObject*>(row.forceIPv6.data()) : QVariant();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> SessionModel::roleNames() const
{
    return {{SubSessionRole, "subSession"},
            {ForceIPv4SettingRole, "forceIPv4Setting"},
            {ForceIPv6SettingRole, "forceIPv6Setting"}};
}

} // namespace Sessions
} // namespace Zelq
