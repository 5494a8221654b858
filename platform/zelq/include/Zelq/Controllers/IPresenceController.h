#pragma once

#include <Zelq/Utils/Location/Info.h>

#include <QObject>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Controllers {

// Publishes the own presence of a session.
class IPresenceController : public QObject
{
    Q_OBJECT
public:
    explicit IPresenceController(QObject* parent = nullptr);

    bool isInitialized() const { return m_Initialized; }
    // The personal assistant's configurable states (20, 25 to 32).
    static bool isAdvancedPresenceState(int state);
    // Presence is not published while the user works offline.
    bool isOfflineMode() const { return m_OfflineMode; }

    // Asks the server for the contact's presence updates, also for a contact outside the list.
    void followContactPresence(Contacts::IContact* contact);

public slots:
    // Stops publishing; called when the session closes.
    virtual void uninitialize();

signals:
    // The server refused to set (or, isDelete, to clear) an advanced presence.
    void settingAdvancedPresenceFailed(bool isDelete);
    void ownLocationReceived(const Zelq::Utils::Location::Info& info);
    void offlineModeChanged(bool offline);

private:
    bool m_Initialized = true;
    bool m_OfflineMode = false;
};

} // namespace Controllers
} // namespace Zelq
