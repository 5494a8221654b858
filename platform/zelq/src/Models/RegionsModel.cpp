/*
 * Lists regions with name and host and keeps track of the active one, which can be set by index or
 * stepped through in a ring. An index of -1 stands for no active region, and the getters then give
 * empty strings. nextRegion and prevRegion leave the range check and the signal to
 * setActiveRegionIndex.
 */
#include <Zelq/Models/RegionsModel.h>

namespace Zelq {
namespace Models {

RegionsModel::RegionsModel(QObject* parent) : QAbstractListModel(parent) {}

int RegionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Regions.size();
}

QVariant RegionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Region& region = m_Regions.at(index.row());
    if (role == Qt::DisplayRole || role == NameRole)
        return region.name;
    if (role == HostRole)
        return region.host;
    return QVariant();
}

QHash<int, QByteArray> RegionsModel::roleNames() const
{
    return {{NameRole, "name"}, {HostRole, "host"}};
}

void RegionsModel::setRegions(const QVector<Region>& regions, bool showHost)
{
    beginResetModel();
    m_Regions = regions;
    m_ShowHost = showHost;
    // The old index belongs to the old list, so a new list starts with no active region.
    m_Active = -1;
    endResetModel();
    emit activeRegionChanged();
}

bool RegionsModel::getShowHost() const { return m_ShowHost; }

QString RegionsModel::getActiveRegionHost() const
{
    return m_Active >= 0 ? m_Regions.at(m_Active).host : QString();
}

QString RegionsModel::getActiveRegionLocalizedName() const
{
    return m_Active >= 0 ? m_Regions.at(m_Active).name : QString();
}

void RegionsModel::nextRegion()
{
    // With 3 regions, 2 leads to 0, and -1 leads to 0 as well, so the first step picks the first
    // region.
    if (!m_Regions.isEmpty())
        setActiveRegionIndex((m_Active + 1) % m_Regions.size());
}

void RegionsModel::prevRegion()
{
    // Both 0 and -1 lead to the last region; with 3 regions that is 2.
    if (!m_Regions.isEmpty())
        setActiveRegionIndex(m_Active <= 0 ? m_Regions.size() - 1 : m_Active - 1);
}

void RegionsModel::setActiveRegionIndex(int index)
{
    // This also means the choice cannot be taken back to none here, and stepping through a single
    // active region sends no signal.
    if (index < 0 || index >= m_Regions.size() || index == m_Active)
        return;
    m_Active = index;
    emit activeRegionChanged();
}

} // namespace Models
} // namespace Zelq
