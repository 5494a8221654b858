/*
 * Builds the menu with which users set their own presence, turns presence states into display
 * text, and decides when the user's location is published. The constructor picks one of two menus,
 * presence states or do-not-disturb durations; their items start with empty texts, which
 * retranslate() fills in then and at each language change. A triggered item publishes through
 * m_OwnPresence, except that an advanced state is only remembered until publishAdvancedPresence()
 * sends it. Location data comes from several callbacks in no fixed order, and two flags, cleared
 * when the session reconnects, decide which of them runs handleLocations().
 */
#include "Utils/presence_helper.h"

#include "Dialogs/location_publish.h"
#include "Dialogs/message_window.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/aggregation_voter.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/Xmpp/XmppPresenceController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Utils.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QMetaEnum>
#include <QStyle>
#include <QTimer>

namespace Utils {

using Zelq::Presence::PresenceState;
using Zelq::Utils::Location::Info;

namespace {
// Looks the text up in the "PresenceHelper" context, so callers mark their literals with
// QT_TRANSLATE_NOOP under that same context for Qt's tools to collect them. With n left at -1, Qt
// picks no plural form and leaves %n unreplaced.
QString trText(const char* text, int n = -1)
{
    return QCoreApplication::translate("PresenceHelper", text, nullptr, n);
}

const char* const kIconPrefix = "/png_input_images/presence/";
QString icon(const char* file) { return QLatin1String(kIconPrefix) + QLatin1String(file); }

const int kUserSettings = 0;
const unsigned kAllContexts = unsigned(-1);
} // namespace

PresenceHelper::PresenceHelper(Zelq::Sessions::SessionManagerBase* session,
                               Zelq::Presence::PresenceData* ownPresence, QObject* parent)
    : QObject(parent), m_OwnPresence(ownPresence), m_SessionManager(session)
{
    // Must exist before either menu is built, because each presence, duration and automatic item
    // is registered with it as it is added.
    m_Voter = new AggregationVoter(this);
    KWO_LOG(1) << "Construct";
    if (usePluvoPresence()) {
        createDNDMenu();
    } else {
        createAvailabilityMenu();
        createLocationPublish();
    }
    // Language-change events reach event() through this subscription, as Qt does not send them to
    // plain objects by itself.
    LanguageChangeHelper::Subscribe(this);
    using Zelq::Services::Xmpp::XmppPresenceController;
    // The cast also gives null for a null controller, so a missing session and a controller of
    // another kind both leave m_UseSuperPresence as it was and skip the sub-session signal.
    if (auto* xmpp = qobject_cast<XmppPresenceController*>(session ? session->presenceController() : nullptr)) {
        m_UseSuperPresence = xmpp->isSuperPresence();
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::subSessionStateChanged, this,
                        &PresenceHelper::onSubSessionStateChanged);
    }
    if (session)
        CHECKED_CONNECT(session, &Zelq::Sessions::SessionManagerBase::reconnectionStateChanged, this,
                        &PresenceHelper::sessionReconnectionStateChanged);
    if (ownPresence)
        CHECKED_CONNECT(ownPresence, &Zelq::Presence::PresenceData::transferNumberChanged, this,
                        &PresenceHelper::ownPresenceTransferNumberChanged);
}

// Neither the dialog nor the menu is left to Qt's parent-child deletion: finishMenu() makes the
// menu without a parent, so it has to be deleted here.
PresenceHelper::~PresenceHelper()
{
    delete m_LocationPublishDialog;
    // A menu on screen may be running its own event loop: it goes once that has returned.
    // Otherwise at once, as the helper may go with the application, after its last event loop.
    if (m_AvailabilityMenu && m_AvailabilityMenu->isVisible())
        m_AvailabilityMenu->deleteLater();
    else
        delete m_AvailabilityMenu;
}

Menu::MenuModel* PresenceHelper::getMenuModel() const
{
    return m_Menu ? m_Menu->getMenuModel() : nullptr;
}

bool PresenceHelper::showPersonalAssistantSilentAlert() const
{
    return configFlag(m_SessionManager, Zelq::Configuration::KAssistantSilentAlert);
}

// Needs both the application variant and the session's configuration flag. The answer picks the
// menu to build and later tells retranslate() how to read the items' data.
bool PresenceHelper::usePluvoPresence() const
{
    return Zelq::Setting::Settings::isPluvoVariant()
           && configFlag(m_SessionManager, Zelq::Configuration::KPluvoPresence);
}

