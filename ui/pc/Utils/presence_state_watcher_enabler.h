#pragma once

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QObject>

class QXmppPresence;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

// True while the user's own presence is driven by a super status (always in UCaaS).
class SuperPresenceStateWatcherEnabler : public QObject
{
    Q_OBJECT
public:
    explicit SuperPresenceStateWatcherEnabler(Zelq::Sessions::SessionManagerBase* session,
                                              QObject* parent = nullptr);

    bool isSuperPresenceSetEnabled() const;

signals:
    void superPresenceSetEnabled(bool enabled);

public slots:
    void incomingPresence(const QXmppPresence& presence);
    void handleOfflinePresence();

private:
    bool m_SuperPresenceSet = false;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> m_OwnContact;
};

} // namespace Utils
