#pragma once

#include <Zelq/Utils/Location/Info.h>

#include <QObject>
#include <QPointer>

class QMenu;

namespace Zelq {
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
    ~PresenceHelper() override;

    // The availability menu; stays owned by the helper.
    QMenu* getAvailabilityMenu();
    Zelq::Utils::Location::Info getOwnLocation() const { return m_OwnLocation; }
    void setWindowsAlwaysOnTop(bool onTop) { m_AlwaysOnTop = onTop; }
    bool areWindowsAlwaysOnTop() const { return m_AlwaysOnTop; }

public slots:
    void cbSoapActionLocationReceived(const Zelq::Utils::Location::Info& info);
    void cbXmppLocationReceived(const Zelq::Utils::Location::Info& info);
    void onOwnLocationReceived(Zelq::Utils::Location::Info info);

signals:
    void ownLocationChanged();

private:
    void setOwnLocation(const Zelq::Utils::Location::Info& info);

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QMenu* m_AvailabilityMenu = nullptr;
    Zelq::Utils::Location::Info m_OwnLocation;
    bool m_AlwaysOnTop = false;
};

} // namespace Utils
