#pragma once
// Rows of a merged chat list as the message model gives them, in a plain item model, for
// tests and benchmarks of the sorted chat model.

#include <QDateTime>
#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QVariant>

namespace TestSupport {

struct ChatRow
{
    // Item types of the merged list.
    enum Type { Message = 0, Info = 1, Transfer = 2, Banner = 3 };

    QString id;
    QString sender;
    QDateTime time; // UTC; also given as the local time
    int type = Message;
    QString text;
    QString parentId;
    bool isReply = false;
    bool isRoot = false;
    QVariant transfer;   // a transfer, or the flag standing for one
    QVariant order;      // a transfer's order value
};

// 2026-03-01 09:00:00 UTC plus the given seconds.
inline QDateTime chatTime(qint64 seconds)
{
    return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(seconds);
}

inline QStandardItem* makeChatItem(const ChatRow& row)
{
    auto* item = new QStandardItem(row.text);
    if (!row.id.isNull())
        item->setData(row.id, 299);
    if (!row.sender.isNull())
        item->setData(row.sender, 290);
    if (row.time.isValid()) {
        item->setData(row.time, 292);
        item->setData(row.time, 291);
    }
    item->setData(row.type, 323);
    item->setData(row.text, 319);
    item->setData(row.parentId, 305);
    item->setData(row.isReply, 306);
    item->setData(row.isRoot, 308);
    if (row.transfer.isValid())
        item->setData(row.transfer, 313);
    if (row.order.isValid())
        item->setData(row.order, 344);
    return item;
}

inline void appendChatRows(QStandardItemModel& model, const QList<ChatRow>& rows)
{
    for (const ChatRow& row : rows)
        model.appendRow(makeChatItem(row));
}

} // namespace TestSupport
