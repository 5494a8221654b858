/*
 * Drives the team telephony window, which lists monitored contacts, alerts the user when their
 * lines ring and picks up those calls. The contacts model feeds a sort model and then a selection
 * helper, which is handed to the view. Alerts come from the call alert handler and can bring the
 * window forward; menu actions lead to pickupBlfCall, which dials through the actions provider.
 * The stored ShowTeamWindow setting governs visibility, so closing normally hides the window, and
 * only a session shutdown or a missing session lets it close for real.
 */
#include "libqml/components/blf_window.h"

#include "Dialogs/team_telephony_close_dialog.h"
#include "Providers/factory.h"
#include "Utils/blf_call_alert_handler.h"
#include "Utils/blf_contacts_drag_drop_handler.h"
#include "Utils/blf_selection_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/menu_handler.h"
#include "Utils/window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "libqml/components/blf_window_placement.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/BlfContactsSort.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QQuickItem>
#include <QScreen>

namespace QML {

namespace {
const char kBlfWindowView[] = "qrc:/windows/MainWindow/Blf/BlfContainer.qml";
const int kBlfWidth = 320;
const int kContactRole = 333;

// Null when the session, its holder or the controller is missing; a non-null result therefore
// proves that the session exists.
Zelq::Contacts::BlfController* blfControllerOf(Zelq::Sessions::SessionManagerBase* session)
{
    Zelq::Sessions::Sip::Utils::BlfHolder* holder = session ? session->getBlf() : nullptr;
    return holder ? holder->blfController() : nullptr;
}
} // namespace

// Order matters here: models and handlers are built first, then published to the view, then the
// view is loaded and the settings are watched. The factory, menu handler and window manager may be
// null, and what depends on them is then left out.
BlfWindow::BlfWindow(QAbstractItemModel* blfContactsModel, Zelq::Sessions::SessionManagerBase* session,
                     Utils::MenuHandler* menuHandler, Providers::Factory* factory,
                     Utils::CommunicationsWindowManager* commsWindowManager, bool alwaysOnTop,
                     bool transferAllowed, QWindow* parent)
    : Window(alwaysOnTop, false, true, parent)
    , m_SessionMgr(session)
    , m_MenuHandler(menuHandler)
    , m_BlfContactsModel(blfContactsModel)
{
    if (factory)
        m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    if (m_ActionsProvider)
        m_ActionsProvider->setAcceptedActions({Zelq::Actions::Action::AudioCall, Zelq::Actions::Action::QorxCall},
                                              false);
    m_AllowPickup = configFlag(m_SessionMgr, Zelq::Configuration::KBlfPickup);
    setTitle(tr("Team Telephony"));
    // Showing the window never takes the focus from the user's work.
    setProperty("_q_showWithoutActivating", true);

    if (Zelq::Contacts::BlfController* blf = blfControllerOf(session)) {
        CHECKED_CONNECT(blf, &Zelq::Contacts::BlfController::remoteCallerMapChanged, this,
                        &BlfWindow::ringingStateChanged);
        CHECKED_CONNECT(blf, &Zelq::Contacts::BlfController::syncRequestedForContact, this, &BlfWindow::syncContact);
    }

    m_SortModel = new Zelq::Models::BlfContactsSort(Zelq::Models::Helper::getPrimarySortField(session),
                                                    configFlag(m_SessionMgr, Zelq::Configuration::KBlfSortOption),
                                                    this);
    m_SortModel->setSourceModel(blfContactsModel);
    m_SortModel->sort(0, Qt::AscendingOrder);

    // Helper and selection model refer to each other: the model is built on the helper, which gets
    // the model back only at the end.
    m_SelectionHelper = new Zelq::Models::SelectionHandler(m_SortModel, this);
    m_SelectionModel = new QItemSelectionModel(m_SelectionHelper, this);
    m_BlfSelectionHandler = new Utils::BlfSelectionHandler(m_SelectionHelper, m_SelectionModel, this);
    m_SelectionHelper->setSelectionModel(m_SelectionModel);

    m_DragDropHandler = new Utils::BlfContactsDragDropHandler(
        session, transferAllowed, factory ? factory->getCommunicationSessionUiHelper() : nullptr, this);

    m_BlfCallAlertHandler = new Utils::BlfCallAlertHandler(session, blfContactsModel, this);
    m_BlfCallAlertHandler->initialize();

    if (Utils::WindowManagerCallHelper* calls = commsWindowManager ? commsWindowManager->getCallHelper() : nullptr) {
        CHECKED_CONNECT(calls, &Utils::WindowManagerCallHelper::playingIncomingCallAlert, m_BlfCallAlertHandler,
                        &Utils::BlfCallAlertHandler::incomingCallRingerPlaying);
        CHECKED_CONNECT(calls, &Utils::WindowManagerCallHelper::stoppingIncomingCallAlert, m_BlfCallAlertHandler,
                        &Utils::BlfCallAlertHandler::incomingCallRingerStopped);
    }
    CHECKED_CONNECT(m_BlfCallAlertHandler, &Utils::BlfCallAlertHandler::blfAlert, this, &BlfWindow::onAlertWindow);
    if (blfContactsModel)
        CHECKED_CONNECT(blfContactsModel, &QAbstractItemModel::rowsInserted, this, &BlfWindow::onRowsInserted);
    CHECKED_CONNECT(this, &BlfWindow::updateCallAlertSettings, m_BlfCallAlertHandler,
                    &Utils::BlfCallAlertHandler::updateSettings);
    followScreens();
    if (menuHandler)
        CHECKED_CONNECT(menuHandler, &Utils::MenuHandler::menuActionTriggered, this, &BlfWindow::onActionTriggered);

    // Set before loadQML, because the view's bindings look these names up as it loads.
    setContextProperty(QStringLiteral("blfSelectionModel"), m_SelectionHelper);
    setContextProperty(QStringLiteral("blfSelectionHandler"), m_BlfSelectionHandler);
    setContextProperty(QStringLiteral("blfContactsDragDropHandler"), m_DragDropHandler);
    if (!loadQML(QString::fromLatin1(kBlfWindowView), true))
        KWO_LOG(4) << "Loading the team telephony view failed";

    Zelq::Databases::UserLocalData* user = session ? session->userLocalData() : nullptr;
    m_ShowWindowValue = new Zelq::Utils::SettingsValueBool(
        Zelq::Setting::SettingKey(Zelq::Setting::ShowTeamWindow), userSetting(Zelq::Setting::ShowTeamWindow, true),
        user, this);
    m_AlwaysOnTopValue = new Zelq::Utils::SettingsValueBool(
        Zelq::Setting::SettingKey(Zelq::Setting::TeamAlwaysOnTop), userSetting(Zelq::Setting::TeamAlwaysOnTop, false),
        user, this);
    CHECKED_CONNECT(m_ShowWindowValue, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &BlfWindow::showWindowSettingChanged);
    CHECKED_CONNECT(m_AlwaysOnTopValue, &Zelq::Utils::SettingsValueBool::valueChanged, this,
                    &BlfWindow::setAlwaysOnTop);

    // A direct connection runs the handler inside the session's emit, so the window has started
    // closing before the session goes on shutting down.
    if (session)
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::aboutToShutdown, this,
                        &BlfWindow::onAboutToShutdown, Qt::DirectConnection);
}

