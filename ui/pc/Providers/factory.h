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
class AggregationEnabler;
class CommunicationsWindowManager;
class PresenceHelper;
} // namespace Utils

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

    // The state of the always-on-top menu action, forwarded to the presence helper's windows.
    bool isWindowAlwaysOnTop() const { return m_AlwaysOnTop; }
    void setWindowAlwaysOnTop(bool onTop);
    // Null when presence is not enabled for the session.
    Utils::PresenceHelper* getPresenceHelper() const { return m_PresenceHelper; }
    // The vote on the call-settings actions, or null.
    Utils::AggregationEnabler* getCallSettingsEnabler() const { return m_CallSettingsEnabler; }
    // Passed to a new communications window.
    QObject* getCommunicationSessionUiHelper() const { return m_CommunicationSessionUiHelper; }
    bool isCallFromOtherDeviceAvailable() const { return false; }
    // First-run prompts of the mail and calling-application integrations.
    void showOutlookFirstRunDialog();
    void showCallProtocolFirstRunDialog();
    int outlookFirstRunPrompts() const { return m_OutlookPrompts; }
    int callProtocolFirstRunPrompts() const { return m_CallProtocolPrompts; }

private:
    Zelq::Contacts::Contacts* m_Contacts;
    Utils::CommunicationsWindowManager* m_WindowManager;
    QObject* m_SessionHeld;
    Utils::PresenceHelper* m_PresenceHelper = nullptr;
    Utils::AggregationEnabler* m_CallSettingsEnabler = nullptr;
    QObject* m_CommunicationSessionUiHelper = nullptr;
    bool m_AlwaysOnTop = false;
    int m_OutlookPrompts = 0;
    int m_CallProtocolPrompts = 0;
};

} // namespace Providers
