/*
 * Builds and holds the objects behind the view of one communication session: text helpers, models,
 * contact card, hover card and web portal loader. The constructor stores its arguments in the
 * private struct, creates the helpers, then runs the create and connect steps, and finally sets
 * the title, panes and optional features. Later changes arrive through signal connections, while
 * the getters hand out the stored objects as QObject pointers. Session, factory and session
 * manager may each be null, in which case the getters give null or empty results. Objects without
 * a QObject parent are deleted by hand in the destructor.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Providers/provider_configuration.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Models/attachments_to_send_model.h"
#include "Utils/connect_check.h"
#include "Utils/contact_card_data.h"
#include "app_context.h"
#include "libqml/components/main_window.h"
#include "Utils/spell_checker_highlighter.h"
#include "Utils/text_selection_helper.h"
#include "Utils/language_change_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/vesto_url_loader.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/smiley_selector.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/MediaEngine/DeviceWatcher.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Share/ShareControllerBrix.h>
#include <Zelq/Share/ShareBase.h>

namespace Utils {

namespace {
constexpr int kRightPaneWidthSetting = 11;
constexpr int kSelfviewSetting = 85;

using Zelq::Controllers::CommunicationSession;
} // namespace

CommunicationSessionUiData::CommunicationSessionUiData(CommunicationSession* session,
                                                       Providers::Factory* factory,
                                                       Zelq::Sessions::SessionManagerBase* sessionManager,
                                                       QObject* invitationMenuModel, QObject* parent)
    : TabData(parent)
    , d(std::make_unique<Private>())
{
    // These fields come first because the later steps take no arguments and read from d;
    // createContactCard(), for one, needs the session, the manager and the factory.
    d->m_Session = session;
    d->m_SessionManager = sessionManager;
    d->m_ProvidersFactory = factory;
    d->m_InvitationMenuModel = invitationMenuModel;
    if (factory)
        d->m_ConfigXml = factory->getConfigXml();

    // This object is not given a parent, unlike the helpers below, so the destructor has to delete
    // it.
    d->m_ContactMouseOver = new QML::ContactMouseOver(factory);
    d->m_TextSelectionHelper = new TextSelectionHelper(this);
    // The spell-check switches are the signed-in user's.
    d->m_SpellCheckerHighlighter =
        new SpellCheckerHighlighter(sessionManager ? sessionManager->userLocalData() : nullptr, this);
    d->m_TextFieldActionsHandler = new TextFieldActionsHandler(this);
    d->m_AttachmentsToSendModel = new Zelq::Models::AttachmentsToSendModel(this);

    createActionsProviders();
    connectCommSessionSignals();
    connectChatInputRule();
    buildParticipantModels();
    createContactCard();
    createMenus();

    // The notifier is not tied to this session and also reports other settings, so the handler
    // filters on both numbers: type 0 with key 85 emits the signal, while type 1 with key 85 or
    // type 0 with key 11 does nothing.
    CHECKED_CONNECT(Zelq::Setting::Settings::getNotifier(),
                    &Zelq::Setting::SettingsNotifier::settingsChanged, this, [this](int type, int key) {
                        if (type == 0 && key == kSelfviewSetting)
                            emit selfviewPipLocationChanged();
                    });

    // If the manager, its contacts or the own contact is missing, m_MyExtension simply keeps its
    // initial value.
    if (sessionManager) {
        if (Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = sessionManager->contactsManager()) {
            if (Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own = contacts->ownContact())
                d->m_MyExtension = own->getProperty(Zelq::Contacts::Properties::Extension).toString();
        }
    }

    // With the flag off, no loader is created here and the setting is not watched. A missing
    // configuration gives the loader an empty address.
    if (configFlag(d->m_SessionManager, Zelq::Configuration::KWebPortalOffered)) {
        const Zelq::Configuration::Config* config = sessionManager ? sessionManager->config() : nullptr;
        d->m_VestoUrlLoader = new VestoUrlLoader(
            config ? config->value(Zelq::Configuration::KWebPortalAddress).toString() : QString(),
                                              true, sessionManager, this);
        watchVestoEnabledSetting();
    }

    // The state is a set of bits, so Group is tested with a mask and may be combined with other
    // bits. A null session takes the contact branch.
    if (session && (session->getState() & CommunicationSession::Group))
        setRoomTitle();
    else
        contactChanged();

    Zelq::Controllers::CommsSessionController* controller =
        sessionManager ? sessionManager->commsSessionController() : nullptr;
    CHECKED_CONNECT(this, &CommunicationSessionUiData::dropped, controller,
                    &Zelq::Controllers::CommsSessionController::droppedOnCommunication);

    connectSessionViewSignals();

    // The hover card's window exists from here on.
    d->m_ContactMouseOver->setContextProperty(QStringLiteral("profilePictureHelper"), getProfilePictureHelper());
    // Both calls are skipped when activate() reports failure; otherwise the card ends up hidden.
    if (d->m_ContactMouseOver->activate()) {
        d->m_ContactMouseOver->show();
        d->m_ContactMouseOver->hide();
    }

    KWO_LOG(2) << "Contact: " << (session && session->getContact() ? session->getContact()->getLogText() : QString());
    updateVestoEnabled();

    openInitialInfoPane();

    // 252 is the width used when nothing is stored under this key.
    d->m_RightPaneWidth =
        Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, kRightPaneWidthSetting), 252).toInt();

    if (sessionManager) {
        d->m_ShareControllerBrix = sessionManager->shareControllerBrix();
        // isMyroomMeetingMethod() depends on the own contact's platform only while this flag is
        // on. With the flag off it returns true whatever the platform is, so there is no change to
        // pass on.
        if (configFlag(d->m_SessionManager, Zelq::Configuration::KCrossLaunchRoom)) {
            if (Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own = sessionManager->contactsManager()->ownContact())
                CHECKED_CONNECT(own.Ptr(), &Zelq::Contacts::IContact::meetingPlatformChanged, this,
                                &CommunicationSessionUiData::meetingMethodChanged);
        }
    }

    // Only a share that already exists at construction is connected here.
    if (Zelq::Share::ShareBase* share = session ? session->getShare() : nullptr)
        CHECKED_CONNECT(share, &Zelq::Share::ShareBase::stateChanged, this,
                        &CommunicationSessionUiData::onPluvoShareStateChanged);

    LanguageChangeHelper::Subscribe(this);

    // Any one of these three modes is enough to set up the contact search.
    if (Zelq::Setting::Settings::isDesktopTessaroMode() || Zelq::Setting::Settings::isUCaaSVariant()
        || Zelq::Setting::Settings::isPluvoVariant())
        initializeContactSearch();
}

// Helpers that were given this object as parent are not deleted here. The QObject destructor
// removes them later, after the member d has been destroyed, so nothing they do while being
// destroyed may reach back into d.
CommunicationSessionUiData::~CommunicationSessionUiData()
{
    delete d->m_ContactMouseOver;
    // hideParticipantMouseOver() tests this pointer, so clearing it turns a call during the
    // remaining teardown into a no-op instead of a use of the deleted card.
    d->m_ContactMouseOver = nullptr;
    deleteShareWindows();
    // The smiley selector has no parent.
    delete d->m_SmileySelector.data();
    delete d->m_AttendedCallContact.Ptr();
    // Deleting a null pointer does nothing, so no test is needed for a provider that was never
    // created.
    delete d->m_ActionsProvider;
    d->m_ActionsProvider = nullptr;
    // The chat list is ours whoever made it; its sorted views go with it.
    delete d->m_MessageModel.data();
}

CommunicationSession* CommunicationSessionUiData::getSession() const { return d->m_Session; }

QObject* CommunicationSessionUiData::getSessionObject() const { return d->m_Session.data(); }

QObject* CommunicationSessionUiData::getCallObject() const
{
    return d->m_Session ? d->m_Session->getCall() : nullptr;
}

QString CommunicationSessionUiData::getIconPath() const
{
    Zelq::MediaEngine::CallBasePtr* call = d->m_Session ? d->m_Session->getCall() : nullptr;
    // Without a session or a call there is no icon, and the caller gets an empty path.
    if (!call)
        return QString();
    const int type = call->getType();
    // Types 1 and 4 select the video icon and every other value the audio one, so type 2 gives the
    // brand's prefix followed by "windows/Tabs/audio_call.png".
    const bool video = type == 1 || type == 4;
    return Providers::BrandedImageProvider::instance()->pathPrefix()
           + (video ? QStringLiteral("windows/Tabs/video.png") : QStringLiteral("windows/Tabs/audio_call.png"));
}

// Missing collaborators are passed on as null or as an empty SharedPointer, so ContactCardData has
// to cope with their absence. The card gets this object as its parent and is therefore not deleted
// by hand.
void CommunicationSessionUiData::createContactCard()
{
    Zelq::Sessions::SessionManagerBase* manager = d->m_SessionManager;
    d->m_ContactCardData = new ContactCardData(
        manager, manager ? manager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        d->m_Session ? d->m_Session->getContact() : nullptr, manager ? manager->config() : nullptr, d->m_ProvidersFactory,
        manager ? manager->directorySynchronizer() : nullptr, this);
    CHECKED_CONNECT(d->m_ContactCardData, &ContactCardData::close, this, &CommunicationSessionUiData::closeContactCard);
    // The main window is looked up once. If there is none at this moment, contactAdded stays
    // unconnected to it.
    if (QML::MainWindow* mainWindow = AppContext::instance() ? AppContext::instance()->getMainWindow() : nullptr)
        CHECKED_CONNECT(d->m_ContactCardData, &ContactCardData::contactAdded, mainWindow,
                        &QML::MainWindow::showContactList);
}

QObject* CommunicationSessionUiData::getContactCardData() const { return d->m_ContactCardData; }

int CommunicationSessionUiData::getContactCardMode() const
{
    return d->m_ContactCardData ? d->m_ContactCardData->getMode() : 0;
}

// Asks the card for its contact rather than the session, and is empty when either the card or its
// contact is missing.
QString CommunicationSessionUiData::getContactCardName() const
{
    if (!d->m_ContactCardData || !d->m_ContactCardData->getContact())
        return QString();
    return d->m_ContactCardData->getContact()->getDisplayName();
}

// The answer is true unless the cross-launch flag is on and the own contact reports a platform
// other than 1. With the flag on, platform 1 gives true and platform 2 gives false; with it off,
// the contact is not consulted.
bool CommunicationSessionUiData::isMyroomMeetingMethod() const
{
    if (!configFlag(d->m_SessionManager, Zelq::Configuration::KCrossLaunchRoom))
        return true;
    // The empty SharedPointer gives both branches of the conditional the same type and leads to
    // the guard below.
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ownContact =
        d->m_SessionManager && d->m_SessionManager->contactsManager() ? d->m_SessionManager->contactsManager()->ownContact()
                                                                : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    // An unknown own contact counts as true, the same answer as with the flag off.
    GUARD_RETURN_VALUE(ownContact, true);
    return ownContact->getMeetingPlatform() == 1;
}

// Shares of the cloud service need nothing here.
void CommunicationSessionUiData::onPluvoShareStateChanged() {}

// May be null, since the constructor creates the loader only when KWebPortalOffered is on.
QObject* CommunicationSessionUiData::getVestoUrlLoader() const { return d->m_VestoUrlLoader; }

QObject* CommunicationSessionUiData::getTextSelectionHelper() const { return d->m_TextSelectionHelper; }

QObject* CommunicationSessionUiData::getSpellCheckerHighlighter() const { return d->m_SpellCheckerHighlighter; }

QObject* CommunicationSessionUiData::getAttachmentsToSendModel() const { return d->m_AttachmentsToSendModel; }

QObject* CommunicationSessionUiData::getProfilePictureHelper() const
{
    // Converting to QObject* needs the complete helper class, not just a forward declaration, so
    // its header must stay included.
    return d->m_ProvidersFactory ? static_cast<QObject*>(d->m_ProvidersFactory->getProfilePictureHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getMediaAudioHelper() const
{
    return d->m_ProvidersFactory ? static_cast<QObject*>(d->m_ProvidersFactory->getMediaAudioHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getCommsSessionUiHelper() const
{
    return d->m_ProvidersFactory ? static_cast<QObject*>(d->m_ProvidersFactory->getCommunicationSessionUiHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getDeviceWatcher() const
{
    // Unlike the three getters above, this one also logs a missing factory before it returns null.
    if (!d->m_ProvidersFactory) {
        KWO_LOG(4) << "m_ProvidersFactory failed. Returning from failed assertion with return value";
        return nullptr;
    }
    return d->m_ProvidersFactory->getDeviceWatcher();
}

void CommunicationSessionUiData::hideParticipantMouseOver()
{
    if (d->m_ContactMouseOver)
        d->m_ContactMouseOver->hideMouseOver();
}

} // namespace Utils