// The dialog is not made as a child of this window, so it has to be deleted by hand; deleting a
// null pointer does nothing.
BlfWindow::~BlfWindow() { delete m_CloseWindowDialog.data(); }

QObject* BlfWindow::getMenuHandler() const { return m_MenuHandler.data(); }

bool BlfWindow::bringToFrontWhenLineRings() const
{
    return userSetting(Zelq::Setting::TeamBringToFrontWhenLineRings, true);
}

Zelq::Models::Helper::PrimarySortField BlfWindow::primarySortField() const
{
    return m_SortModel->getPrimarySortField();
}

// Reads the store afresh on each call. The default applies when nothing is stored, so calls for
// one key must agree on it: ShowTeamWindow is read with true in the constructor, updateSettings()
// and onAlertWindow().
bool BlfWindow::userSetting(int key, bool defaultValue) const
{
    return Zelq::Setting::Settings(0, m_SessionMgr ? m_SessionMgr->userLocalData() : nullptr)
        .value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(key)), defaultValue)
        .toBool();
}

void BlfWindow::followScreens()
{
    // Any screen coming, going or changing its usable area keeps the window on screen.
    const auto follow = [this](QScreen* screen) {
        CHECKED_CONNECT(screen, &QScreen::availableGeometryChanged, this, &BlfWindow::repositionOnDesktopResized);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    // screens() lists only what is connected now, so a later screen has to be followed as it
    // arrives. The lambda is captured by value because the local one is gone by then.
    CHECKED_CONNECT(qGuiApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        repositionOnDesktopResized();
    });
    CHECKED_CONNECT(qGuiApp, &QGuiApplication::screenRemoved, this, &BlfWindow::repositionOnDesktopResized);
}

