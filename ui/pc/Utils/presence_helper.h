#pragma once

#include <Zelq/Utils/Location/Info.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>

class QMenu;

namespace Zelq {
namespace Presence {
class PresenceData;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

// The own availability and location of the signed-in user.
class PresenceHelper : public QObject
{
    Q_OBJECT
public:
    explicit PresenceHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);
    PresenceHelper(Zelq::Sessions::SessionManagerBase* session, Zelq::Presence::PresenceData* ownPresence,
                   QObject* parent);
    void setAvailabilityMenuEnabled(bool) {}
    ~PresenceHelper() override;

    // The availability menu; stays owned by the helper.
    QMenu* getAvailabilityMenu();
    Zelq::Utils::Location::Info getOwnLocation() const { return m_OwnLocation; }
    // Dialogs the helper opens stay above always-on-top windows.
    void setAlwaysOnTop(bool onTop) { m_AlwaysOnTop = onTop; }

    // Texts of presence states, for menus and views alike.
    Q_INVOKABLE QString availabilityText(int state, bool indicateIfManual = false,
                                         bool isManual = false, bool allStates = true) const;
    Q_INVOKABLE QString pluvoAvailabilityText(int state, const QDateTime& lastActiveTime,
                                              const QDateTime& expirationTime = QDateTime()) const;
    Q_INVOKABLE QString formatExpirationTime(const QDateTime& expirationTime) const;
    Q_INVOKABLE QString customStateToText(int state) const;
    static QString formatDNDDuration(int minutes);

public slots:
    void cbSoapActionLocationReceived(const Zelq::Utils::Location::Info& info);
    void cbXmppLocationReceived(const Zelq::Utils::Location::Info& info);
    void onOwnLocationReceived(Zelq::Utils::Location::Info info);

signals:
    void ownLocationChanged();

private:
    static QString lastActiveText(const QDateTime& lastActiveTime);
    void setOwnLocation(const Zelq::Utils::Location::Info& info);

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QMenu* m_AvailabilityMenu = nullptr;
    Zelq::Utils::Location::Info m_OwnLocation;
    bool m_AlwaysOnTop = false;
};

} // namespace Utils
