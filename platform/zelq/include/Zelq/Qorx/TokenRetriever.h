#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Qorx {

// Asks the server-side services for one-use login tokens.
class TokenRetriever : public QObject
{
    Q_OBJECT
public:
    explicit TokenRetriever(QObject* parent = nullptr);

    // False while the services interface cannot hand out tokens.
    bool isAvailable() const;
    // tokenReceived(id, token, error) answers the returned id.
    int requestLoginToken(const QString& value402, const QString& value403);

signals:
    void tokenReceived(int requestId, const QString& token, bool error);

private:
    int m_LastRequestId = 0;
};

} // namespace Qorx
} // namespace Zelq
