#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

namespace Utils {
class TextSelection;
}

namespace Models {
namespace Chat {

// A conversation's chat items in time order, optionally narrowed to one thread, with the
// roles by which a delegate draws messages in groups. The owner sets the source and sorts
// column 0 ascending.
class SortedMessageModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString activeFilter READ getActiveFilter WRITE setActiveFilter NOTIFY activeFilterChanged)
public:
    // Roles read from the message model, and the grouping roles added here.
    enum Roles {
        SenderRole = 290,
        LocalTimeRole = 291,
        UtcTimeRole = 292,
        MessageIdRole = 299,
        ParentIdRole = 305,
        IsReplyRole = 306,
        IsRootRole = 308,
        ReplyToPrevMsgRole = 310,
        NextMessageIdRole = 311,
        PrevMessageIdRole = 312,
        TransferRole = 313,
        TextRole = 319,
        ItemTypeRole = 323,
        FtOrderRole = 344,
        IsFirstMessageRole = 348,
        IsLastMessageRole = 349,
    };
    Q_ENUM(Roles)
    // The message model's item types (role ItemTypeRole).
    enum ItemType { TypeChatMessage = 0, TypeInfoMessage = 1, TypeFileTransfer = 2, TypeNewMessagesBanner = 3 };

    explicit SortedMessageModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sourceModel) override;

    QString getActiveFilter() const { return m_ActiveFilter; }
    // Narrows the rows to the thread whose root message has this id; empty shows all.
    void setActiveFilter(const QString& filter);

    // One new, parentless selection per row; the caller owns them.
    Q_INVOKABLE QMap<int, Utils::TextSelection*> getWholeSelection() const;
    // The first row whose message id matches, ignoring case; -1 when none does.
    Q_INVOKABLE int getIndexOfMessage(const QString& messageId) const;
    // Re-announces the grouping roles of the rows queued by onRowsInserted.
    Q_INVOKABLE void notifyDataChanges();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void onRowsInserted(const QModelIndex& parent, int start, int end);

signals:
    void activeFilterChanged(const QString& filter);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant rowData(int row, int role) const;
    int itemType(int row) const;
    QString getMessageId(int row) const;
    bool isNewGroup(int above, int below) const;
    bool isReplyToPrevMsg(int row) const;
    void markIdIndexStale() { m_IdIndexStale = true; }

    // What lessThan orders by, read once per source row instead of twice per comparison.
    struct SortKey
    {
        qint64 ms = 0;
        int type = 0;
        bool timed = false;
    };
    SortKey readSortKey(int sourceRow) const;
    const SortKey* sortKey(const QModelIndex& sourceIndex) const;
    void onSourceRowsInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void markSortKeysStale() { m_SortKeysStale = true; }

    QList<int> m_PendingRows;
    QString m_ActiveFilter;
    // Case-folded message id -> source rows, rebuilt on the next lookup after a change.
    mutable QHash<QString, QVector<int>> m_IdIndex;
    mutable bool m_IdIndexStale = true;
    // Source row -> sort key for the top-level rows; kept through inserts, removals and data
    // changes, rebuilt on the next comparison after a move, a layout change or a reset.
    mutable QVector<SortKey> m_SortKeys;
    mutable bool m_SortKeysStale = true;
    // A source with nested rows is compared by its data, as the keys cover top-level rows only.
    mutable bool m_NestedSource = false;
    QList<QMetaObject::Connection> m_SourceConnections;
};

} // namespace Chat
} // namespace Models
