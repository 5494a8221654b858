#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {
namespace Search {

// Relays the directory searches' authentication state and the calendar integration's changes.
class SignalMediator : public QObject
{
    Q_OBJECT
public:
    explicit SignalMediator(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void ldapQueryAuthenticationFailed(bool networkError);
    void ldapQueryAuthenticationFixed();
    void outlookFeatureChanged();
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
