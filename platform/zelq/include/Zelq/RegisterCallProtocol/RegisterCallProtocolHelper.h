#pragma once

#include <QObject>

namespace Zelq {
namespace RegisterCallProtocol {

// Default-calling-application registration; absent unless the simulation switches it on.
class RegisterCallProtocolHelper : public QObject
{
    Q_OBJECT
public:
    explicit RegisterCallProtocolHelper(QObject* parent = nullptr) : QObject(parent) {}

    // The user's answer: it is kept in application setting 83, and on Yes the call-link
    // handlers are written to the registry. Recorded as "callProtocol.queryResponse".
    void callProtocolQueryResponse(bool accepted);
};

} // namespace RegisterCallProtocol
} // namespace Zelq
