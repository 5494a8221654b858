/*
 * Lists login modes with their URLs and remembers which one is current. setEntries replaces the
 * list and goes back to the first entry; handleLoginModeSelection moves the choice, and
 * openSelectedUrl asks listeners to open its URL. The list is kept from being empty, because the
 * current entry is read without a range check.
 */
#include <Zelq/Models/IdPListModel.h>

namespace Zelq {
namespace Models {

IdPListModel::IdPListModel(QObject* parent) : QAbstractListModel(parent)
{
    // The default entry gives the current index a row to point at before setEntries is called.
    m_Entries.append(Entry());
}

int IdPListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Entries.size();
}

QVariant IdPListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Entry& entry = m_Entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LoginModeRole:
        return entry.loginMode;
    case UrlRole:
        return entry.url;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> IdPListModel::roleNames() const
{
    return {{LoginModeRole, "loginMode"}, {UrlRole, "url"}};
}

void IdPListModel::setEntries(const QVector<Entry>& entries)
{
    beginResetModel();
    // An empty list is replaced by one default entry, so index 0 below exists in either case.
    m_Entries = entries.isEmpty() ? QVector<Entry>{Entry()} : entries;
    m_CurrentIndex = 0;
    m_SelectedUrl.clear();
    endResetModel();
    emit countChanged();
    emit selectedLoginModeChanged();
}

int IdPListModel::getSelectedLoginMode() const { return m_Entries.at(m_CurrentIndex).loginMode; }

int IdPListModel::getCurrentIndex() const { return m_CurrentIndex; }

void IdPListModel::setSelectedUrl(const QString& url) { m_SelectedUrl = url; }

void IdPListModel::handleLoginModeSelection(int index)
{
    // Choosing the current entry again does nothing, so a URL set through setSelectedUrl also
    // stays.
    if (index < 0 || index >= m_Entries.size() || index == m_CurrentIndex)
        return;
    m_CurrentIndex = index;
    m_SelectedUrl = m_Entries.at(index).url.toString();
    emit selectedLoginModeChanged();
}

void IdPListModel::openSelectedUrl()
{
    // Reads the URL from the current entry, not from m_SelectedUrl, which setSelectedUrl can
    // change on its own.
    const QUrl url = m_Entries.at(m_CurrentIndex).url;
    if (url.isValid())
        emit openUrl(url);
}

} // namespace Models
} // namespace Zelq