void PresenceHelper::createLocationPublish()
{
    // Deleting an earlier dialog also drops its connections, so one answer from the user cannot
    // reach cbSetLocation() twice.
    delete m_LocationPublishDialog;
    m_LocationPublishDialog = new Dialogs::LocationPublish(m_SessionManager, nullptr);
    CHECKED_CONNECT(m_LocationPublishDialog, &Dialogs::LocationPublish::locationChanged, this,
                    &PresenceHelper::cbSetLocation);
    // The dialog is fed by the same signal that handleLocations() emits, so it has the latest
    // locations before showLocationPublish() opens it.
    CHECKED_CONNECT(this, &PresenceHelper::locationsReceived, m_LocationPublishDialog,
                    &Dialogs::LocationPublish::locationsReceived);
}

// Items appear in the order they are added here: an optional heading, the automatic item, the
// basic states, then a second heading with the configurable states. Only addPresenceItem() stores
// a state as item data, and other methods use that to tell states from headings and from the
// automatic item.
void PresenceHelper::createAvailabilityMenu()
{
    GUARD_RETURN(!m_Menu);
    m_Menu = new Menu::MenuItem(this, kAllContexts);
    Menu::MenuModel* model = m_Menu->getCreateMenuModel(false);
    const bool assistant = configFlag(m_SessionManager, Zelq::Configuration::KPersonalAssistantOptions);
    const bool assistantOptions =
        assistant && configFlag(m_SessionManager, Zelq::Configuration::KAssistantPresenceOptions);
    if (assistantOptions) {
        m_StandardOptionsItem = model->addTextItem(QString());
        // Both headings start hidden and are shown by onPersonalAssistantStatusReceived() once the
        // executive handler reports a personal assistant status.
        m_StandardOptionsItem->getCreateVoter(this)->setVisible(false);
        if (Zelq::Controllers::ExecutiveHandler* executive = m_SessionManager ? m_SessionManager->getExecutiveHandler() : nullptr)
            CHECKED_CONNECT(executive, &Zelq::Controllers::ExecutiveHandler::personalAssistantStatusReceived,
                            this, &PresenceHelper::onPersonalAssistantStatusReceived);
    }
    if (assistant || configFlag(m_SessionManager, Zelq::Configuration::KPresenceAutomatic)) {
        m_AutomaticItem = model->addMenuItem(model->createMenuItem(QString()));
        m_AutomaticItem->setIconSource(icon("automatic_presence.png"));
        m_AutomaticItem->setShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sPresenceAutomatic));
        m_Voter->addAggregator(m_AutomaticItem->getAggregator(), {true, false});
        // Failures to set or clear an advanced presence are reported to the user only when the
        // personal assistant options are configured, since advanced states can be chosen only with
        // the assistant enabled.
        if (assistant && m_SessionManager && m_SessionManager->presenceController())
            CHECKED_CONNECT(m_SessionManager->presenceController(),
                            &Zelq::Controllers::IPresenceController::settingAdvancedPresenceFailed,
                            this, &PresenceHelper::onPersonalAssistantStatusSettingFailed);
    }
    addPresenceItem(PresenceState::Available, icon("presence_present.png"), true);
    addPresenceItem(PresenceState::Away, icon("presence_away.png"), true);
    addPresenceItem(PresenceState::Busy, icon("presence_busy.png"), true);
    if (configFlag(m_SessionManager, Zelq::Configuration::KPresenceOffline))
        addPresenceItem(PresenceState::Offline, icon("presence_inactive.png"), true);
    if (assistantOptions) {
        m_ConfigurableOptionsItem = model->addTextItem(QString());
        m_ConfigurableOptionsItem->getCreateVoter(this)->setVisible(false);
        const QString away = icon("presence_away.png");
        const QString busy = icon("presence_busy.png");
        // Pairs each state number with its icon, in menu order. The order follows the English
        // texts of customStateToText(), from Business Trip (25) to Vacation (32), which is why 20,
        // Unavailable, stands between 31, Training, and 32. The pointers refer to the two local
        // strings above and must not outlive this method.
        const std::pair<int, const QString*> configurable[] = {
            {25, &away}, {26, &away}, {27, &away}, {28, &busy}, {29, &away},
            {30, &away}, {31, &busy}, {20, &busy}, {32, &away}};
        for (const auto& state : configurable)
            addPresenceItem(state.first, *state.second, false);
    }
    finishMenu(false);
}

void PresenceHelper::createDNDMenu()
{
    GUARD_RETURN(!m_Menu);
    m_Menu = new Menu::MenuItem(this, kAllContexts);
    m_Menu->getCreateMenuModel(false);
    // The item data is a length in minutes: 0 becomes "Clear", 30 is shown in minutes and the rest
    // in hours, so 1440 reads as 24 hours.
    for (int minutes : {0, 30, 60, 120, 240, 480, 1440})
        addDNDItem(minutes);
    finishMenu(true);
}

