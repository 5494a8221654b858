/*
 * Runs a window for either an existing conversation or the creation of a new one; if both state
 * objects are given, the conversation wins. The constructor publishes the QML context, connects
 * signals and sets title and size, after which Activate loads the document and places the window.
 * The Ondrel variant starts from the geometry in the application settings, while other variants
 * start at the minimum size in a cascade. The geometry is stored when the application is about to
 * close.
 */
#include "libqml/components/communications_window.h"
#include "libqml/components/thread_mouse_over_window.h"

#include "app_context.h"

#include "Models/creation_ui_modes.h"
#include "Providers/factory.h"
#include "Providers/provider_configuration.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_drag_drop_handler.h"
#include "Utils/connect_check.h"
#include "Utils/creation_ui_data.h"
#include "Utils/functor.h"
#include "Utils/presence_helper.h"
#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QCoreApplication>

namespace QML {

namespace {
// These serve three purposes: the minimum size, the starting size without saved values, and the
// fallback for each saved dimension that is missing.
const int kMinimumWidth = 756;
const int kMinimumHeight = 598;

using Zelq::Setting::ApplicationKey;
} // namespace

CommunicationsWindow::CommunicationsWindow(Zelq::Sessions::SessionManagerBase* session,
                                           Utils::CommunicationSessionUiData* commsUiData,
                                           Utils::CreationUiData* creationUiData,
                                           Providers::Factory* factory, bool alwaysOnTop,
                                           Utils::CommunicationSessionUiHelper* commsUiHelper,
                                           QAbstractItemModel* tabbedModel, QWindow* parent)
    : Window(alwaysOnTop, false, false, parent),
      m_CommsUiData(commsUiData),
      m_CreationUiData(creationUiData),
      m_Session(session),
      m_Factory(factory),
      m_CommsUiHelper(commsUiHelper),
      m_TabbedModel(tabbedModel)
{
    // Comes before any loading: Activate loads the document later, and its bindings look these
    // names up.
    setContextProperties();

    if (m_CommsUiData) {
        connectCommSessionSignals();
        setTextFieldActionsHandler(m_CommsUiData->getTextFieldActionsHandler());
        addShortcuts();
        m_CommsUiData->connectWindowSpecificSignals(this, true);
        if (Utils::Actions::CommunicationsWindowMenuActions* actions = m_CommsUiData->getMenuActions())
            actions->addAlwaysOnTopAction(this);
    } else if (m_CreationUiData) {
        setTextFieldActionsHandler(m_CreationUiData->getTextFieldActionsHandler());
        // The qualified name selects TabData's own implementation, even if CreationUiData has one
        // of the same name.
        m_CreationUiData->Utils::TabData::connectWindowSpecificSignals(this, true);
        // A creation window has no purpose without its state object, so it closes when that object
        // is destroyed.
        CHECKED_CONNECT(m_CreationUiData, &QObject::destroyed, this, &CommunicationsWindow::close);
    }

    connectDarkMode();

    if (m_CommsUiData)
        setTitle(m_CommsUiData->getTitle());
    else if (m_CreationUiData)
        setTitle(Models::CreationUiModes::getText(Models::CreationUiModes::Mode(m_CreationUiData->getMode())));

    // Needs no loaded document, so the window already has a sensible size when Activate positions
    // it.
    applyInitialSize();
    if (AppContext* app = AppContext::instance())
        app->onAboutToClose(this, [this] { storeGeometry(); });
}

void CommunicationsWindow::storeGeometry()
{
    // The saved geometry is the normal one, not the maximised or full-screen one.
    if (isFullscreen() || isMaximized() || (windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        showNormal();
    saveGeometry();
}

CommunicationsWindow::~CommunicationsWindow()
{
    // Sent first, while the window is still fully attached to its state object, so receivers can
    // still query both.
    emit aboutToBeDestroyed();

    if (m_CommsUiData) {
        // The state object is not deleted here, so it has to be detached from this window.
        // Removing the always-on-top action undoes what the constructor added.
        m_CommsUiData->resetVideoRenderers();
        if (Utils::Actions::CommunicationsWindowMenuActions* actions = m_CommsUiData->getMenuActions())
            actions->removeAlwaysOnTopAction();
    }

    // Sent from the destructor's body, where the pointer still denotes a CommunicationsWindow;
    // receivers must not keep it.
    emit windowVisible(false, this);
}

void CommunicationsWindow::setContextProperties()
{
    // Without a session the configuration is null, and configFlag is called with that null.
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    const bool transferAllowed = configFlag(config, Zelq::Configuration::KTransferToMenu);
    auto* dragDropHandler = new Utils::CommunicationsDragDropHandler(m_Session.data(), transferAllowed,
                                                                     m_CommsUiHelper, this);

    // The two classes differ, so each branch is converted to QObject to give the conditional one
    // type. Documents can use tabData in either mode; it is null when neither state object exists.
    QObject* tabData = m_CommsUiData ? static_cast<QObject*>(m_CommsUiData.data())
                                     : static_cast<QObject*>(m_CreationUiData.data());
    setContextProperty(QStringLiteral("commsDragDropHandler"), dragDropHandler);
    setContextProperty(QStringLiteral("presenceHelper"),
                       m_Factory ? static_cast<QObject*>(m_Factory->getPresenceHelper()) : nullptr);
    setContextProperty(QStringLiteral("commsSessionUiData"), m_CommsUiData.data());
    setContextProperty(QStringLiteral("creationUiData"), m_CreationUiData.data());
    setContextProperty(QStringLiteral("tabData"), tabData);
}

void CommunicationsWindow::addShortcuts()
{
    using Utils::KeyboardShortcuts;
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow),
                new Utils::Functor(
                    [this] {
                        KWO_LOG(1) << "Show call debug window shortcut hit in communications window.";
                        emit showCallDebugInfoWindow();
                    },
                    this));
    // A second key combination for the same request; only the log text tells the two apart.
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow2),
                new Utils::Functor(
                    [this] {
                        KWO_LOG(1) << "Show call debug window shortcut hit in communications window 2.";
                        emit showCallDebugInfoWindow();
                    },
                    this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowOndSessionDebugWindow),
                new Utils::Functor([this] { emit showOndSessionDebugWindow(); }, this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sMute),
                new Utils::Functor(
                    [this] {
                        // The shortcut acts in full screen only; otherwise, or without a session,
                        // it returns without touching the microphone.
                        if (!isFullscreen() || !m_Session)
                            return;
                        if (Zelq::MediaEngine::CallControllerBase* calls = m_Session->callController())
                            calls->toggleMicrophoneMuteInOpenCall();
                    },
                    this));
}

