#include "Utils/communication_session_ui_data.h"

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

#include <Kwo/Core/Logging/Logger.h>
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
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_ProvidersFactory(factory)
    , m_InvitationMenuModel(invitationMenuModel)
{
    if (factory)
        m_ConfigXml = factory->getConfigXml();

    m_ContactMouseOver = new QML::ContactMouseOver(factory);
    m_TextSelectionHelper = new TextSelectionHelper(this);
    m_SpellCheckerHighlighter = new SpellCheckerHighlighter(this);
    m_TextFieldActionsHandler = new TextFieldActionsHandler(this);
    m_AttachmentsToSendModel = new Zelq::Models::AttachmentsToSendModel(this);

    createActionsProviders();
    connectCommSessionSignals();
    connectClosingSignals();
    buildParticipantModels();
    createContactCard();
    createMenus();

    CHECKED_CONNECT(Zelq::Setting::Settings::getNotifier(),
                    &Zelq::Setting::SettingsNotifier::settingsChanged, this, [this](int type, int key) {
                        if (type == 0 && key == kSelfviewSetting)
                            emit selfviewPipLocationChanged();
                    });

    if (sessionManager) {
        if (Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = sessionManager->contactsManager()) {
            if (Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own = contacts->ownContact())
                m_MyExtension = own->getProperty(Zelq::Contacts::Properties::Extension).toString();
        }
    }

    if (configFlag(m_SessionManager, Zelq::Configuration::KWebPortalOffered)) {
        const Zelq::Configuration::Config* config = sessionManager ? sessionManager->config() : nullptr;
        m_VestoUrlLoader = new VestoUrlLoader(
            config ? config->value(Zelq::Configuration::KWebPortalAddress).toString() : QString(),
                                              true, sessionManager, this);
        watchVestoEnabledSetting();
    }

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
    m_ContactMouseOver->setContextProperty(QStringLiteral("profilePictureHelper"), getProfilePictureHelper());
    if (m_ContactMouseOver->activate()) {
        m_ContactMouseOver->show();
        m_ContactMouseOver->hide();
    }

    KWO_LOG(2) << "Contact: " << (session && session->getContact() ? session->getContact()->getLogText() : QString());
    updateVestoEnabled();

    openInitialInfoPane();

    m_RightPaneWidth =
        Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, kRightPaneWidthSetting), 252).toInt();

    if (sessionManager) {
        m_ShareControllerBrix = sessionManager->shareControllerBrix();
        if (configFlag(m_SessionManager, Zelq::Configuration::KCrossLaunchRoom)) {
            if (Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own = sessionManager->contactsManager()->ownContact())
                CHECKED_CONNECT(own.Ptr(), &Zelq::Contacts::IContact::meetingPlatformChanged, this,
                                &CommunicationSessionUiData::meetingMethodChanged);
        }
    }

    if (Zelq::Share::ShareBase* share = session ? session->getShare() : nullptr)
        CHECKED_CONNECT(share, &Zelq::Share::ShareBase::stateChanged, this,
                        &CommunicationSessionUiData::onPluvoShareStateChanged);

    LanguageChangeHelper::Subscribe(this);

    if (Zelq::Setting::Settings::isDesktopTessaroMode() || Zelq::Setting::Settings::isUCaaSVariant()
        || Zelq::Setting::Settings::isPluvoVariant())
        initializeContactSearch();
}

CommunicationSessionUiData::~CommunicationSessionUiData()
{
    deleteShareWindows();
    delete m_ContactMouseOver;
    m_ContactMouseOver = nullptr;
    delete m_AttendedCallContact.Ptr();
    // The chat list is ours whoever made it; its sorted views go with it.
    delete m_MessageModel.data();
}

CommunicationSession* CommunicationSessionUiData::getSession() const { return m_Session; }

QObject* CommunicationSessionUiData::getSessionObject() const { return m_Session.data(); }

QString CommunicationSessionUiData::getIconPath() const
{
    Zelq::MediaEngine::CallBasePtr* call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return QString();
    const int type = call->getType();
    const bool video = type == 1 || type == 4;
    return Providers::BrandedImageProvider::instance()->pathPrefix()
           + (video ? QStringLiteral("windows/Tabs/video.png") : QStringLiteral("windows/Tabs/audio_call.png"));
}

void CommunicationSessionUiData::createContactCard()
{
    Zelq::Sessions::SessionManagerBase* manager = m_SessionManager;
    m_ContactCardData = new ContactCardData(
        manager, manager ? manager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        m_Session ? m_Session->getContact() : nullptr, manager ? manager->config() : nullptr, m_ProvidersFactory,
        manager ? manager->searchController() : nullptr, this);
    if (QML::MainWindow* mainWindow = AppContext::instance() ? AppContext::instance()->getMainWindow() : nullptr)
        CHECKED_CONNECT(m_ContactCardData, &ContactCardData::contactAdded, mainWindow,
                        &QML::MainWindow::showContactList);
}

QObject* CommunicationSessionUiData::getContactCardData() const { return m_ContactCardData; }

int CommunicationSessionUiData::getContactCardMode() const
{
    return m_ContactCardData ? m_ContactCardData->getMode() : 0;
}

QString CommunicationSessionUiData::getContactCardName() const
{
    if (!m_ContactCardData || !m_ContactCardData->getContact())
        return QString();
    return m_ContactCardData->getContact()->getDisplayName();
}

bool CommunicationSessionUiData::isMyroomMeetingMethod() const
{
    if (!configFlag(m_SessionManager, Zelq::Configuration::KCrossLaunchRoom))
        return true;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ownContact =
        m_SessionManager && m_SessionManager->contactsManager() ? m_SessionManager->contactsManager()->ownContact()
                                                                : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    GUARD_RETURN_VALUE(ownContact, true);
    return ownContact->getMeetingPlatform() == 1;
}

// Shares of the cloud service need nothing here.
void CommunicationSessionUiData::onPluvoShareStateChanged() {}

QObject* CommunicationSessionUiData::getVestoUrlLoader() const { return m_VestoUrlLoader; }

QObject* CommunicationSessionUiData::getTextSelectionHelper() const { return m_TextSelectionHelper; }

QObject* CommunicationSessionUiData::getSpellCheckerHighlighter() const { return m_SpellCheckerHighlighter; }

QObject* CommunicationSessionUiData::getAttachmentsToSendModel() const { return m_AttachmentsToSendModel; }

QObject* CommunicationSessionUiData::getProfilePictureHelper() const
{
    return m_ProvidersFactory ? static_cast<QObject*>(m_ProvidersFactory->getProfilePictureHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getMediaAudioHelper() const
{
    return m_ProvidersFactory ? static_cast<QObject*>(m_ProvidersFactory->getMediaAudioHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getCommsSessionUiHelper() const
{
    return m_ProvidersFactory ? static_cast<QObject*>(m_ProvidersFactory->getCommunicationSessionUiHelper()) : nullptr;
}

QObject* CommunicationSessionUiData::getDeviceWatcher() const
{
    GUARD_RETURN_VALUE(m_ProvidersFactory, nullptr);
    return m_ProvidersFactory->getDeviceWatcher();
}

void CommunicationSessionUiData::hideParticipantMouseOver()
{
    if (m_ContactMouseOver)
        m_ContactMouseOver->hideMouseOver();
}

} // namespace Utils