// Last step of both menus. It has to run after the items are added, since the closing
// retranslate() is what gives them their first texts. The flag picks the handler, because one
// menu's item data is a state and the other's a number of minutes.
void PresenceHelper::finishMenu(bool dnd)
{
    Menu::MenuModel* model = m_Menu->getMenuModel();
    m_AvailabilityMenu = new QMenu();
    m_MenuAdapter = new Menu::MenuAdapter(m_Menu, m_AvailabilityMenu, kAllContexts);
    // The adapter is made without regard to the menu's own lifetime rules: as a child it is
    // deleted with the helper.
    m_MenuAdapter->setParent(this);
    if (dnd)
        CHECKED_CONNECT(model, &Menu::MenuModel::triggered, this, &PresenceHelper::onDNDMenuItemTriggered);
    else
        CHECKED_CONNECT(model, &Menu::MenuModel::triggered, this,
                        &PresenceHelper::onAvailabilityMenuItemTriggered);
    retranslate();
}

int PresenceHelper::getShortcutForPresenceState(int state)
{
    switch (state) {
    case PresenceState::Away: return KeyboardShortcuts::sPresenceAway;
    case PresenceState::Available: return KeyboardShortcuts::sPresenceAvailable;
    case PresenceState::Busy: return KeyboardShortcuts::sPresenceBusy;
    default:
        KWO_LOG(3) << "Wrong presence state: " << state << " given for evaluation.";
        return KeyboardShortcuts::sPresenceAutomatic;
    }
}

Menu::MenuItem* PresenceHelper::addPresenceItem(int state, const QString& iconSource, bool withShortcut)
{
    Menu::MenuModel* model = m_Menu->getMenuModel();
    Menu::MenuItem* item = model->addMenuItem(model->createMenuItem(QString()));
    item->setData(state);
    item->setIconSource(iconSource);
    if (withShortcut) {
        const int shortcut = getShortcutForPresenceState(state);
        // For a state without its own shortcut, such as Offline, the lookup returns
        // sPresenceAutomatic. Here that means no shortcut at all; otherwise the item would share
        // the one that belongs to the automatic item.
        if (shortcut != KeyboardShortcuts::sPresenceAutomatic)
            item->setShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Shortcut(shortcut)));
    }
    m_Voter->addAggregator(item->getAggregator(), {true, false});
    return item;
}

void PresenceHelper::addDNDItem(int minutes)
{
    Menu::MenuModel* model = m_Menu->getMenuModel();
    Menu::MenuItem* item = model->addMenuItem(model->createMenuItem(QString()));
    item->setData(minutes);
    m_Voter->addAggregator(item->getAggregator(), {true, false});
}

// Acts on all items registered with the voter together: states or durations, the automatic item
// and Availability Rules. The headings are not registered with it and keep their own visibility
// votes.
void PresenceHelper::setAvailabilityMenuEnabled(bool enabled)
{
    GUARD_RETURN(m_Voter);
    m_Voter->setEnabled(enabled);
}

void PresenceHelper::setAlwaysOnTop(bool onTop)
{
    if (m_LocationPublishDialog)
        m_LocationPublishDialog->setAlwaysOnTop(onTop);
}

// The enablers are attached by whoever receives these signals, so a receiver has to be connected
// before this is called.
void PresenceHelper::connectEnablersForAvailabilityMenu()
{
    GUARD_RETURN(m_Menu);
    for (Menu::MenuItem* item : m_Menu->getMenuModel()->getItems()) {
        const QVariant data = item->getData();
        // Items without data are skipped: headings need no enabler, the automatic item gets its
        // own watcher below, and Availability Rules is handled in createConfigureAction().
        // Available is left out too, so it is not tied to the XMPP session's state here.
        if (data.isValid() && data.toInt() != PresenceState::Available)
            emit connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, item);
    }
    if (m_AutomaticItem)
        emit connectPresenceStateWatcher(m_AutomaticItem);
}

void PresenceHelper::createConfigureAction()
{
    GUARD_RETURN(m_Menu);
    // A second call leaves the menu alone, so the separator and the item are added just once.
    if (m_ConfigureItem)
        return;
    Menu::MenuModel* model = m_Menu->getMenuModel();
    model->addSeparator();
    // This item gets its text at once, because finishMenu() has already run retranslate() by the
    // time it is added.
    m_ConfigureItem = model->addMenuItem(model->createMenuItem(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Availability Rules"))));
    emit connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, m_ConfigureItem);
    m_Voter->addAggregator(m_ConfigureItem->getAggregator(), {true, false});
}

QString PresenceHelper::getOwnPresenceTransferNumber() const
{
    return m_OwnPresence ? m_OwnPresence->getTransferNumber() : QString();
}

bool PresenceHelper::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::event(event);
}

