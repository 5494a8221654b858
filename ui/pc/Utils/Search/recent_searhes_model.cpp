/*
 * Keeps a short list of recent search texts as model rows and mirrors it in a user setting. The
 * constructor loads the setting; addSearch, a clear that removed rows, and the destructor write it
 * back. After loading, changes to m_RecentSearchList are wrapped in the begin and end calls of
 * QAbstractItemModel, so that attached views follow them.
 */
#include "Utils/Search/recent_searhes_model.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QQmlEngine>

namespace Utils {
namespace Search {

namespace {
// Lists already stored stay under this number, so changing it would leave them unread.
const int kRecentSearchesSetting = 84;
const char kRecentSearchSeparator = '|';

// Both load and save take the key from here, so they cannot end up using different settings.
Zelq::Setting::SettingKey recentSearchesKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::UserKey(kRecentSearchesSetting));
}
} // namespace

RecentSearch::RecentSearch(const QString& text) : QObject(nullptr), m_Text(text)
{
    // The model's shared pointers own it; QML reads it as a row's item and must not collect it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

RecentSearhesModel::RecentSearhesModel(Zelq::Databases::UserLocalData* userLocalData, QObject* parent)
    : QAbstractListModel(parent), m_UserLocalData(userLocalData)
{
    load();
}

RecentSearhesModel::~RecentSearhesModel() { save(); }

void RecentSearhesModel::load()
{
    const Zelq::Setting::Settings settings(0, m_UserLocalData.data());
    const QByteArray stored = settings.value(recentSearchesKey(), QVariant(), false).toByteArray();
    // Splitting an empty array still yields one empty part, which would show up as a blank row.
    if (stored.isEmpty())
        return;
    const QList<QByteArray> parts = stored.split(kRecentSearchSeparator);
    if (parts.count() > sMaxSearchesCount)
        KWO_LOG(4) << "oldSearchesList.count() <= sMaxSearchesCount" << " failed";
    for (const QByteArray& part : parts)
        m_RecentSearchList.append(
            QSharedPointer<RecentSearch>::create(QString::fromUtf8(QByteArray::fromBase64(part))));
}

// Base64 never holds the separator, so any text survives.
void RecentSearhesModel::save() const
{
    QList<QByteArray> parts;
    for (const QSharedPointer<RecentSearch>& search : m_RecentSearchList)
        parts.append(search->getText().toUtf8().toBase64());
    Zelq::Setting::Settings settings(0, m_UserLocalData.data());
    settings.setValue(recentSearchesKey(), QVariant(parts.join(kRecentSearchSeparator)));
}

int RecentSearhesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_RecentSearchList.size();
}

QVariant RecentSearhesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    switch (role) {
    case Zelq::Models::SearchGroups::ItemTypeRole:
        return int(Zelq::Models::SearchGroups::RecentSearch);
    case Zelq::Models::SearchGroups::ModelItemRole:
        return QVariant::fromValue<QObject*>(m_RecentSearchList.at(index.row()).data());
    default:
        return QVariant();
    }
}

void RecentSearhesModel::addSearch(const QString& text)
{
    // Works on a copy whose shared pointers keep the remaining entries alive while removeAllRows
    // empties the member list.
    QList<QSharedPointer<RecentSearch>> searches = m_RecentSearchList;
    for (int i = 0; i < searches.size(); ++i) {
        if (searches.at(i)->getText() == text) {
            searches.removeAt(i);
            break;
        }
    }
    // Leaves room for the new text at the front. With a, b, c, d, e stored, adding f gives f, a,
    // b, c, d, while adding c again gives c, a, b, d, e.
    searches = searches.mid(0, sMaxSearchesCount - 1);
    searches.prepend(QSharedPointer<RecentSearch>::create(text));

    removeAllRows();
    beginInsertRows(QModelIndex(), 0, searches.size() - 1);
    m_RecentSearchList = searches;
    endInsertRows();
    // Written at once, so a crash keeps the list.
    save();
}

void RecentSearhesModel::clear()
{
    if (!removeAllRows())
        return;
    save();
}

bool RecentSearhesModel::removeAllRows()
{
    // An empty list would ask beginRemoveRows for rows 0 to -1, and Qt requires the last row not
    // to come before the first.
    if (m_RecentSearchList.isEmpty())
        return false;
    beginRemoveRows(QModelIndex(), 0, m_RecentSearchList.size() - 1);
    m_RecentSearchList.clear();
    endRemoveRows();
    return true;
}

} // namespace Search
} // namespace Utils
