#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QAbstractProxyModel>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QVector>

#include <vector>

namespace Utils {
class TextSelection;
}

namespace Models {
namespace Chat {

// A conversation's chat items in time order, optionally narrowed to one thread, with the
// roles by which a delegate draws messages in groups. The owner sets the source and sorts
// column 0 ascending. Sorts and filters as a sort-filter proxy with dynamic sorting would, but
// keeps its row maps so that one arriving row costs its comparisons and the rows after it,
// and builds them only once a row is asked for. The source is a flat list.
class SortedMessageModel : public QAbstractProxyModel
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
    // Stable: rows that compare equal keep the source's order; column -1 keeps it altogether.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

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
    virtual bool lessThan(const QModelIndex& left, const QModelIndex& right) const;
    virtual bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const;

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
        bool known = false;
    };
    SortKey readSortKey(int sourceRow) const;
    const SortKey* sortKey(const QModelIndex& sourceIndex) const;
    // The row maps, built on first use.
    void ensureMapped() const;
    void buildMaps() const;
    // Source row order in the proxy: the sort order, ties (and an unsorted proxy) by source row.
    bool sourceRowLess(int left, int right) const;
    // Where a source row not in the proxy goes: after the rows it equals.
    int insertPosition(int sourceRow) const;
    // Sorts rows given in source order; a run already in order costs one comparison a row.
    void sortSourceRows(std::vector<int>& rows) const;
    void remapFrom(int proxyRow) const;
    // Proxy rows from `from` on move by delta in the source-to-proxy map.
    void shiftProxyRows(int from, int delta) const;
    void insertSourceRows(std::vector<int> rows);
    void removeProxyRows(std::vector<int> proxyRows);
    void takeLayout();
    void restoreLayout();

    void onSourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsInserted(const QModelIndex& parent, int first, int last);
    void onSourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onSourceRowsRemoved(const QModelIndex& parent, int first, int last);
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void onSourceLayoutAboutToBeChanged();
    void onSourceLayoutChanged();
    void onSourceAboutToBeReset();
    void onSourceReset();
    void markSortKeysStale() { m_SortKeysStale = true; }

    QList<int> m_PendingRows;
    QString m_ActiveFilter;
    // Case-folded message id -> source rows, rebuilt on the next lookup after a change.
    mutable QHash<QString, QVector<int>> m_IdIndex;
    mutable bool m_IdIndexStale = true;
    // Source row -> sort key, read on first comparison of the row; kept through inserts,
    // removals and data changes, forgotten after a move, a layout change or a reset.
    mutable QVector<SortKey> m_SortKeys;
    mutable bool m_SortKeysStale = true;

    // The source as set, read once per comparison instead of through the base class.
    QAbstractItemModel* m_Source = nullptr;
    int m_SortColumn = -1;
    Qt::SortOrder m_SortOrder = Qt::AscendingOrder;
    // Proxy row -> source row, and source row -> proxy row (-1 when filtered out).
    mutable std::vector<int> m_ProxyToSource;
    mutable std::vector<int> m_SourceToProxy;
    mutable bool m_Mapped = false;
    // The source row count the maps were built for, while the source inserts rows.
    int m_RowsBeforeInsert = -1;
    bool m_MappedBeforeRemoval = false;
    // Source rows of the persistent indexes across a layout change.
    QList<QPersistentModelIndex> m_LayoutSource;
    QModelIndexList m_LayoutProxy;
    bool m_LayoutTaken = false;
    QList<QMetaObject::Connection> m_SourceConnections;
};

} // namespace Chat
} // namespace Models