void PresenceHelper::retranslate()
{
    GUARD_RETURN(m_Menu);
    m_Menu->setText(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Availa&bility")));
    // Decides whether item data is read as minutes or as a state, so the answer has to match the
    // menu built in the constructor. Read the wrong way, 30 would turn from "30 minutes" into
    // "Temporarily Out".
    const bool dnd = usePluvoPresence();
    for (Menu::MenuItem* item : m_Menu->getMenuModel()->getItems()) {
        const QVariant data = item->getData();
        // Headings, separators and the items without a state get no text here; those that have one
        // are set by name below.
        if (!data.isValid())
            continue;
        // The last argument asks for all states; without it the basic ones, such as Away and Busy,
        // would get empty texts.
        item->setText(dnd ? formatDNDDuration(data.toInt())
                          : availabilityText(data.toInt(), false, false, true));
    }
    if (m_ConfigureItem)
        m_ConfigureItem->setText(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Availability Rules")));
    if (m_AutomaticItem)
        m_AutomaticItem->setText(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Set Automatically")));
    if (m_StandardOptionsItem)
        m_StandardOptionsItem->setText(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Standard Options")));
    if (m_ConfigurableOptionsItem)
        m_ConfigurableOptionsItem->setText(
            trText(QT_TRANSLATE_NOOP("PresenceHelper", "Configurable Options")));
}

void PresenceHelper::onAvailabilityMenuItemTriggered(Menu::MenuItem* item)
{
    if (!item)
        return;
    const int state = item->getData().toInt();
    const bool assistant = m_SessionManager && m_SessionManager->getPersonalAssistantEnabled();
    // Tested before the state is used: this item carries no data, so its state reads as 0 and
    // means nothing.
    if (item == m_ConfigureItem) {
        emit configureActionTriggered();
    } else if (assistant && Zelq::Controllers::IPresenceController::isAdvancedPresenceState(state)) {
        // Nothing is published yet. The state is kept for publishAdvancedPresence(), which
        // supplies the remaining values, and it is set before the signals so that receivers
        // already find the new one.
        m_AdvancedPresenceState = PresenceState::IMPState(state);
        emit advancedPresenceStateChanged(m_AdvancedPresenceState);
        emit openAdvancedPresenceDialog();
    } else if (m_OwnPresence) {
        // The automatic item carries no data either, so its state of 0 is replaced with Automatic
        // here.
        const int published = item == m_AutomaticItem ? int(PresenceState::Automatic) : state;
        m_OwnPresence->publishInternalPresence(PresenceState::IMPState(published), true, -1);
    }
}

void PresenceHelper::onDNDMenuItemTriggered(Menu::MenuItem* item)
{
    if (!item || !m_OwnPresence)
        return;
    // Minutes become seconds: 30 gives 1800 and 1440 gives 86400. "Clear" publishes the same state
    // with a duration of 0, whereas presence states without a duration pass -1.
    m_OwnPresence->publishInternalPresence(PresenceState::DoNotDisturb, true,
                                           item->getData().toInt() * 60);
}

// Sends the advanced state last picked in the menu together with these values. Each value is set
// on the own presence first and the publish call comes last, so that it goes out with the complete
// set.
void PresenceHelper::publishAdvancedPresence(const QDateTime& expirationTime,
                                             const QString& transferNumber, bool silentAlert,
                                             bool alertMeFirst, int numberOfRingsForAlerting)
{
    // The number is the user's own data: only whether one was given reaches the log.
    KWO_LOG(1) << "About to publish advanced presence values: " << expirationTime.toString(Qt::ISODate)
               << "; " << (transferNumber.isEmpty() ? "no number" : "a number") << "; "
               << silentAlert << "; " << alertMeFirst << "; " << numberOfRingsForAlerting;
    if (!m_OwnPresence)
        return;
    m_OwnPresence->setExpirationTime(expirationTime);
    m_OwnPresence->setTransferNumber(transferNumber);
    m_OwnPresence->setSilentAlert(silentAlert);
    m_OwnPresence->setAlertMeFirst(alertMeFirst);
    m_OwnPresence->setNumberOfRingsForAlerting(numberOfRingsForAlerting);
    // Runs after the ring count above has been set, as it may replace that count; in the other
    // order the caller's number would win.
    if (!alertMeFirst)
        setCFNARingsIfPA();
    m_OwnPresence->publishInternalPresence(m_AdvancedPresenceState, true, -1);
}

// Replaces the ring count with the one from the forward-on-no-answer call setting, but only for a
// personal assistant presence. If the handler or the setting is missing, the count set by the
// caller stays.
void PresenceHelper::setCFNARingsIfPA()
{
    if (!m_OwnPresence || !m_SessionManager
        || !Zelq::Presence::PresenceData::isPresencePAPresence(m_AdvancedPresenceState))
        return;
    Zelq::Services::CallSettingsHandler* handler = m_SessionManager->getCallSettingsHandler();
    Zelq::Services::CallSettingsObject* cfna =
        handler ? handler->getCallSettingsObject(Zelq::Services::CallSettingsObject::ForwardNoAnswer)
                : nullptr;
    if (!cfna)
        return;
    const int rings = cfna->getNumberOfRings();
    m_OwnPresence->setNumberOfRingsForAlerting(rings);
    KWO_LOG(2) << QStringLiteral("Setting CFNA's rings - %1 to advanced presence %2")
                      .arg(rings)
                      .arg(QLatin1String(QMetaEnum::fromType<PresenceState::IMPState>().valueToKey(
                          m_AdvancedPresenceState)));
}

void PresenceHelper::onPersonalAssistantStatusReceived()
{
    Zelq::Controllers::ExecutiveHandler* executive =
        m_SessionManager ? m_SessionManager->getExecutiveHandler() : nullptr;
    // Without a positive status the headings stay hidden.
    if (!executive || !executive->getPersonalAssistantQorxStatus())
        return;
    // Asks for the voter with the same owner as createAvailabilityMenu() did, so this replaces the
    // vote that hid the heading.
    if (m_StandardOptionsItem)
        m_StandardOptionsItem->getCreateVoter(this)->setVisible(true);
    if (m_ConfigurableOptionsItem) {
        m_ConfigurableOptionsItem->getCreateVoter(this)->setVisible(true);
        Menu::MenuModel* model = m_Menu->getMenuModel();
        model->addSeparator(model->indexOf(m_ConfigurableOptionsItem));
    }
}

void PresenceHelper::onPersonalAssistantStatusSettingFailed(bool isDelete)
{
    const QString text = isDelete
        ? trText(QT_TRANSLATE_NOOP("PresenceHelper", "Failed to clear advanced presence."))
        : trText(QT_TRANSLATE_NOOP("PresenceHelper", "Failed to set advanced presence."));
    auto* box = new Dialogs::MessageWindow(nullptr, trText(QT_TRANSLATE_NOOP("PresenceHelper", "Error")),
                                           text, false, QStyle::SP_MessageBoxCritical,
                                           QDialogButtonBox::Ok, false, false, false, true);
    // The box is shown from the event loop after this slot has returned, so the code that reported
    // the failure is not held up. With the box as context object, the call is dropped if the box
    // is destroyed first.
    QTimer::singleShot(0, box, &Dialogs::MessageWindow::showAndActivate);
}

// Gives an empty text for states outside 1 to 33. The basic groups, Offline, Away, Available and
// Busy, have a text only with allStates, and the "Manual" form only when both manual flags are
// set. State 9 with all three flags gives "Manual Available", and without allStates nothing.
// Specific states such as Call or Meeting ignore the flags.
QString PresenceHelper::availabilityText(int state, bool indicateIfManual, bool isManual,
                                         bool allStates) const
{
    if (state < 1 || state > 33)
        return QString();
    const bool manual = indicateIfManual && isManual;
    const auto basic = [allStates, manual](const char* text, const char* manualText) {
        return allStates ? trText(manual ? manualText : text) : QString();
    };
    switch (state) {
    case 2: case 3:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Offline"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Offline"));
    case 4: case 7: case 8:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Away"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Away"));
    case 9: case 12:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Available"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Available"));
    case 13: case 18: case 19: case 21:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Busy"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Busy"));
    case 1: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Pending"));
    case 5: case 11: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Mobile"));
    case 6: case 16: case 17: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Call"));
    case 10: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Deskphone"));
    case 14: case 15: case 28: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Meeting"));
    case 22: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Presenting"));
    case 23: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Calendar Meeting"));
    case 24: return QString();
    // Unlike 9 and 12, this state reads "Available" even when allStates is false, and it has no
    // manual form.
    case 33: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Available"));
    // Reached by 20, 25 to 27 and 29 to 32, the configurable states apart from 28, which is
    // answered above.
    default: return customStateToText(state);
    }
}