void CommunicationsWindow::connectDarkMode()
{
    auto* darkMode = new Zelq::Utils::SettingsValueBool(
        Zelq::Setting::UserKey::DarkMode, false, m_Session ? m_Session->userLocalData() : nullptr, this);
    // Connected before the value is read, so a change cannot slip between the two steps. The first
    // value goes straight into the member without darkModeChanged, as no document is loaded yet.
    CHECKED_CONNECT((darkMode), (&Zelq::Utils::SettingsValueBool::valueChanged), this,
                    (&CommunicationsWindow::setDarkModeEnabled));
    m_DarkMode = darkMode->value();
}

void CommunicationsWindow::applyInitialSize()
{
    // Called during construction, so this class's computeMinimumSize runs even if a subclass
    // overrides it.
    QSize size = computeMinimumSize();
    if (Zelq::Setting::Settings::isOndrelVariant()) {
        Zelq::Setting::Settings application(1);
        // Each dimension falls back on its own: with a saved width of 900 and no saved height the
        // window starts at 900 by 598.
        size.setWidth(application.value(ApplicationKey::CommsWindowWidth, size.width()).toInt());
        size.setHeight(application.value(ApplicationKey::CommsWindowHeight, size.height()).toInt());
    }
    resize(size);
}

bool CommunicationsWindow::Activate()
{
    KWO_LOG(2) << "CommunicationsWindow::Activate";
    // On failure the window is left unplaced and the caller gets false. Success means loaded and
    // positioned; showing it is a separate call.
    if (!loadQML(QStringLiteral("qrc:/windows/CommunicationsWindow/CommunicationsWindow.qml"), false))
        return false;
    KWO_LOG(2) << "CommunicationsWindow::Activate";

    if (Zelq::Setting::Settings::isOndrelVariant()) {
        Zelq::Setting::Settings application(1);
        // A position never saved reads as (0, 0), and a size never saved as the minimum.
        QRect saved(application.value(ApplicationKey::CommsWindowX, 0).toInt(),
                    application.value(ApplicationKey::CommsWindowY, 0).toInt(),
                    application.value(ApplicationKey::CommsWindowWidth, kMinimumWidth).toInt(),
                    application.value(ApplicationKey::CommsWindowHeight, kMinimumHeight).toInt());
        Utils::WindowManager::restoreWindowGeometry(this, saved);
    } else {
        Utils::WindowManager::positionCascadingWindow(this);
    }
    return true;
}

