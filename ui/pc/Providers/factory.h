#pragma once

#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QPointer>
#include <QVariant>

namespace Zelq {
namespace Actions {
class Action;
class ActionData;
class Source;
} // namespace Actions
namespace Configuration {
class Config;
}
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
class CommunicationSessionUiHelper;
class CommunicationsWindowManager;
class PresenceHelper;
} // namespace Utils

namespace Providers {

class ConfigXML;
class MediaAudioHelper;
class ProfilePictureHelper;
class ScrapePreviewProvider;

// The action-provider factory of one signed-in session and owner of the session-wide helpers
// that windows and QML fetch; owned by the application and deleted at session close.
class Factory : public Zelq::Actions::ActionsProviderFactory
{
    Q_OBJECT
public:
    Factory(Zelq::Sessions::SessionManagerBase* session,
            Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager, QObject* commsWindowMgr);
    ~Factory() override;

    // The core's provider, with its triggers and confirmation requests routed to this factory.
    Zelq::Actions::Provider* createActionsProvider(QObject* parent, bool flag,
                                                   const Zelq::Configuration::Config* config) override;

    Zelq::Sessions::SessionManagerBase* getSessionManager() const;
    ConfigXML* getConfigXml() const { return m_ConfigXml; }
    ProfilePictureHelper* getProfilePictureHelper() const { return m_ProfilePictureHelper; }
    // Null without audio calls or an audio handler.
    MediaAudioHelper* getMediaAudioHelper() const { return m_MediaAudioHelper; }
    Utils::AggregationEnabler* getCallSettingsEnabler() const { return m_CallSettingsEnabler; }
    // Null unless presence is configured and the own contact has presence data.
    Utils::PresenceHelper* getPresenceHelper() const { return m_PresenceHelper; }
    Utils::CommunicationsWindowManager* getCommsWindowManager() const;
    Utils::CommunicationSessionUiHelper* getCommunicationSessionUiHelper() const
    {
        return m_CommsSessionUiHelper;
    }

    // New providers without parent: the caller hands them to the QML engine, which owns them.
    QObject* createAvatarImageProvider();
    QObject* createFlippedImageProvider();
    // Null unless the session shares through the screen-share library.
    ScrapePreviewProvider* createScrapePreviewProvider();

    bool isWindowAlwaysOnTop() const;
    void setWindowAlwaysOnTop(bool onTop);

    // First-run prompts of the mail and calling-application integrations.
    void showOutlookFirstRunDialog();
    void showCallProtocolFirstRunDialog();

public slots:
    void showProfilePhotosTriggered(bool show);
    void onCallSettingsServicesReady();
    void updateAvailabilityMenuEnabled();

private:
    void createPresenceHelper();

    ConfigXML* m_ConfigXml = nullptr;
    ProfilePictureHelper* m_ProfilePictureHelper = nullptr;
    MediaAudioHelper* m_MediaAudioHelper = nullptr;
    Utils::AggregationEnabler* m_CallSettingsEnabler = nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    Utils::PresenceHelper* m_PresenceHelper = nullptr;
    QPointer<QObject> m_CommsWindowMgr;
    Utils::CommunicationSessionUiHelper* m_CommsSessionUiHelper = nullptr;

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
