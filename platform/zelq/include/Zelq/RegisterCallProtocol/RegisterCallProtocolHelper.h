#pragma once

#include <QObject>

namespace Zelq {
namespace RegisterCallProtocol {

// Default-calling-application registration; absent unless the simulation switches it on.
// It owns the tel and callto link handlers of the current user's registry, nothing else.
class RegisterCallProtocolHelper : public QObject
{
    Q_OBJECT
public:
    explicit RegisterCallProtocolHelper(QObject* parent = nullptr) : QObject(parent) {}

    // The user's answer: it is kept in application setting 83, and on Yes the call-link
    // handlers are written to the registry. Recorded as "callProtocol.queryResponse".
    void callProtocolQueryResponse(bool accepted);

    // True when both call-link handlers start this program. Recorded as "callProtocol.verify".
    bool verifyRegistryEntries();
    // Writes both handlers again. Recorded as "callProtocol.repair".
    void repairRegistryEntries();
    // Removes both handlers. Recorded as "callProtocol.unregister".
    void Unregister();
};

} // namespace RegisterCallProtocol
} // namespace Zelq
