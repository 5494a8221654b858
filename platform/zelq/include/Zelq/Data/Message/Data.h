#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Data {
namespace Message {

// One chat message as the chat model announces and lists it.
class Data
{
public:
    enum Direction { Outgoing = 0, Incoming = 1 };

    Data() = default;
    Data(const QString& id, const QString& sender, const QString& content, const QDateTime& utcTimestamp,
         int direction)
        : m_Id(id), m_Sender(sender), m_Content(content), m_UtcTimestamp(utcTimestamp), m_Direction(direction)
    {
    }

    QString getId() const { return m_Id; }
    // The sender's JID.
    QString getSender() const { return m_Sender; }
    QString getContent() const { return m_Content; }
    QDateTime getUtcTimestamp() const { return m_UtcTimestamp; }
    // 1 for a message from someone else, 0 for the user's own.
    int getDirection() const { return m_Direction; }

private:
    QString m_Id;
    QString m_Sender;
    QString m_Content;
    QDateTime m_UtcTimestamp;
    int m_Direction = Outgoing;
};

} // namespace Message
} // namespace Data
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Data::Message::Data)
