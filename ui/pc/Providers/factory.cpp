#include "Providers/factory.h"

#include "Providers/avatar_image_provider.h"
#include "Providers/scrape_preview_provider.h"
#include "Utils/default_apps.h"
#include "Utils/presence_helper.h"

#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Providers {

Factory::Factory(Zelq::Sessions::SessionManagerBase* session, Zelq::Contacts::Contacts* contacts,
                 Utils::CommunicationsWindowManager* windowManager, QObject* sessionHeld)
    : Zelq::Actions::ActionsProviderFactory(session, nullptr)
    , m_Contacts(contacts)
    , m_WindowManager(windowManager)
    , m_SessionHeld(sessionHeld)
{
    // The core's e-mail actions are offered only when a mail program is registered.
    if (Zelq::Actions::EmailEnabler* mail = getDefaultEmailAppEnabler())
        mail->setDefaultMailApp(Utils::DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        contacts ? contacts->ownContact() : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    Zelq::Presence::PresenceData* ownPresence = own ? own->presence() : nullptr;
    if (session && session->presenceController() && ownPresence)
        m_PresenceHelper = new Utils::PresenceHelper(session, ownPresence, this);
}

void Factory::setWindowAlwaysOnTop(bool onTop)
{
    m_AlwaysOnTop = onTop;
    if (m_PresenceHelper)
        m_PresenceHelper->setAlwaysOnTop(onTop);
}

Factory::~Factory() = default;

AvatarImageProvider* Factory::createAvatarImageProvider()
{
    if (!m_Session)
        return nullptr;
    return new AvatarImageProvider();
}

ScrapePreviewProvider* Factory::createScrapePreviewProvider()
{
    if (!m_Session || !m_Session->shareControllerBrix())
        return nullptr;
    return new ScrapePreviewProvider(m_Session->shareControllerBrix());
}

} // namespace Providers
