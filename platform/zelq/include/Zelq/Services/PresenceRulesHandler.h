#pragma once

#include <QObject>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Services {

// Reads and writes the server's presence rules of the signed-in user.
class PresenceRulesHandler : public QObject
{
    Q_OBJECT
public:
    explicit PresenceRulesHandler(Sessions::SessionManagerBase* session, QObject* parent = nullptr);

private:
    Sessions::SessionManagerBase* m_Session;
};

} // namespace Services
} // namespace Zelq
