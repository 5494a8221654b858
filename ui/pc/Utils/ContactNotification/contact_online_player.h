#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Sounds {
class TemporaryFilePlayer;
}
namespace ContactNotification {

// Plays the contact-online sound when a watched contact becomes available, while user
// setting 73 allows it.
class ContactOnlinePlayer : public QObject
{
    Q_OBJECT
public:
    ContactOnlinePlayer(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    Sounds::TemporaryFilePlayer* player() const { return m_Player; }

public slots:
    void onContactAvailable();

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    Sounds::TemporaryFilePlayer* m_Player;
};

} // namespace ContactNotification
} // namespace Utils
