#include "Utils/presence_helper.h"

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QMenu>

namespace Utils {

PresenceHelper::PresenceHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session)
{
}

PresenceHelper::~PresenceHelper() { delete m_AvailabilityMenu; }

QMenu* PresenceHelper::getAvailabilityMenu()
{
    if (!m_AvailabilityMenu) {
        m_AvailabilityMenu = new QMenu();
        m_AvailabilityMenu->setTitle(QCoreApplication::translate("PresenceHelper", "Availability"));
        for (const char* state : {QT_TRANSLATE_NOOP("PresenceHelper", "Available"),
                                  QT_TRANSLATE_NOOP("PresenceHelper", "Away"),
                                  QT_TRANSLATE_NOOP("PresenceHelper", "Busy")})
            m_AvailabilityMenu->addAction(QCoreApplication::translate("PresenceHelper", state));
    }
    return m_AvailabilityMenu;
}

void PresenceHelper::setOwnLocation(const Zelq::Utils::Location::Info& info)
{
    if (m_OwnLocation == info)
        return;
    m_OwnLocation = info;
    emit ownLocationChanged();
}

void PresenceHelper::cbSoapActionLocationReceived(const Zelq::Utils::Location::Info& info)
{
    setOwnLocation(info);
}

void PresenceHelper::cbXmppLocationReceived(const Zelq::Utils::Location::Info& info)
{
    setOwnLocation(info);
}

void PresenceHelper::onOwnLocationReceived(Zelq::Utils::Location::Info info)
{
    setOwnLocation(info);
}

} // namespace Utils