void BlfWindow::changePrimarySortField(Zelq::Models::Helper::PrimarySortField field)
{
    m_SortModel->changePrimarySortField(field);
}

void BlfWindow::positionNextTo(const QRect& rect)
{
    // The frame's width counts when the window goes left of the rectangle; the platform knows
    // its margins once the native window exists, which may be only on its first showing.
    create();
    setFramePosition(BlfPlacement::nextTo(rect, frameGeometry(), Utils::WindowManager::getAvailableGeometry()));
}

void BlfWindow::updateSettings()
{
    emit updateCallAlertSettings();
    showWindowSettingChanged(userSetting(Zelq::Setting::ShowTeamWindow, true));
}

void BlfWindow::showWindowSettingChanged(bool on)
{
    if (on) {
        show();
        return;
    }
    // Leaves the minimised state before hiding, so that the next show() brings up a normal window.
    if (windowState() & Qt::WindowMinimized)
        showNormal();
    hide();
}

void BlfWindow::hideWindow()
{
    // The choice is stored first, since updateSettings() reads it back and hides the window
    // accordingly.
    Zelq::Setting::Settings(0, m_SessionMgr ? m_SessionMgr->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::ShowTeamWindow), false);
    updateSettings();
}

// An alert can show the window even when the user keeps it hidden, and the end of the alert hides
// it again. With ShowTeamWindow false and TeamBringToFront true, alert true brings it forward and
// alert false hides it; with ShowTeamWindow true it simply stays.
void BlfWindow::onAlertWindow(bool alert)
{
    if (!alert) {
        if (!userSetting(Zelq::Setting::ShowTeamWindow, true))
            hide();
        return;
    }
    if (!userSetting(Zelq::Setting::TeamBringToFront, true) || isActive())
        return;
    if (userSetting(Zelq::Setting::TeamMoveFocus, true)) {
        doShowAndActivate(true, false);
        return;
    }
    // On top for a moment, so that the window comes forward without the focus.
    const bool wasOnTop = isAlwaysOnTop();
    if (!wasOnTop)
        setAlwaysOnTop(true);
    // showNormal() also reveals a hidden window; a maximised or full-screen one keeps its state
    // and is only raised.
    if (windowState() == Qt::WindowNoState || (windowState() & Qt::WindowMinimized))
        showNormal();
    raise();
    // Taken back only if it was set here, so a user's own always-on-top choice survives.
    if (!wasOnTop)
        setAlwaysOnTop(false);
}

void BlfWindow::onRowsInserted()
{
    if (!QMetaObject::invokeMethod(rootObject(), "itemCountChanged"))
        KWO_LOG(4) << "QMetaObject::invokeMethod( rootObject(), \"itemCountChanged\" )"
                   << " failed";
}

QString BlfWindow::getBlfAlertedContactTooltip(int blfContactId) const
{
    Zelq::Contacts::BlfController* blf = blfControllerOf(m_SessionMgr);
    if (!blf || !configFlag(m_SessionMgr, Zelq::Configuration::KBlfCallerNames))
        return QString();
    return blf->getBlfRemoteCallerName(blfContactId);
}

