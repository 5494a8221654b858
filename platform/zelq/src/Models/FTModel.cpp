/*
 * Lists file transfers as rows, each with the adapter object, a running order number and an unread
 * flag. addTransfer creates the adapter as a child of the model, and its stateChanged signal comes
 * back as a dataChanged for that row. Lookups go by transfer id through a linear search. Code that
 * changes unread flags or removes rows compares the unread state before and after, so
 * unreadFTCountChanged follows real changes. Removed adapters are deleted later, not at once.
 */
#include <Zelq/Models/FTModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Models {

FTModel::FTModel(QObject* parent) : QAbstractListModel(parent) {}

int FTModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant FTModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_Rows.at(index.row());
    const Data::FTAdapter* ft = row.ft;
    switch (role) {
    case SenderRole:
        return ft->getSenderJid();
    case LocalTimeRole:
        return ft->getTime().toLocalTime();
    case TimeRole:
        return ft->getTime().toUTC();
    case DirectionRole:
        return ft->getDirection();
    case IdRole:
        return ft->getId();
    case TransferRole:
        // Stored as a plain QObject pointer, the type a reader of this role has to ask the variant
        // for.
        return QVariant::fromValue<QObject*>(row.ft);
    case OrderRole:
        return row.order;
    case FilePathRole:
        return ft->getLocalFilePath();
    case Qt::DisplayRole:
    case FileNameRole:
        return ft->getFileName();
    case FileSizeRole:
        return ft->getSize();
    case FtStateRole:
        return ft->getState();
    default:
        return {};
    }
}

QHash<int, QByteArray> FTModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {SenderRole, "sender"},       {LocalTimeRole, "timestamp"},
            {TimeRole, "utcTimestamp"},   {DirectionRole, "direction"}, {IdRole, "messageId"},
            {TransferRole, "transfer"},   {OrderRole, "ftOrder"},       {FilePathRole, "filepath"},
            {FtStateRole, "ftState"},     {FileNameRole, "fileName"},   {FileSizeRole, "fileSize"}};
}

// The model stays the owner of the returned adapter, which lives until its row is removed or the
// model goes.
Data::FTAdapter* FTModel::addTransfer(const Data::FTAdapter::Values& values, bool alertUi)
{
    auto* ft = new Data::FTAdapter(values, this);
    connect(ft, &Data::FTAdapter::stateChanged, this, [this, ft] { stateChanged(ft); });
    Row row;
    row.ft = ft;
    // Removals do not turn the counter back, so an order number is not reused when row indexes
    // shift: after orders 0, 1, 2 and the loss of 1, the next is 3.
    row.order = m_NextOrder++;
    row.unread = ft->isIncoming();
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size());
    m_Rows.append(row);
    endInsertRows();
    // Sent after the insert is finished, so a listener already finds the transfer through getFt or
    // getLastFt.
    emit newFTAdded(ft, alertUi);
    if (row.unread)
        emit unreadFTCountChanged();
    return ft;
}

// The row is searched for on each signal, since earlier removals may have shifted it. An adapter
// no longer listed is ignored.
void FTModel::stateChanged(Data::FTAdapter* ft)
{
    for (int i = 0; i < m_Rows.size(); ++i) {
        if (m_Rows.at(i).ft == ft) {
            emit dataChanged(index(i), index(i), {FtStateRole});
            return;
        }
    }
}

// Gives the first row with this id, or null if there is none.
Data::FTAdapter* FTModel::getFt(const QString& id) const
{
    for (const Row& row : m_Rows)
        if (row.ft->getId() == id)
            return row.ft;
    return nullptr;
}

Data::FTAdapter* FTModel::getLastFt() const { return m_Rows.isEmpty() ? nullptr : m_Rows.last().ft; }

int FTModel::getUnreadFTCount() const
{
    int unread = 0;
    for (const Row& row : m_Rows)
        unread += row.unread ? 1 : 0;
    return unread;
}

bool FTModel::isFTUnread(const QString& id) const
{
    for (const Row& row : m_Rows)
        if (row.ft->getId() == id)
            return row.unread;
    return false;
}

bool FTModel::removeTransfer(const QString& id)
{
    for (int r = 0; r < m_Rows.size(); ++r) {
        if (m_Rows.at(r).ft->getId() != id)
            continue;
        beginRemoveRows(QModelIndex(), r, r);
        // The copy keeps the adapter pointer and the unread flag at hand once the row has left the
        // list.
        const Row gone = m_Rows.takeAt(r);
        endRemoveRows();
        // Views may still read it in this event.
        gone.ft->deleteLater();
        // By now the row is out, so a listener that calls getUnreadFTCount gets the lowered
        // number.
        if (gone.unread)
            emit unreadFTCountChanged();
        return true;
    }
    return false;
}

// A null or invalid upTo means no time limit. The limit itself is included: with 12:00, a transfer
// of 12:00 is changed and one of 12:01 is left as it was.
void FTModel::setFTUnread(bool unread, const QDateTime* upTo)
{
    // All affected flags get the same value, so the count differs exactly when at least one flag
    // did change.
    const int before = getUnreadFTCount();
    for (Row& row : m_Rows) {
        // Only a transfer from the peer can be unread.
        if (row.ft->isIncoming() && (!upTo || !upTo->isValid() || row.ft->getTime() <= *upTo))
            row.unread = unread;
    }
    if (getUnreadFTCount() != before)
        emit unreadFTCountChanged();
}

void FTModel::loadMoreTransfers(const QPair<QDateTime, QDateTime>& range)
{
    // Transfers live only as long as the session, newer than any stored history: every
    // one of them is loaded already.
    Simulation::recordRequest(QStringLiteral("ft.loadMoreTransfers"),
                              {{QStringLiteral("from"), range.first}, {QStringLiteral("to"), range.second}});
}

// Callers must wrap this in a row removal or a model reset, as it sends no model signals itself.
// The result tells whether unread transfers were among the rows and has to be read before they are
// cleared.
bool FTModel::clearRows()
{
    const bool hadUnread = getUnreadFTCount() > 0;
    for (const Row& row : qAsConst(m_Rows)) {
        // The adapters outlive their rows until the event loop deletes them; cutting the
        // connection keeps their signals from reaching the model meanwhile.
        row.ft->disconnect(this);
        // Later: a slot that the transfer is signalling may be what removes it.
        row.ft->deleteLater();
    }
    m_Rows.clear();
    return hadUnread;
}

void FTModel::removeAllTransfers()
{
    // Without rows the range below would run from 0 to -1, which is not valid for a row removal.
    if (m_Rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_Rows.size() - 1);
    const bool hadUnread = clearRows();
    endRemoveRows();
    if (hadUnread)
        emit unreadFTCountChanged();
}

void FTModel::deleteHistory()
{
    Simulation::recordRequest(QStringLiteral("ft.deleteHistory"));
    // A reset has no row range, so this path needs no check for an empty list.
    beginResetModel();
    const bool hadUnread = clearRows();
    endResetModel();
    if (hadUnread)
        emit unreadFTCountChanged();
}

} // namespace Models
} // namespace Zelq
