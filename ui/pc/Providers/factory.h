#pragma once

#include <Zelq/Actions/ActionsProviderFactory.h>

#include <QList>
#include <QPointer>
#include <QVariant>

namespace Zelq {
namespace Actions {
class Action;
class ActionData;
class Source;
} // namespace Actions
namespace Contacts {
class Contacts;
class IContact;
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

private:
    Zelq::Contacts::Contacts* m_Contacts;
    Utils::CommunicationsWindowManager* m_WindowManager;
    QObject* m_SessionHeld;
    Utils::PresenceHelper* m_PresenceHelper = nullptr;
    Utils::AggregationEnabler* m_CallSettingsEnabler = nullptr;
    QObject* m_CommunicationSessionUiHelper = nullptr;
    bool m_AlwaysOnTop = false;

    // ---- Confirmations, contact and group actions, first-run prompts ----
    // (factory_confirmation.cpp, factory_contact_actions.cpp, factory_group_actions.cpp,
    // factory_first_run.cpp)
public:
    // The data of a group command's QAction or menu item; invalid otherwise.
    static QVariant getSenderData(QObject* sender);
    // The "CONTACT_ID" property: one id or a list of ids.
    static QList<int> getContactIdsFrom(QObject* object);
    // True while the calling-application question has never been answered.
    static bool checkCallProtocolFirstRun();
    bool checkOutlookFirstRun() const;
    // Asks (unless the user turned the question off) and removes the contact.
    void deleteContact(Zelq::Contacts::IContact* contact);
    // Fills the contact's details from the directory.
    void syncContact(Zelq::Contacts::IContact* contact);

public slots:
    void onActionConfirmationRequired(Zelq::Actions::Action& action, Zelq::Actions::ActionData& data,
                                      Zelq::Actions::Source& source);
    void cbGroupCommunicationError(int max, bool existingSession);
    void onActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);
    void onContactSynchronized();
    void addToGroupTriggered();
    void removeFromGroupTriggered();
    void editGroupTriggered();
    void removeGroupTriggered();
    void removeGroupAccepted();

signals:
    void outlookFirstRunQueryAccepted();

private:
    // The session's contact list, or null once it is gone.
    Zelq::Contacts::Contacts* contactsManager() const;
    void changeGroupMembership(bool add);
};

} // namespace Providers