QString BlfWindow::getRingingAccessibleText() const
{
    Zelq::Contacts::BlfController* blf = blfControllerOf(m_SessionMgr);
    if (!blf || !configFlag(m_SessionMgr, Zelq::Configuration::KBlfCallerNames))
        return QString();
    // No null check on the session is needed: the controller found above came from it.
    const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_SessionMgr->contactsManager();
    QString text;
    const QMap<int, QString> callers = blf->getRemoteCallerMap();
    // QMap runs in key order, so phrases follow contact ids and not the order of ringing. Ids
    // without a contact are left out, and the space ending each phrase separates it from the next.
    for (auto it = callers.cbegin(); it != callers.cend(); ++it) {
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> contact =
            contacts ? contacts->getContact(it.key()) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
        if (contact)
            text += tr("%1 is calling to %2 ").arg(it.value(), contact->getDisplayName());
    }
    return text;
}

// Picks up a call by dialling the pickup code followed by the monitored number: code *8 and number
// 205 give *8205. The contact resolved for that string, not the monitored one, becomes the source
// of the action.
void BlfWindow::pickupBlfCall(QObject* contact, bool sipCall)
{
    auto* monitored = qobject_cast<Zelq::Contacts::IContact*>(contact);
    if (!monitored || !m_SessionMgr || !m_ActionsProvider)
        return;
    QString dialString = monitored->getProperty(Zelq::Contacts::Properties::BlfNumber).toString();
    const QString pickupCode = m_SessionMgr->getCallPickupCode();
    if (!pickupCode.isEmpty())
        dialString.prepend(pickupCode);
    const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_SessionMgr->contactsManager();
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> dialled =
        contacts ? contacts->getContactForDialString(dialString) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    if (!dialled)
        return;
    // The number is set before the contact becomes the action source, so the source already
    // carries the pickup code.
    dialled->setNumber(dialString);
    m_ActionsProvider->setActionSource(dialled.Ptr());

    using Zelq::Actions::Action;
    Action* action = nullptr;
    if (sipCall) {
        action = m_ActionsProvider->getActionById(Action::AudioCall);
        // Without an audio action the QorxCall action is triggered instead, if there is one.
        if (!action) {
            if (Action* otherDevice = m_ActionsProvider->getActionById(Action::QorxCall))
                otherDevice->trigger();
            return;
        }
    } else {
        action = m_ActionsProvider->getActionById(Action::QorxCall);
    }
    // An audio action that exists but is disabled falls back too; a QorxCall action already chosen
    // is left as it is.
    if (action && action->getId() != Action::QorxCall && !action->isEnabled())
        action = m_ActionsProvider->getActionById(Action::QorxCall);
    if (action)
        action->trigger();
}

// The source is passed as a plain QObject; pickupBlfCall casts it and ignores a source that is not
// a contact.
void BlfWindow::onActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source)
{
    if (data.getId() == Zelq::Actions::Action::AnswerCall)
        pickupBlfCall(&source, true);
    else if (data.getId() == Zelq::Actions::Action::AnswerCallFromOtherDevice)
        pickupBlfCall(&source, false);
}

void BlfWindow::syncContact(Zelq::Contacts::IContact* contact)
{
    Zelq::Controllers::Search::SearchController* search = m_SessionMgr ? m_SessionMgr->searchController() : nullptr;
    if (!search) {
        KWO_LOG(4) << "SearchController not available!";
        return;
    }
    if (Zelq::Controllers::Search::ContactSyncResult* result = search->syncContact(contact)) {
        CHECKED_CONNECT(result, &Zelq::Controllers::Search::ContactSyncResult::syncDone, this, &BlfWindow::onSyncDone);
        KWO_LOG(2) << "Called Sync for : " << (contact ? contact->getName() : QString());
    }
}

