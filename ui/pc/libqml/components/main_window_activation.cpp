/*
 * Brings the main window up, saves its layout and tears it down. activate() publishes the models
 * and helpers to QML, loads the root QML, and only then sizes and places the window from saved
 * settings, held within the limits that computeMinimumSize() and computeMaximumSize() give.
 * storeSettings() writes the width, height and position that the next activate() reads back, so
 * the keys in the two must stay in step. The destructor frees what the window owns and drops its
 * session reference last.
 */
#include "libqml/components/main_window_p.h"

#include "Models/error_info_model.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/recent_numbers_model.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/presence_helper.h"
#include "Utils/menu_handler.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/badge_handler.h"
#include "Utils/communications_drag_drop_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/window_manager.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/utils/focus_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/SipUriParser.h>

namespace QML {

bool MainWindow::activate()
{
    // Without a session this stays null, and "guestHelper" below is then published as null.
    Zelq::Controllers::CommsSessionController* comms = session() ? session()->commsSessionController() : nullptr;
    Providers::Factory* factory = d->m_ProvidersFactory.data();
    const bool dropFlag =
        configFlag(d->m_Client ? d->m_Client->getConfig() : nullptr, Zelq::Configuration::KTransferToMenu);

    // All names are published before loadQML() so that bindings in the root QML find them on their
    // first evaluation. Moving one below the load would leave its bindings evaluating against an
    // undefined name at first.
    setContextProperty(QStringLiteral("activeModel"), d->m_ActiveModel);
    setContextProperty(QStringLiteral("activeSelectionHandler"), d->m_ActiveSelectionHandler);
    setContextProperty(QStringLiteral("mainWindowBaseModel"), d->m_BaseModel);
    setContextProperty(QStringLiteral("contactSelectionHandler"), d->m_ContactSelectionHandler);
    setContextProperty(QStringLiteral("mainWindowSearchManager"), d->m_SearchManager);
    setContextProperty(QStringLiteral("actionsProvider"), d->m_StatusBarActionsProvider);
    setContextProperty(QStringLiteral("timelineSelectionHandler"), d->m_TimelineSelectionHandler);
    setContextProperty(QStringLiteral("conversationSelectionHandler"), d->m_ConversationSelectionHandler);
    setContextProperty(QStringLiteral("timelineModel"), d->m_TimelineModel);
    setContextProperty(QStringLiteral("proxyTimelineModel"), d->m_TimelineSelectionModel);
    setContextProperty(QStringLiteral("badgeHandler"), d->m_BadgeHandler);
    setContextProperty(QStringLiteral("errorInfoModel"), d->m_ErrorInfoModel);
    setContextProperty(QStringLiteral("menuHandler"), d->m_MenuHandler);
    setContextProperty(QStringLiteral("profilePictureHelper"),
                       factory ? static_cast<QObject*>(factory->getProfilePictureHelper()) : nullptr);
    setContextProperty(QStringLiteral("mediaAudioHelper"),
                       factory ? static_cast<QObject*>(factory->getMediaAudioHelper()) : nullptr);
    setContextProperty(QStringLiteral("guestHelper"), comms ? comms->guestHelper() : nullptr);
    // The cloud-messaging views bind to these names; no model of this window fills them.
    setContextProperty(QStringLiteral("pluvoConversationModel"), nullptr);
    setContextProperty(QStringLiteral("pluvoModelMentions"), nullptr);
    setContextProperty(QStringLiteral("pluvoModelFlagged"), nullptr);
    setContextProperty(QStringLiteral("pluvoConversationsFilter"), nullptr);
    // A new handler is made on each call, as is the focus helper below, so activate() is meant to
    // run once per window.
    setContextProperty(QStringLiteral("commsDragDropHandler"),
                       new Utils::CommunicationsDragDropHandler(
                           session(), dropFlag, factory ? factory->getCommunicationSessionUiHelper() : nullptr, this));
    setContextProperty(QStringLiteral("presenceHelper"),
                       factory ? static_cast<QObject*>(factory->getPresenceHelper()) : nullptr);
    setContextProperty(QStringLiteral("focusHelper"), new FocusHelper(this));

    addImageProvider(QStringLiteral("badge"), d->m_BadgeHandler ? d->m_BadgeHandler->createImageProvider() : nullptr);

    using namespace Zelq::Setting;
    Settings settings(1);
    const int y = settings.value(SettingKey(MainWindowY), 0).toInt();
    const int x = settings.value(SettingKey(MainWindowX), 0).toInt();
    // With nothing saved yet the height falls back to the computed minimum, while x and y fall
    // back to 0, which leads to centring further down.
    const int height = settings.value(SettingKey(MainWindowHeight), getMinimumHeight()).toInt();
    const int width = settings.value(SettingKey(MainWindowWidth), kMaxWidthExcludingTabs).toInt();
    const int kind = settings.value(SettingKey(LastWindowKind), 0).toInt();
    QPoint position(x, y);
    const QSize size(width, height);
    setWindowScreen(position);
    // For this kind the saved sign-in position is also handed over, before any geometry is
    // applied.
    if (kind == 1) {
        const QPoint signIn(settings.value(SettingKey(SignInWindowX), 0).toInt(),
                            settings.value(SettingKey(SignInWindowY), 0).toInt());
        prepareScreenForPosition(signIn, position);
    }
    // The saved window width doubles as the width of the left area, since storeSettings() saves
    // the left area's width under that key.
    setLeftAreaWidth(width);
    setCommunicationAreaWidth(settings.value(SettingKey(CommunicationAreaWidth), kDefaultCommunicationAreaWidth).toInt());

    // A failed load is logged but does not end the method: sizing and placement still run, and the
    // caller learns of the failure from the return value.
    const bool result = loadQML(QStringLiteral("qrc:/windows/MainWindow/MainWindow.qml"), false);
    if (!result)
        KWO_LOG(4) << "result" << " failed";

    // A null position means x and y are both 0, which is also the default when nothing was saved.
    // So (0, 0) is centred, while (0, 40) is restored.
    const bool restore = !size.isEmpty() && !position.isNull();
    // The minimum is applied last and wins if the limits conflict. With a maximum height of 1040
    // and a minimum of 600, a saved 2000 becomes 1040 and a saved 300 becomes 600.
    const QSize bounded = size.boundedTo(computeMaximumSize()).expandedTo(computeMinimumSize());
    KWO_LOG(2) << "x: " << position.x() << ", y: " << position.y() << ", w: " << bounded.width()
               << ", h: " << bounded.height();
    // The placement may keep the window's size; it must be the bounded one then too.
    resize(bounded);
    if (restore) {
        QRect geometry(position, bounded);
        Utils::WindowManager::restoreWindowGeometry(this, geometry);
    } else {
        Utils::WindowManager::centerWindowOnItsScreen(this);
    }
    // Sent after the load so that handlers in the new QML receive the current mode too.
    emit singleClickModeChanged(isSingleClickMode());
    return result;
}

void MainWindow::storeSettings()
{
    using namespace Zelq::Setting;
    {
        // The inner block ends this object's life before the position is saved by the separate
        // call below.
        Settings settings(1);
        // This is the left area's width, not width(): space taken by the communication area has
        // its own key and must not widen the left area at the next start.
        settings.setValue(SettingKey(MainWindowWidth), d->m_LeftAreaWidth);
        settings.setValue(SettingKey(CommunicationAreaWidth), d->m_CommunicationAreaWidth);
        settings.setValue(SettingKey(MainWindowHeight), height());
    }
    Utils::WindowManager::saveWindowPosition(MainWindowX, MainWindowY,
                                             Utils::WindowManager::getPositionInsideScreen(this), 2);
    if (d->m_LeftpaneButtonsModel)
        d->m_LeftpaneButtonsModel->store();
    // The cast gives null for a missing model as well as for one of another type, and both are
    // skipped.
    if (auto* recent = qobject_cast<Models::RecentNumbersModel*>(d->m_RecentNumbersModel.data()))
        recent->store();
}

MainWindow::~MainWindow()
{
    // Leaves the maximised state first, while the members still exist, because the change can
    // deliver events to event(), which reads them.
    if (windowState() & Qt::WindowMaximized)
        showNormal();

    // Deleting null does nothing, so a window that was never created needs no check here or below.
    delete d->m_BlfWindow.data();
    // Both are children of the contacts manager, which would keep them for the session.
    delete d->m_AdHocContact.Ptr();
    delete d->m_TestCallContact.Ptr();
    d->m_SipUriParser.reset();
    delete d->m_ContactMouseOver.data();
    // The raw pointers are set to null after deletion so that code running later in the teardown
    // cannot reach a freed object through them.
    delete d->m_BaseModel;
    d->m_BaseModel = nullptr;
    delete d->m_CreationViewSelection;
    d->m_CreationViewSelection = nullptr;
    // These references are only cleared, with no explicit delete. The session goes last, after the
    // objects deleted above.
    d->m_AdvPresenceSearchManager = nullptr;
    d->m_RecentNumbersModel = nullptr;
    d->m_Session = nullptr;
}

} // namespace QML
