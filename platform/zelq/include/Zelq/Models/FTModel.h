#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

namespace Zelq {
namespace Models {

// The file transfers with one peer, oldest first.
class FTModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { TimeRole = 292, DirectionRole = 295, IdRole = 299, FileNameRole = 403, FileSizeRole = 404, FtStateRole = 402 };
    enum Direction { Incoming = 0, Outgoing = 1 };
    // A transfer offered to the user and not yet answered.
    enum State { WaitingForAnswer = 0, Transferring = 1, Done = 2, Rejected = 3 };

    struct Transfer
    {
        QString id;
        QString fileName;
        qint64 size = 0;
        QDateTime time;
        Direction direction = Incoming;
        State state = WaitingForAnswer;
    };

    explicit FTModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addTransfer(const Transfer& transfer);

private:
    QList<Transfer> m_Transfers;
};

} // namespace Models
} // namespace Zelq
