/*
 * Joins the row watching of NotificationBase to a sound: the session supplies the contacts, and an
 * accepted change ends in m_Player.play().
 */
#include "Utils/ContactNotification/contact_player.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace ContactNotification {

namespace {
Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsOf(Zelq::Sessions::SessionManagerBase* session)
{
    return session ? session->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
}
} // namespace

ContactPlayer::ContactPlayer(const Zelq::Setting::SettingKey& settingKey, const QString& file, int role,
                             Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : NotificationBase(contactsOf(session), role, parent), m_Player(session, settingKey, file)
{
    // Must not announce: acceptsState is still pure virtual during this constructor, and
    // recordAllRows keeps checkRows from calling it.
    recordAllRows();
}

void ContactPlayer::handleTransition(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>&)
{
    m_Player.play();
}

} // namespace ContactNotification
} // namespace Utils
