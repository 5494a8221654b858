#pragma once

#include <QObject>

namespace Zelq {
namespace Communications {

// Keeps the session's chat history in step with the chat server.
class ImSyncHandler : public QObject
{
    Q_OBJECT
public:
    explicit ImSyncHandler(QObject* parent = nullptr);

    // When the chat server last delivered the history (ms since the epoch), 0 before that.
    qint64 getFetchTimestamp() const { return m_FetchTimestamp; }

public slots:
    // Asks the chat server for the history; the timestamp moves when it arrives.
    void fetchChatHistory();
    // The chat server delivered the history now.
    void historyDelivered();

signals:
    void fetchTimestampChanged();

private:
    qint64 m_FetchTimestamp = 0;
};

} // namespace Communications
} // namespace Zelq