QString PresenceHelper::customStateToText(int state) const
{
    switch (state) {
    case 20: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Unavailable"));
    case 25: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Business Trip"));
    case 26: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Gone for The Day"));
    case 27: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Lunch"));
    case 28: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Meeting"));
    case 29: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Out of Office"));
    case 30: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Temporarily Out"));
    case 31: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Training"));
    case 32: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Vacation"));
    default: return QString();
    }
}

// Covers a smaller set of states than availabilityText(), with its own wording, and returns an
// empty text for the rest. The last active time matters only for state 7, the expiration time only
// for 21 and 29.
QString PresenceHelper::pluvoAvailabilityText(int state, const QDateTime& lastActiveTime,
                                              const QDateTime& expirationTime) const
{
    const auto until = [this, &expirationTime](const QString& text) {
        if (!expirationTime.isValid())
            return text;
        // Both placeholders are filled by one arg() call, so a percent sequence inside the first
        // text is not replaced in turn. An expiration tomorrow gives "Do Not Disturb until
        // Tomorrow," followed by the time.
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1 until %2"))
            .arg(text, formatExpirationTime(expirationTime));
    };
    switch (state) {
    case 7: return lastActiveText(lastActiveTime);
    case 12: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active"));
    case 15: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a meeting"));
    case 17: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a call"));
    case 22: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Presenting"));
    case 23: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a calendar meeting"));
    case 21: return until(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Do Not Disturb")));
    case 29: return until(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Out of Office")));
    default: return QString();
    }
}

QString PresenceHelper::lastActiveText(const QDateTime& lastActiveTime)
{
    if (!lastActiveTime.isValid())
        return QString();
    // A time in the future (clock skew) reads as just now.
    const qint64 minutes = qMax<qint64>(0, lastActiveTime.secsTo(Zelq::Utils::now().toUTC()) / 60);
    // Integer division rounds down to a multiple of five: 17 minutes reads as 15, 59 as 55, and
    // anything below 5 as 0.
    if (minutes < 60)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active %1 minutes ago")).arg(minutes / 5 * 5);
    // Here minutes run from 60 to 1439, so the hours shown are 1 to 23, rounded down: 119 minutes
    // is still 1. The count goes to trText() so that Qt can choose the plural form.
    if (minutes < 1440)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active %n hours ago"), int(minutes / 60));
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active on %1"))
        .arg(QLocale::system().toString(lastActiveTime.toLocalTime().date(), QLocale::ShortFormat));
}

QString PresenceHelper::formatExpirationTime(const QDateTime& expirationTime) const
{
    if (!expirationTime.isValid())
        return QString();
    const QDateTime local = expirationTime.toLocalTime();
    // Counts calendar days in local time, not spans of 24 hours: seen at 23:30, a time of 00:15 is
    // already "Tomorrow". Both sides are converted first, because the UTC date can differ from the
    // local one. A date in the past gives a negative number and falls through to the full date.
    const qint64 days = Zelq::Utils::now().toLocalTime().date().daysTo(local.date());
    const QString time = StringHelper::formatTime(local.time());
    if (days == 0)
        return time;
    if (days == 1)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Tomorrow, %1")).arg(time);
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1, %2"))
        .arg(QLocale::system().toString(local.date(), QLocale::ShortFormat), time);
}

bool PresenceHelper::isPluvoDnDEnabled(int state) const
{
    return usePluvoPresence() && state == PresenceState::DoNotDisturb;
}

bool PresenceHelper::isPluvoOoOEnabled(int state) const
{
    return usePluvoPresence() && state == PresenceState::OutOfOffice;
}

QString PresenceHelper::formatDNDDuration(int minutes)
{
    if (minutes == 0)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Clear"));
    // Half an hour needs its own case, as 30 / 60 is 0 in integer division. The other lengths in
    // the menu are whole hours; 90 would read as 1 hour.
    if (minutes == 30)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1 minutes")).arg(30);
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%n hours"), minutes / 60);
}

void PresenceHelper::showLocationPublish()
{
    // The constructor makes the dialog only along with the presence state menu, so with the
    // do-not-disturb menu this does nothing.
    if (!m_LocationPublishDialog)
        return;
    m_LocationPublishDialog->loadSettings();
    m_LocationPublishDialog->showAndActivate();
}

void PresenceHelper::sessionReconnectionStateChanged(Zelq::Sessions::SessionManagerBase*,
                                                     bool reconnecting)
{
    KWO_LOG(2) << "Reconnecting: " << reconnecting;
    if (!reconnecting)
        return;
    // Makes the next location data count as initial again. The locations received earlier are
    // kept, so an XMPP or own location that arrives first can be handled with the SOAP data
    // already held. This happens when reconnecting starts; its end is ignored above.
    m_LocationHandled = false;
    m_OwnLocationReceived = false;
}

void PresenceHelper::onSubSessionStateChanged(Zelq::Sessions::SessionManagerBase*,
                                              const Zelq::Sessions::SubSession* subSession,
                                              Zelq::Sessions::SubSession::State state)
{
    // Only the XMPP sub-session reaching Initialized resets the flags; other sub-sessions and
    // states leave them alone.
    if (!subSession || subSession->getType() != Zelq::Sessions::SubSession::XMPP
        || state != Zelq::Sessions::SubSession::Initialized)
        return;
    KWO_LOG(2) << "XMPP session went to initialized state";
    m_LocationHandled = false;
    m_OwnLocationReceived = false;
}

namespace {
// Opens the settings on the session's user data for each call, or with null when there is no
// session. The default is returned when the key has no value.
QVariant userSetting(Zelq::Sessions::SessionManagerBase* session, int key, const QVariant& defaultValue)
{
    Zelq::Setting::Settings settings(kUserSettings, session ? session->userLocalData() : nullptr);
    return settings.value(Zelq::Setting::SettingKey(kUserSettings, key), defaultValue);
}

void setUserSetting(Zelq::Sessions::SessionManagerBase* session, int key, const QVariant& value)
{
    Zelq::Setting::Settings settings(kUserSettings, session ? session->userLocalData() : nullptr);
    settings.setValue(Zelq::Setting::SettingKey(kUserSettings, key), value);
}

// Tells a value that was never stored from a stored false, which userSetting() with a default
// cannot do. handleLocations() needs this to know whether the user has answered.
bool userSettingStored(Zelq::Sessions::SessionManagerBase* session, int key)
{
    Zelq::Setting::Settings settings(kUserSettings, session ? session->userLocalData() : nullptr);
    return settings.contains(Zelq::Setting::SettingKey(kUserSettings, key));
}
} // namespace

void PresenceHelper::cbSoapActionLocationReceived(const Info& info)
{
    if (m_SoapLocation)
        KWO_LOG(1) << "We already had SOAP Action location data.";
    const QString storedKey =
        userSetting(m_SessionManager, Zelq::Setting::LastAutoLocationKey, QString()).toString();
    // Kept even if it is not handled now, because the XMPP and own-location callbacks look for it
    // when they arrive.
    m_SoapLocation = std::make_unique<Info>(info);
    bool handle = true;
    // With super presence, the data waits until the own location has come in. Otherwise the first
    // data is always handled, and later data only if its address key differs from the stored one,
    // so a repeated address does not publish again.
    if (m_UseSuperPresence && !m_OwnLocationReceived)
        handle = false;
    else if (m_LocationHandled)
        handle = info.addressKey() != storedKey;
    if (!handle)
        return;
    KWO_LOG(1) << "Handle " << (m_LocationHandled ? "" : "initial") << " location data.";
    handleLocations();
}

void PresenceHelper::cbXmppLocationReceived(const Info& info)
{
    if (m_XmppLocation)
        KWO_LOG(1) << "We already had XMPP location data.";
    m_XmppLocation = std::make_unique<Info>(info);
    // Counts as manual if there is a manual text, or if time zone, city, country and state are all
    // empty. A location with only a city is therefore automatic, while a wholly empty one is
    // manual with an empty text.
    const bool manual = !info.manualLocation.isEmpty()
        || (info.timeZone.isEmpty() && info.city.isEmpty() && info.country.isEmpty()
            && info.state.isEmpty());
    setUserSetting(m_SessionManager, Zelq::Setting::LocationManual, manual);
    if (manual) {
        setUserSetting(m_SessionManager, Zelq::Setting::ManualLocationText, info.manualLocation);
        // A time zone of "-" is stored as empty, and handleLocations() then publishes none. An
        // automatic location leaves the stored manual text and time zone untouched.
        setUserSetting(m_SessionManager, Zelq::Setting::ManualTimeZone,
                       info.timeZone == QLatin1String("-") ? QString() : info.timeZone);
    }
    // Covers SOAP data that was held back for super presence or kept across a reconnection. If it
    // has been handled already, the new XMPP location is only stored.
    if (m_SoapLocation && !m_LocationHandled) {
        KWO_LOG(1) << "We have SOAP Action data already. Handle initial location data.";
        handleLocations();
    }
}

void PresenceHelper::onOwnLocationReceived(const Info& info)
{
    GUARD_RETURN(m_UseSuperPresence);
    // Stored on each call that brings a manual text, even after the first one; only the steps
    // below are limited to the first own location since the last reset.
    if (!info.manualLocation.isEmpty()) {
        setUserSetting(m_SessionManager, Zelq::Setting::ManualLocationText, info.manualLocation);
        setUserSetting(m_SessionManager, Zelq::Setting::ManualTimeZone, info.timeZone);
    }
    if (m_OwnLocationReceived)
        return;
    // Lifts the hold in cbSoapActionLocationReceived(). If the SOAP data has not come yet, that
    // callback will handle it on arrival.
    m_OwnLocationReceived = true;
    if (m_SoapLocation && !m_LocationHandled) {
        KWO_LOG(1) << "We have SOAP Action data already. Handle initial location data.";
        handleLocations();
    }
}

// Works on the SOAP location, which must be there, and ends in one of four ways: ask the user,
// publish the automatic or manual location, publish an empty one, or do nothing. The stored
// address key tells whether the address is new, and the stored answers decide the rest.
void PresenceHelper::handleLocations()
{
    KWO_LOG(1) << "About to publish location";
    GUARD_RETURN(m_SoapLocation);
    // Set before any signal goes out, so that location data arriving in response is not taken for
    // initial data again.
    m_LocationHandled = true;
    // A copy, since a receiver of locationsReceived could bring in new SOAP data and replace the
    // object m_SoapLocation holds.
    const Info automatic = *m_SoapLocation;
    const bool newAddress = automatic.addressKey()
        != userSetting(m_SessionManager, Zelq::Setting::LastAutoLocationKey, QString()).toString();
    if (newAddress)
        KWO_LOG(1) << "Found new location address.";
    // At a new address the XMPP location belongs to the previous one, so the dialog gets an empty
    // location in its place.
    if (!m_XmppLocation || newAddress) {
        KWO_LOG(1) << "SOAP Action location available";
        emit locationsReceived(automatic, Info());
    } else {
        KWO_LOG(1) << "Combine SOAP Action and XMPP location.";
        emit locationsReceived(automatic, *m_XmppLocation);
    }
    const bool dontAsk =
        userSetting(m_SessionManager, Zelq::Setting::DoNotAskBeforePublishingLocation, false).toBool();
    // Nothing goes out before the user has answered the question once.
    const bool answered = userSettingStored(m_SessionManager, Zelq::Setting::LocationPublishingAccepted);
    const bool accepted =
        userSetting(m_SessionManager, Zelq::Setting::LocationPublishingAccepted, false).toBool();
    // Asks if the user has never answered, or has accepted but is at a new address and still wants
    // to be asked. With acceptance stored and a known address it publishes silently, and after a
    // refusal it does not ask again. The dialog's answer comes back through cbSetLocation().
    if (!answered || (newAddress && !dontAsk && accepted)) {
        KWO_LOG(1) << "Lets publish.";
        showLocationPublish();
        return;
    }
    if (accepted) {
        Info publish = automatic;
        if (userSetting(m_SessionManager, Zelq::Setting::LocationManual, false).toBool()) {
            KWO_LOG(1) << "Has been manually given.";
            // Starts again from an empty location, so no automatic city or country goes out beside
            // the manual text.
            publish = Info();
            publish.manualLocation =
                userSetting(m_SessionManager, Zelq::Setting::ManualLocationText, QString()).toString();
            const QString timeZone =
                userSetting(m_SessionManager, Zelq::Setting::ManualTimeZone, QString()).toString();
            if (!timeZone.isEmpty())
                publish.timeZone = timeZone;
        }
        if (newAddress) {
            KWO_LOG(1) << "Updating new location to database";
            // From now on this address counts as known, so cbSoapActionLocationReceived() skips
            // repeats of it and the XMPP location is combined with it again.
            setUserSetting(m_SessionManager, Zelq::Setting::LastAutoLocationKey, automatic.addressKey());
        }
        KWO_LOG(1) << "Setting location: " << !publish.isEmpty();
        setLocation(publish, false);
    } else if (!m_UseSuperPresence) {
        // The user has refused: an empty location is published, forced so that it goes out even if
        // the current one is empty. With super presence nothing is sent.
        setLocation(Info(), true);
    }
}

// Takes the user's answer from the dialog. The acceptance is stored for a refusal as well, which
// is what marks the question as answered in handleLocations(). A refusal also forces the publish,
// so it is sent even when both locations are empty.
void PresenceHelper::cbSetLocation(const Info& info, bool dontAskAgain, bool accepted)
{
    setUserSetting(m_SessionManager, Zelq::Setting::DoNotAskBeforePublishingLocation, dontAskAgain);
    setUserSetting(m_SessionManager, Zelq::Setting::LocationPublishingAccepted, accepted);
    setLocation(info, !accepted);
}

void PresenceHelper::setLocation(const Info& info, bool force)
{
    // Location texts are personal data: the log says only which of them are set.
    KWO_LOG(2) << "Time Zone: " << !info.timeZone.isEmpty() << " Country: " << !info.country.isEmpty()
               << " City: " << !info.city.isEmpty() << " State: " << !info.state.isEmpty()
               << " Manual Location: " << !info.manualLocation.isEmpty();
    if (!force && m_OwnPresence) {
        const Info current = m_OwnPresence->getLocation();
        // Unless forced, replacing an empty location with an empty one is skipped. No other
        // comparison is made, so an unchanged location that is not empty is set again.
        if (current.isEmpty() && info.isEmpty())
            return;
    }
    if (!m_OwnPresence)
        return;
    KWO_LOG(1) << "Can be used for own location.";
    m_OwnPresence->setLocation(info);
    // Emitted only after the location was really set; the early returns above send no signal.
    emit ownLocationChanged();
}

} // namespace Utils
