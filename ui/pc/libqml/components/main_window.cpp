#include "libqml/components/main_window.h"

#include "Models/error_info_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/communications_window_manager.h"
#include "Utils/presence_helper.h"
#include "Utils/connect_check.h"
#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/Search/SignalMediator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace QML {

MainWindow::MainWindow(Zelq::Client* client, Providers::Factory* factory,
                       Providers::MenuActionProvider* menuActionProvider,
                       Utils::CommunicationsWindowManager* commsWindowManager,
                       Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop,
                       QWindow* parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_Client(client)
    , m_Factory(factory)
    , m_MenuActionProvider(menuActionProvider)
    , m_CommsWindowManager(commsWindowManager)
    , m_SettingsModel(settingsModel)
    , m_ErrorInfoModel(new Models::ErrorInfoModel(client ? client->currentSession() : nullptr, this))
    , m_MenuActionStore(new Utils::MenuActionStore(client ? client->currentSession() : nullptr, this))
{
    connectErrorInfoModel();
    // The menu bar of this window is not drawn yet: the store ties the availability
    // choices (tray and own-contact menus) to the chat connection.
    if (factory)
        m_MenuActionStore->addAvailabilityMenu(factory->getPresenceHelper(), nullptr);
}

void MainWindow::connectErrorInfoModel()
{
    using Models::ErrorInfoModel;
    using namespace Utils::Settings;
    void (ErrorInfoModel::*activated)(SettingsPageType::Value, SettingsSectionType::Value,
                                      SettingsItemTextId::Value) = &ErrorInfoModel::settingsActivated;
    CHECKED_CONNECT(m_ErrorInfoModel, activated, this, [this](SettingsPageType::Value page, SettingsSectionType::Value section,
                                 SettingsItemTextId::Value item) {
                        emit openSettingsPage(int(page), int(section), int(item));
                    });
    if (m_Factory)
        if (Zelq::Actions::Enabler* enabler = m_Factory->getCommsSessionWatcherEnabler())
            CHECKED_CONNECT(enabler, &Zelq::Actions::Enabler::enable, m_ErrorInfoModel,
                            &ErrorInfoModel::allowedToStartNewCommsSessionChanged);
    Zelq::Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session)
        return;
    using Mediator = Zelq::Controllers::Search::SignalMediator;
    Mediator* mediator = session->initSearchErrorSignals();
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFailed, m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFailed);
    CHECKED_CONNECT(mediator, &Mediator::ldapQueryAuthenticationFixed, m_ErrorInfoModel,
                    &ErrorInfoModel::ldapQueryAuthenticationFixed);
    CHECKED_CONNECT(mediator, &Mediator::outlookFeatureChanged, m_ErrorInfoModel,
                    &ErrorInfoModel::outlookFeatureChanged);
}

MainWindow::~MainWindow()
{
    Utils::WindowManager::saveWindowPosition(Zelq::Setting::MainWindowX,
                                             Zelq::Setting::MainWindowY,
                                             Utils::WindowManager::getPositionInsideScreen(this), 2);
    Zelq::Setting::Settings settings(1);
    settings.setValue(Zelq::Setting::SettingKey(Zelq::Setting::MainWindowWidth), width());
    settings.setValue(Zelq::Setting::SettingKey(Zelq::Setting::MainWindowHeight), height());
}

bool MainWindow::activate()
{
    setContextProperty(QStringLiteral("mainWindow"), this);
    setContextProperty(QStringLiteral("errorInfoModel"), m_ErrorInfoModel);
    setContextProperty(QStringLiteral("presenceHelper"),
                       m_Factory ? m_Factory->getPresenceHelper() : nullptr);
    return loadQML(QStringLiteral("qrc:/windows/MainWindow/MainWindow.qml"), false);
}

bool MainWindow::needsToMinimize() const { return m_NeedsToMinimize; }
void MainWindow::setNeedsToMinimize(bool needsToMinimize) { m_NeedsToMinimize = needsToMinimize; }

void MainWindow::onShortcutCallTriggered(const QString& addr, bool&, bool confirmationRequired)
{
    // The address may be a phone number: only its size is logged.
    KWO_LOG(2) << "Shortcut call of " << addr.size() << " characters, confirmation "
               << confirmationRequired;
}

void MainWindow::preferencesChanged() {}
void MainWindow::onFuriganaSelectedChanged() {}

void MainWindow::customVestoUrlClicked(const QString&)
{
    KWO_LOG(2) << "Custom portal link clicked";
}

void MainWindow::createBlfWindow(bool blfAvailable) { m_BlfAvailable = blfAvailable; }

void MainWindow::onMyRoomReady(bool ready)
{
    if (m_MyRoomReady == ready)
        return;
    m_MyRoomReady = ready;
    emit myRoomReadyChanged();
}

void MainWindow::onMessages(const QVariant& voice, const QVariant& video)
{
    emit voiceMessagesChanged(voice, video);
}

void MainWindow::cbSessionClosed() { close(); }

void MainWindow::setDefaultCallAction(Zelq::Actions::Action::Id id)
{
    if (m_DefaultCallAction == int(id))
        return;
    m_DefaultCallAction = int(id);
    emit defaultCallActionChanged();
}

void MainWindow::handleAboutToMakeLyncCall(const QString&, bool& canSucceed)
{
    canSucceed = true;
}

void MainWindow::getInvitation() { emit invitationRequested(); }

void MainWindow::showSettings()
{
    if (m_SettingsVisible)
        return;
    m_SettingsVisible = true;
    emit settingsVisibleChanged();
}

void MainWindow::showDialpad()
{
    if (m_DialpadVisible)
        return;
    m_DialpadVisible = true;
    emit dialpadVisibleChanged();
}

void MainWindow::showDialpadWithText(const QString& text)
{
    m_DialpadText = text;
    m_DialpadVisible = true;
    emit dialpadVisibleChanged();
    showAndActivate();
}

} // namespace QML
