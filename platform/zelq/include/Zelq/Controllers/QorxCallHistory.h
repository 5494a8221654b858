#pragma once

#include <Zelq/Qorx/QorxErrorInfo.h>

#include <QObject>
#include <QVariantList>

namespace Zelq {
namespace Controllers {

// The call logs held by the services interface; fetched at sign-in.
class QorxCallHistory : public QObject
{
    Q_OBJECT
public:
    explicit QorxCallHistory(QObject* parent = nullptr) : QObject(parent) {}
    // The server keeps the richer call logs (configuration KEnhancedCallLogs).
    bool isEnhancedCallLogsEnabled() const;
    // The party of the newest outgoing call of the server's logs; empty without one.
    QString getLastOutgoingCallNumber() const;

signals:
    void qorxCallLogsReceived(const QVariantList& logs);
    void qorxCallLogsRetrievalFailed(int error, const Zelq::Qorx::QorxErrorInfo& errorInfo);
};

} // namespace Controllers
} // namespace Zelq
