#pragma once

#include <Zelq/Actions/ActionsProviderFactory.h>

#include <QPointer>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
class CommunicationsWindowManager;
}

namespace Providers {

class AvatarImageProvider;
class ScrapePreviewProvider;

// The action-provider factory of one signed-in session; owned by the application and
// deleted at session close.
class Factory : public Zelq::Actions::ActionsProviderFactory
{
    Q_OBJECT
public:
    Factory(Zelq::Sessions::SessionManagerBase* session, Zelq::Contacts::Contacts* contacts,
            Utils::CommunicationsWindowManager* windowManager = nullptr, QObject* sessionHeld = nullptr);
    ~Factory() override;

    // A new provider for the session's contacts, or null without a session.
    AvatarImageProvider* createAvatarImageProvider();
    // A new provider over the session's screen-share controller, or null when there is none.
    ScrapePreviewProvider* createScrapePreviewProvider();

private:
    Zelq::Contacts::Contacts* m_Contacts;
    Utils::CommunicationsWindowManager* m_WindowManager;
    QObject* m_SessionHeld;
};

} // namespace Providers
