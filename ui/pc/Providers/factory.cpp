#include "Providers/factory.h"

#include "Providers/avatar_image_provider.h"
#include "Providers/scrape_preview_provider.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Providers {

Factory::Factory(Zelq::Sessions::SessionManagerBase* session, Zelq::Contacts::Contacts* contacts,
                 Utils::CommunicationsWindowManager* windowManager, QObject* sessionHeld)
    : m_Session(session), m_Contacts(contacts), m_WindowManager(windowManager), m_SessionHeld(sessionHeld)
{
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
