#pragma once

#include <QObject>
#include <QVariant>

namespace Zelq {
namespace Sessions {

// Reports the voicemail counts of the session's message-waiting indication.
class MessageWaitingHolder : public QObject
{
    Q_OBJECT
public:
    explicit MessageWaitingHolder(QObject* parent = nullptr);

    // Emits messages with the new and the previous count.
    void setCount(int count);

signals:
    void messages(QVariant newCount, QVariant oldCount);

private:
    int m_Count = 0;
};

} // namespace Sessions
} // namespace Zelq