void CommunicationsWindow::saveGeometry()
{
    // Position without the frame, size with it.
    Zelq::Setting::Settings application(1);
    // Keys and settings scope 1 must stay the same as in applyInitialSize and Activate, which read
    // these values back. Writing happens in every variant, reading there only in the Ondrel one.
    application.setValue(ApplicationKey::CommsWindowX, position().x());
    application.setValue(ApplicationKey::CommsWindowY, position().y());
    application.setValue(ApplicationKey::CommsWindowWidth, frameGeometry().width());
    application.setValue(ApplicationKey::CommsWindowHeight, frameGeometry().height());
}

void CommunicationsWindow::showAndActivate()
{
    // Position (0, 0) is taken to mean that the window has not been placed yet. The Ondrel variant
    // is exempt because there (0, 0) can be the saved position, which a cascade would overwrite.
    if (position() == QPoint(0, 0) && !Zelq::Setting::Settings::isOndrelVariant())
        Utils::WindowManager::positionCascadingWindow(this);
    Window::showAndActivate();
}

QSize CommunicationsWindow::computeMinimumSize() const { return QSize(kMinimumWidth, kMinimumHeight); }

Utils::CommunicationSessionUiData* CommunicationsWindow::getUiData() const { return m_CommsUiData; }

Utils::CreationUiData* CommunicationsWindow::getCreationUiData() const { return m_CreationUiData; }

QObject* CommunicationsWindow::getConfigXml() const
{
    return m_Factory ? static_cast<QObject*>(m_Factory->getConfigXml()) : nullptr;
}

QString CommunicationsWindow::getProductName() const { return QCoreApplication::applicationName(); }

void CommunicationsWindow::setDarkModeEnabled(bool enabled)
{
    // Repeated notifications of the same value stop here. The member is updated before the signal
    // so that a handler reading it back gets the new state.
    if (enabled == m_DarkMode)
        return;
    m_DarkMode = enabled;
    emit darkModeChanged(enabled);
}

void CommunicationsWindow::showPluvoThreadMouseOver(QObject* commsUiData)
{
    // Created on first use and reused afterwards, so the connection is made once; connecting on
    // each call would open a thread several times for one response. The presence helper is fixed
    // at creation, while showFor receives the conversation each time.
    if (!m_ThreadMouseOver) {
        m_ThreadMouseOver = std::make_unique<ThreadMouseOverWindow>(
            this, m_Factory ? static_cast<QObject*>(m_Factory->getPresenceHelper()) : nullptr);
        CHECKED_CONNECT(m_ThreadMouseOver.get(), &ThreadMouseOverWindow::respondedToThread, this,
                        &CommunicationsWindow::openThread);
    }
    m_ThreadMouseOver->showFor(commsUiData);
}

} // namespace QML
