#pragma once

#include <Zelq/Data/FTAdapter.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QPair>

namespace Zelq {
namespace Models {

// The file transfers with one peer, oldest first. Owns its transfers.
class FTModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        SenderRole = 290, // JID of who sends the file
        LocalTimeRole = 291,
        TimeRole = 292, // UTC
        DirectionRole = 295, // Data::FTAdapter::Direction: 1 the user's own
        IdRole = 299,
        TransferRole = 313, // the Data::FTAdapter
        OrderRole = 344,    // grows with every transfer added
        FilePathRole = 346,
        FtStateRole = 402,
        FileNameRole = 403,
        FileSizeRole = 404,
    };
    Q_ENUM(Roles)

    explicit FTModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds a transfer made of values (an incoming one counts as unread) and announces it
    // with newFTAdded.
    Data::FTAdapter* addTransfer(const Data::FTAdapter::Values& values, bool alertUi);

    // Null for an unknown id.
    Data::FTAdapter* getFt(const QString& id) const;
    // The newest transfer; null without any.
    Data::FTAdapter* getLastFt() const;
    int getUnreadFTCount() const;
    // Whether the transfer with that id is unread; false for an unknown id.
    bool isFTUnread(const QString& id) const;
    // Cloud service: a deleted attachment's row goes; false for an unknown id.
    bool removeTransfer(const QString& id);
    // Marks the transfers up to *upTo (all when null) as unread or read.
    void setFTUnread(bool unread, const QDateTime* upTo);
    // Loads the transfers of the chat's loaded time range (UTC, oldest and newest).
    void loadMoreTransfers(const QPair<QDateTime, QDateTime>& range);
    // Removes every row, one removal announced.
    void removeAllTransfers();

public slots:
    // Forgets every transfer, announced as a reset.
    void deleteHistory();

signals:
    void newFTAdded(Zelq::Data::FTAdapter* ft, bool alertUi);
    void unreadFTCountChanged();

private:
    struct Row
    {
        Data::FTAdapter* ft = nullptr;
        int order = 0;
        bool unread = false;
    };
    void stateChanged(Data::FTAdapter* ft);
    // Drops every transfer; true when one of them was unread.
    bool clearRows();

    QList<Row> m_Rows;
    int m_NextOrder = 1;
};

} // namespace Models
} // namespace Zelq