void BlfWindow::onSyncDone()
{
    // sender() is set only during a signal's delivery, so this slot cannot be called directly; it
    // would find no result and just log.
    auto* result = qobject_cast<Zelq::Controllers::Search::ContactSyncResult*>(sender());
    Zelq::Contacts::IContact* contact = result ? result->getContact() : nullptr;
    if (!contact) {
        KWO_LOG(4) << "Could not find contact from sync result to update name.";
        return;
    }
    KWO_LOG(2) << "Updating contact: " << contact->getName();
    const auto properties = result->getProperties();
    contact->setFirstName(properties.value(Zelq::Contacts::Properties::FirstName).toString());
    contact->setLastName(properties.value(Zelq::Contacts::Properties::LastName).toString());
    KWO_LOG(2) << "with new name: " << contact->getDisplayName();
}

QSize BlfWindow::computeMinimumSize() const
{
    // Before the view is loaded there is no root and the size is invalid. Afterwards the width is
    // constant and the height follows the view's minimumHeight.
    QObject* root = rootObject();
    if (!root)
        return QSize();
    return QSize(kBlfWidth, root->property("minimumHeight").toInt());
}

void BlfWindow::adjustSizes()
{
    const QSize minimum = computeMinimumSize();
    const QSize maximum = computeMaximumSize();
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    // The maximum wins over the minimum: 320 by 500 against a maximum of 320 by 400 gives 320 by
    // 400.
    const QSize size = minimum.boundedTo(maximum);
    // Position (0, 0) is taken as not placed yet; only the size is set then, so the window is not
    // pinned to the corner.
    if (position() != QPoint(0, 0))
        setGeometry(QRect(position(), size));
    else
        resize(size);
}

void BlfWindow::resizeWindow()
{
    // The size goes first, because keptY() works from the window's geometry; x is left alone,
    // unlike after a screen change.
    adjustSizes();
    setPosition(QPoint(x(), keptY()));
}

void BlfWindow::repositionOnDesktopResized()
{
    setPosition(QPoint(keptX(), keptY()));
}

int BlfWindow::keptX() const
{
    return BlfPlacement::keptX(geometry(), frameGeometry(), Utils::WindowManager::getAvailableGeometry());
}

// Uses the window's own screen, whereas keptX() uses the area from WindowManager; without a screen
// it passes an empty rectangle.
int BlfWindow::keptY() const
{
    return BlfPlacement::keptY(geometry(), frameGeometry(), screen() ? screen()->availableGeometry() : QRect());
}

void BlfWindow::onAboutToShutdown()
{
    // Must be set before close(), or handleClose() would hide the window or ask instead of letting
    // it go.
    m_ShuttingDown = true;
    // A window never shown has no platform window to receive the close.
    if (!handle()) {
        deleteLater();
        return;
    }
    close();
}

// True lets the close go ahead, false keeps the window. In normal use it returns false: the window
// is hidden at once, or a dialog asks and hideWindow() runs on its acceptance.
bool BlfWindow::handleClose()
{
    KWO_LOG(0) << "Window closing.";
    if (!m_SessionMgr || m_ShuttingDown)
        return true;
    KWO_LOG(1) << "Handle preferences";
    if (!userSetting(Zelq::Setting::AskBeforeClosingTeamWindow, true)) {
        hideWindow();
        return false;
    }
    // A second close while the question is open brings that dialog forward and does not make
    // another.
    if (m_CloseWindowDialog) {
        m_CloseWindowDialog->showAndActivate();
        return false;
    }
    m_CloseWindowDialog = new Dialogs::TeamTelephonyCloseDialog(
        m_SessionMgr, userSetting(Zelq::Setting::TeamAlwaysOnTop, false), nullptr);
    CHECKED_CONNECT(m_CloseWindowDialog.data(), &Dialogs::TeamTelephonyCloseDialog::accepted, this,
                    &BlfWindow::hideWindow);
    m_CloseWindowDialog->show();
    return false;
}

bool BlfWindow::event(QEvent* event)
{
    // The title was translated when set and does not follow a new language by itself.
    if (event->type() == QEvent::LanguageChange)
        setTitle(tr("Team Telephony"));
    return Window::event(event);
}

} // namespace QML
