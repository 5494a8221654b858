// The call-settings menu's service entries: built when the services are known, and following
// the server's objects afterwards.
#include "Utils/call_settings_toolbar_helper.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/SimultaneousRingDetail.h>
#include <Zelq/Controllers/SimultaneousRingDetailList.h>
#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VHALocationList.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>

namespace Utils {

using Zelq::Services::CallSettingsObject;
namespace CallSettingsKey = Zelq::Configuration;

namespace {
// Name of the dynamic property that ties a forwarding entry to its service type. Entries without
// it, such as separators and "Configure", read as 0.
const char* const kForwardingTypeProperty = "id";

// Null without a session, without a handler or when the handler has no object of this type;
// callers test the result before using it.
CallSettingsObject* callSettingsObject(Zelq::Sessions::SessionManagerBase* session, int type)
{
    Zelq::Services::CallSettingsHandler* handler = session ? session->getCallSettingsHandler() : nullptr;
    return handler ? handler->getCallSettingsObject(CallSettingsObject::Type(type)) : nullptr;
}

// Makes a connection that a repeated build would make again exactly once.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
void connectOnce(Sender* sender, Signal signal, Receiver* receiver, Slot slot)
{
    // Drops the connection made by an earlier run; on the first run there is nothing to drop. This
    // needs a named signal and slot, because Qt cannot find a lambda's connection again this way.
    QObject::disconnect(sender, signal, receiver, slot);
    CHECKED_CONNECT(sender, signal, receiver, slot);
}
} // namespace

bool CallSettingsToolbarHelper::isRemoteOfficeActive() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    // Read from the service object at each call and not cached, so the answer is as current as
    // that object.
    const CallSettingsObject* office = callSettingsObject(m_SessionManager, CallSettingsObject::RemoteOffice);
    return office && office->getActive();
}

bool CallSettingsToolbarHelper::isRemoteOfficeNumberEmpty() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* office = callSettingsObject(m_SessionManager, CallSettingsObject::RemoteOffice);
    // A service that is not there counts as having no number.
    return !office || office->getRemoteOfficeNumber().isEmpty();
}

bool CallSettingsToolbarHelper::isCallForwardAlwaysActive() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* always = callSettingsObject(m_SessionManager, CallSettingsObject::ForwardAlways);
    // Forwarding that is switched on but has no target number does not count as active. The result
    // therefore depends on two values, and a change of either has to announce it.
    return always && always->getActive() && !always->getForwardToPhoneNumber().isEmpty();
}

bool CallSettingsToolbarHelper::isDoNotDisturbActive() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* dnd = callSettingsObject(m_SessionManager, CallSettingsObject::DoNotDisturb);
    return dnd && dnd->getActive();
}

bool CallSettingsToolbarHelper::isHideNumberActive() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    const CallSettingsObject* hide = callSettingsObject(m_SessionManager, CallSettingsObject::HideNumber);
    return hide && hide->getActive();
}

bool CallSettingsToolbarHelper::isVoiceMessagingActive() const
{
    GUARD_RETURN_VALUE(m_SessionManager, false);
    const Zelq::Services::VoicemailSettingsHandler* voicemail = m_SessionManager->getVoicemailSettingsHandler();
    return voicemail && voicemail->getActive();
}

bool CallSettingsToolbarHelper::getNoAnswerNumberOfRingsAreInvalid() const
{
    if (!m_SessionManager)
        return false;
    const CallSettingsObject* noAnswer = callSettingsObject(m_SessionManager, CallSettingsObject::ForwardNoAnswer);
    // A count of 0 or less in either place is enough. Forwarding with 0 rings and voicemail with 4
    // gives true, 3 and 4 give false; a service that is missing is passed over.
    if (noAnswer && noAnswer->getNumberOfRings() <= 0)
        return true;
    const Zelq::Services::VoicemailSettingsHandler* voicemail = m_SessionManager->getVoicemailSettingsHandler();
    return voicemail && voicemail->getNoAnswerNumberOfRings() <= 0;
}

// Reads the check marks in the submenu and not the services, so the marks have to be brought up to
// date before this is called.
bool CallSettingsToolbarHelper::isAnyCallForwardingChecked() const
{
    Menu::MenuModel* menu = m_CallForwardingItem ? m_CallForwardingItem->getMenuModel() : nullptr;
    if (!menu)
        return false;
    // The checkable test leaves out the separator and "Configure".
    for (const Menu::MenuItem* item : menu->getItems())
        if (item->isCheckable() && item->isChecked())
            return true;
    return false;
}

bool CallSettingsToolbarHelper::isAnyAnywhereLocationActive() const
{
    Zelq::Controllers::VarnholtAnywhereController* controller =
        m_SessionManager ? m_SessionManager->anywhereController() : nullptr;
    QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr;
    if (!locations)
        return false;
    // One active location is enough; rows whose data is not a location are skipped.
    for (int row = 0; row < locations->rowCount(); ++row) {
        const QVariant data = locations->index(row, 0).data(Zelq::Controllers::VHALocationList::LocationRole);
        const auto* location = qobject_cast<Zelq::Controllers::VHALocation*>(data.value<QObject*>());
        if (location && location->getActive())
            return true;
    }
    return false;
}

bool CallSettingsToolbarHelper::isAnyRingNumberSet() const
{
    Zelq::Controllers::SimultaneousRingController* controller =
        m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
    return controller && controller->isAnyPhoneNumberPresent();
}

bool CallSettingsToolbarHelper::isSimultaneousRingOn() const
{
    Zelq::Controllers::SimultaneousRingController* controller =
        m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
    // The switch alone is not enough: with no number to ring as well, the service counts as off.
    return controller && controller->getActive() && controller->isAnyPhoneNumberPresent();
}

QString CallSettingsToolbarHelper::getCallSettingsTooltip() const
{
    if (!m_SessionManager)
        return QString();
    // The lines keep this fixed order. With do-not-disturb and the hidden number active the result
    // is "Do Not Disturb enabled", a line break and "Block My Caller ID enabled"; with nothing
    // active it is empty.
    QStringList lines;
    const auto enabledLine = [this](const QString& name) { return tr("%1 enabled").arg(name); };
    if (isDoNotDisturbActive())
        lines << enabledLine(tr("Do Not Disturb"));
    // Taken from the submenu's check marks, so this line needs the forwarding entries to have been
    // built.
    if (isAnyCallForwardingChecked())
        lines << enabledLine(tr("Call Forwarding"));
    // Remote office needs a number to have any effect, so being switched on is not enough for a
    // line.
    if (isRemoteOfficeActive() && !isRemoteOfficeNumberEmpty())
        lines << enabledLine(tr("Remote Office"));
    if (isAnyAnywhereLocationActive())
        lines << enabledLine(tr("Varnholt Anywhere"));
    if (isSimultaneousRingOn())
        lines << enabledLine(tr("Simultaneous Ring"));
    if (isHideNumberActive())
        lines << enabledLine(tr("Block My Caller ID"));
    // An invalid ring count is worth a warning only while voicemail is active.
    if (isVoiceMessagingActive() && getNoAnswerNumberOfRingsAreInvalid())
        lines << tr("Calls will not be received, please check your call forwarding and voicemail settings.");
    return lines.join(QLatin1Char('\n'));
}

// Runs from the constructor when the services are ready already, and again on each servicesReady.
// Connections between objects that outlast one run therefore go through connectOnce, while entries
// created in this run are connected plainly. Each block needs both the service and its configured
// entry, and the blocks do not depend on one another.
void CallSettingsToolbarHelper::callSettingsHandlerReady()
{
    Zelq::Sessions::SessionManagerBase* session = m_SessionManager;
    if (!session)
        return;
    if (CallSettingsObject* dnd = callSettingsObject(session, CallSettingsObject::DoNotDisturb);
        dnd && m_DoNotDisturbItem) {
        connectOnce(dnd, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::doNotDisturbActiveChanged);
        // The mark follows the service: a click calls setActive, and the activeChanged that
        // results sets the mark.
        connectOnce(dnd, &CallSettingsObject::activeChanged, m_DoNotDisturbItem.data(), &Menu::MenuItem::setIsChecked);
        connectOnce(m_DoNotDisturbItem.data(), &Menu::MenuItem::triggered, dnd, &CallSettingsObject::setActive);
        voteVisible(m_DoNotDisturbItem, true);
    }
    if (Zelq::Controllers::VarnholtAnywhereController* anywhere = session->anywhereController();
        anywhere && configFlag(m_SessionManager, CallSettingsKey::KCallSettingsMenuAnywhere)) {
        // Rebuilds on later status reports; the direct call below covers a status that arrived
        // before this connection.
        connectOnce(anywhere, &Zelq::Controllers::VarnholtAnywhereController::serviceStatusReady, this,
                    &CallSettingsToolbarHelper::rebuildVarnholtAnywhereMenu);
        rebuildVarnholtAnywhereMenu();
    }
    if (configFlag(m_SessionManager, CallSettingsKey::KCallSettingsMenuRemoteOffice)) {
        if (!m_RemoteOfficeItem) {
            KWO_LOG(4) << "m_RemoteOfficeItem failed. Returning from failed assertion";
        } else {
            Menu::MenuModel* menu = m_RemoteOfficeItem->getCreateMenuModel(true);
            if (CallSettingsObject* office = callSettingsObject(session, CallSettingsObject::RemoteOffice)) {
                // The toggle has to be the first entry, because callSettingsObjectReady() and
                // updateMenuTexts() reach it by position, just as they expect "Configure" at the
                // end.
                Menu::MenuItem* toggle = menu->createMenuItem(QString());
                chainSessionEnabler(toggle);
                connectOnce(office, &CallSettingsObject::doneChanged, this,
                            &CallSettingsToolbarHelper::callSettingsObjectReady);
                connectOnce(office, &CallSettingsObject::activeChanged, this,
                            &CallSettingsToolbarHelper::remoteOfficeActiveChanged);
                connectOnce(office, &CallSettingsObject::remoteOfficeNumberChanged, this,
                            &CallSettingsToolbarHelper::remoteOfficeNumberChanged);
                // The toggle is new in this run, so a plain connection cannot double.
                CHECKED_CONNECT(toggle, &Menu::MenuItem::triggered, this, &CallSettingsToolbarHelper::remoteOfficeClicked);
                // Without a number there is nothing to switch on. "Configure" stays available,
                // since that is where the number can be entered.
                voteEnabled(toggle, !office->getRemoteOfficeNumber().isEmpty());
                menu->addMenuItem(toggle);
                menu->addSeparator();
                addConfigureItem(menu, &CallSettingsToolbarHelper::remoteOfficeConfigureClicked);
                m_RemoteOfficeItem->setIsChecked(office->getActive());
            }
            // When the service is missing no entries are added above, and an empty submenu keeps
            // its parent hidden.
            voteVisible(m_RemoteOfficeItem, !menu->isEmpty(false));
        }
    }
    if (Zelq::Controllers::SimultaneousRingController* ring = session->simultaneousRingController();
        ring && configFlag(m_SessionManager, CallSettingsKey::KCallSettingsMenuSimultaneousRing)) {
        // Same pattern as for the locations: later reports rebuild the submenu, and the call below
        // builds it now.
        connectOnce(ring, &Zelq::Controllers::SimultaneousRingController::serviceStatusReady, this,
                    &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        rebuildSimultaneousRingingMenu();
    }
    // The guard skips the forwarding entry alone: the entries after it are built all the same.
    if (configFlag(m_SessionManager, CallSettingsKey::KCallSettingsMenuForwarding)) {
        if (!m_CallForwardingItem) {
            KWO_LOG(4) << "m_CallForwardingItem failed. Returning from failed assertion";
        } else {
            Menu::MenuModel* menu = m_CallForwardingItem->getCreateMenuModel(true);
            // Goes through the kinds the constructor allowed, in that order, and leaves out those
            // for which the server gave no object.
            for (int type : qAsConst(m_CallForwardingTypes)) {
                CallSettingsObject* object = callSettingsObject(session, type);
                if (!object)
                    continue;
                Menu::MenuItem* entry = menu->createMenuItem(QString());
                entry->setIsCheckable(true);
                chainSessionEnabler(entry);
                // Lets callSettingsObjectReady() find this entry again and updateMenuTexts() pick
                // its name.
                entry->setProperty(kForwardingTypeProperty, type);
                connectOnce(object, &CallSettingsObject::doneChanged, this,
                            &CallSettingsToolbarHelper::callSettingsObjectReady);
                // Plain connections are enough because the entry is new; Qt removes them when
                // either side is deleted.
                CHECKED_CONNECT(object, &CallSettingsObject::activeChanged, entry, &Menu::MenuItem::setIsChecked);
                CHECKED_CONNECT(entry, &Menu::MenuItem::triggered, object, &CallSettingsObject::setActive);
                entry->setIsChecked(object->getActive());
                // A kind without a target number is shown but cannot be switched.
                voteEnabled(entry, !object->getForwardToPhoneNumber().isEmpty());
                // isCallForwardAlwaysActive() combines the switch and the number, so both changes
                // have to send its signal.
                if (type == CallSettingsObject::ForwardAlways) {
                    connectOnce(object, &CallSettingsObject::forwardToPhoneNumberChanged, this,
                                &CallSettingsToolbarHelper::callForwardingAlwaysActiveChanged);
                    connectOnce(object, &CallSettingsObject::activeChanged, this,
                                &CallSettingsToolbarHelper::callForwardingAlwaysActiveChanged);
                }
                if (object->getType() == CallSettingsObject::ForwardNoAnswer) {
                    // The ring count has two followers: the warning about calls not received, and
                    // the user's own presence.
                    connectOnce(object, &CallSettingsObject::numberOfRingsChanged, this,
                                &CallSettingsToolbarHelper::noAnswerNumberOfRingsAreInvalidChanged);
                    connectOnce(object, &CallSettingsObject::numberOfRingsChanged, this,
                                &CallSettingsToolbarHelper::setNumberOfRingsToPA);
                }
                menu->addMenuItem(entry);
            }
            // "Configure" is added only if at least one kind is there. Otherwise the submenu stays
            // empty and its parent hidden.
            if (!menu->isEmpty(false)) {
                menu->addSeparator();
                addConfigureItem(menu, &CallSettingsToolbarHelper::callForwardingConfigureClicked);
            }
            // Has to come after the loop, because it reads the marks set there.
            m_CallForwardingItem->setIsChecked(isAnyCallForwardingChecked());
            voteVisible(m_CallForwardingItem, !menu->isEmpty(false));
        }
    }
    if (CallSettingsObject* hide = callSettingsObject(session, CallSettingsObject::HideNumber);
        hide && m_HideNumberItem) {
        // Wired like do-not-disturb above: the click goes to the service, and the mark comes back
        // from it.
        connectOnce(hide, &CallSettingsObject::activeChanged, this, &CallSettingsToolbarHelper::hideNumberActiveChanged);
        connectOnce(hide, &CallSettingsObject::activeChanged, m_HideNumberItem.data(), &Menu::MenuItem::setIsChecked);
        connectOnce(m_HideNumberItem.data(), &Menu::MenuItem::triggered, hide, &CallSettingsObject::setActive);
        voteVisible(m_HideNumberItem, true);
    }
    if (m_SettingsPageItemsEnabled) {
        bool incoming = false;
        // One existing service out of these types is enough to show the page entry.
        for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
            incoming = incoming || callSettingsObject(session, type);
        voteVisible(m_IncomingCallsItem, incoming);
        // Either configuration flag shows the entry even when neither of the two services exists.
        const bool outgoing = configFlag(m_SessionManager, CallSettingsKey::KAudioCallsEnabled)
            || configFlag(m_SessionManager, CallSettingsKey::KOtherDeviceCalls)
            || callSettingsObject(session, CallSettingsObject::HideNumber)
            || callSettingsObject(session, CallSettingsObject::AutomaticCallback);
        voteVisible(m_OutgoingCallsItem, outgoing);
    }
    // Comes last because the entries above were created without text.
    updateMenuTexts();
}

// Refreshes the entry of the service that sent doneChanged; called directly, without a sender, it
// does nothing.
void CallSettingsToolbarHelper::callSettingsObjectReady()
{
    auto* object = qobject_cast<CallSettingsObject*>(sender());
    if (!object)
        return;
    const int type = object->getType();
    // Treats the forwarding kinds as one unbroken range of the enumeration. A value inserted
    // between these two would be handled as forwarding as well.
    if (type >= CallSettingsObject::ForwardAlways && type <= CallSettingsObject::ForwardNoAnswer) {
        if (!m_CallForwardingItem || !m_CallForwardingItem->getMenuModel())
            return;
        for (Menu::MenuItem* entry : m_CallForwardingItem->getMenuModel()->getItems()) {
            if (entry->property(kForwardingTypeProperty).toInt() != type)
                continue;
            entry->setIsChecked(object->getActive());
            // The entry has no connection of its own to the target number, so this is where it
            // becomes available after a number was entered, or unavailable after it was removed.
            voteEnabled(entry, !object->getForwardToPhoneNumber().isEmpty());
        }
        // The parent's mark is derived from the entries' marks, so it is set after the loop.
        m_CallForwardingItem->setIsChecked(isAnyCallForwardingChecked());
    } else if (type == CallSettingsObject::RemoteOffice && m_RemoteOfficeItem) {
        Menu::MenuModel* menu = m_RemoteOfficeItem->getMenuModel();
        const QList<Menu::MenuItem*> items = menu ? menu->getItems() : QList<Menu::MenuItem*>();
        // first() must not be called on an empty list, which is what a submenu without a service
        // object would give.
        GUARD_RETURN(!items.isEmpty());
        // The text names what a click will do and not the present state: an active service offers
        // "Disable".
        items.first()->setText(object->getActive() ? tr("Disable") : tr("Enable"));
        voteEnabled(items.first(), !object->getRemoteOfficeNumber().isEmpty());
        m_RemoteOfficeItem->setIsChecked(isRemoteOfficeActive());
    }
}

// Throws the submenu away and builds it anew from the location list, so entries must not be kept
// by pointer across calls. Without a controller or a list it stays empty, and the parent entry is
// hidden.
void CallSettingsToolbarHelper::rebuildVarnholtAnywhereMenu()
{
    GUARD_RETURN(m_VarnholtAnywhereItem);
    Menu::MenuModel* menu = m_VarnholtAnywhereItem->getCreateMenuModel(false);
    menu->clear();
    Zelq::Controllers::VarnholtAnywhereController* controller =
        m_SessionManager ? m_SessionManager->anywhereController() : nullptr;
    if (QAbstractItemModel* locations = controller ? controller->getLocations() : nullptr) {
        // These signals call this very method. With plain connections each run would add another
        // one, and successive insertions would cause 1, 2 and then 4 rebuilds.
        connectOnce(locations, &QAbstractItemModel::rowsInserted, this, &CallSettingsToolbarHelper::rebuildVarnholtAnywhereMenu);
        connectOnce(locations, &QAbstractItemModel::rowsRemoved, this, &CallSettingsToolbarHelper::rebuildVarnholtAnywhereMenu);
        for (int row = 0; row < locations->rowCount(); ++row) {
            const QVariant data = locations->index(row, 0).data(Zelq::Controllers::VHALocationList::LocationRole);
            auto* location = qobject_cast<Zelq::Controllers::VHALocation*>(data.value<QObject*>());
            if (!location)
                continue;
            Menu::MenuItem* entry = menu->createMenuItem(QString());
            entry->setIsCheckable(true);
            entry->setIsChecked(location->getActive());
            // The location travels with its entry: the click handler, the change handler and
            // updateMenuTexts() read it back from here. The entry does not own it.
            entry->setData(QVariant::fromValue<QObject*>(location));
            chainSessionEnabler(entry);
            CHECKED_CONNECT(entry, &Menu::MenuItem::triggered, this, &CallSettingsToolbarHelper::varnholtAnywhereLocationClicked);
            // The location outlives the entry made for it, so this connection has to be guarded
            // against repetition while the entry's own is not.
            connectOnce(location, &Zelq::Controllers::VHALocation::locationChanged, this,
                        &CallSettingsToolbarHelper::varnholtAnywhereLocationChanged);
            menu->addMenuItem(entry);
        }
        menu->addSeparator();
        addConfigureItem(menu, &CallSettingsToolbarHelper::varnholtAnywhereConfigureClicked);
        // Follows addConfigureItem(), since the last entry is the one that gets the text
        // "Configure".
        updateMenuTexts();
    }
    voteVisible(m_VarnholtAnywhereItem, !menu->isEmpty(false));
    m_VarnholtAnywhereItem->setIsChecked(isAnyAnywhereLocationActive());
}

void CallSettingsToolbarHelper::varnholtAnywhereLocationClicked()
{
    // The clicked entry is known only as the sender, so this slot works solely through the entry's
    // signal.
    auto* entry = qobject_cast<Menu::MenuItem*>(sender());
    if (!entry || !m_SessionManager || !m_SessionManager->anywhereController())
        return;
    // The check mark follows the location's next change.
    if (auto* location = qobject_cast<Zelq::Controllers::VHALocation*>(entry->getData().value<QObject*>()))
        location->setActive(!location->getActive());
}

void CallSettingsToolbarHelper::varnholtAnywhereLocationChanged()
{
    GUARD_RETURN(m_VarnholtAnywhereItem);
    auto* location = qobject_cast<Zelq::Controllers::VHALocation*>(sender());
    // Entries are matched by the pointer stored in them. Without a sending location none matches,
    // and just the parent's mark and the texts are refreshed.
    if (Menu::MenuModel* menu = m_VarnholtAnywhereItem->getMenuModel())
        for (Menu::MenuItem* entry : menu->getItems())
            if (location && entry->getData().value<QObject*>() == location)
                entry->setIsChecked(location->getActive());
    m_VarnholtAnywhereItem->setIsChecked(isAnyAnywhereLocationActive());
    // The number or the description may have changed too, and both are part of the entry's text.
    updateMenuTexts();
}

// Lays the submenu out as toggle, numbers, separator and "Configure". updateMenuTexts() relies on
// the first and last position. Like the location submenu it is cleared and rebuilt whenever rows
// come or go.
void CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu()
{
    GUARD_RETURN(m_SimultaneousRingItem);
    Menu::MenuModel* menu = m_SimultaneousRingItem->getCreateMenuModel(false);
    menu->clear();
    Zelq::Controllers::SimultaneousRingController* controller =
        m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
    if (QAbstractItemModel* numbers = controller ? controller->getLocations() : nullptr) {
        connectOnce(numbers, &QAbstractItemModel::rowsInserted, this, &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        connectOnce(numbers, &QAbstractItemModel::rowsRemoved, this, &CallSettingsToolbarHelper::rebuildSimultaneousRingingMenu);
        Menu::MenuItem* toggle = menu->createMenuItem(QString());
        CHECKED_CONNECT(toggle, &Menu::MenuItem::triggered, this, &CallSettingsToolbarHelper::simultaneousRingEnablerClicked);
        chainSessionEnabler(toggle);
        // With no number at all there is nothing to ring, so the toggle is disabled while
        // "Configure" stays usable.
        voteEnabled(toggle, controller->isAnyPhoneNumberPresent());
        menu->addMenuItem(toggle);
        for (int row = 0; row < numbers->rowCount(); ++row) {
            const QVariant data = numbers->index(row, 0).data(Zelq::Controllers::SimultaneousRingDetailList::DetailRole);
            auto* detail = qobject_cast<Zelq::Controllers::SimultaneousRingDetail*>(data.value<QObject*>());
            // A row without a number gets no entry, so there can be fewer entries than rows.
            if (!detail || detail->getPhoneNumber().isEmpty())
                continue;
            Menu::MenuItem* entry = menu->createMenuItem(detail->getPhoneNumber());
            chainSessionEnabler(entry);
            // The numbers are for information: they are disabled and have no click handler.
            voteEnabled(entry, false);
            entry->setData(QVariant::fromValue<QObject*>(detail));
            menu->addMenuItem(entry);
        }
        menu->addSeparator();
        addConfigureItem(menu, &CallSettingsToolbarHelper::simultaneousRingConfigureClicked);
        updateMenuTexts();
    }
    voteVisible(m_SimultaneousRingItem, !menu->isEmpty(false));
    // Marks the parent only if the service is on and has a number, the same test the tooltip uses.
    m_SimultaneousRingItem->setIsChecked(isSimultaneousRingOn());
}

void CallSettingsToolbarHelper::remoteOfficeClicked()
{
    GUARD_RETURN(m_SessionManager);
    // Only asks the service to change. The toggle's text and the parent's mark are updated by
    // callSettingsObjectReady() when the service reports back.
    if (CallSettingsObject* office = callSettingsObject(m_SessionManager, CallSettingsObject::RemoteOffice))
        office->setActive(!office->getActive());
}

void CallSettingsToolbarHelper::simultaneousRingEnablerClicked()
{
    Zelq::Controllers::SimultaneousRingController* controller =
        m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
    // Flips the service from its present state and leaves the menu untouched; the texts and the
    // mark are set in the rebuild that serviceStatusReady starts.
    if (controller)
        controller->setActive(!controller->getActive());
}

// The four configure slots open the same page and section and differ in the item they point to.
// They are separate slots because addConfigureItem() takes a member function without arguments.
void CallSettingsToolbarHelper::callForwardingConfigureClicked()
{
    emit openCallSettings(Settings::SettingsPageType::IncomingCalls, Settings::SettingsSectionType::IncomingCalls,
                          Settings::SettingsItemTextId::CallForwarding);
}

void CallSettingsToolbarHelper::remoteOfficeConfigureClicked()
{
    emit openCallSettings(Settings::SettingsPageType::IncomingCalls, Settings::SettingsSectionType::IncomingCalls,
                          Settings::SettingsItemTextId::RemoteOffice);
}

void CallSettingsToolbarHelper::varnholtAnywhereConfigureClicked()
{
    emit openCallSettings(Settings::SettingsPageType::IncomingCalls, Settings::SettingsSectionType::IncomingCalls,
                          Settings::SettingsItemTextId::VarnholtAnywhere);
}

void CallSettingsToolbarHelper::simultaneousRingConfigureClicked()
{
    emit openCallSettings(Settings::SettingsPageType::IncomingCalls, Settings::SettingsSectionType::IncomingCalls,
                          Settings::SettingsItemTextId::SimultaneousRing);
}

// Receives the new count from the no-answer forwarding service and copies it to the user's own
// presence. It gives up quietly when the presence controller, the contacts, the own contact or its
// presence is missing.
void CallSettingsToolbarHelper::setNumberOfRingsToPA(int numberOfRings)
{
    Zelq::Controllers::IPresenceController* presence = m_SessionManager ? m_SessionManager->presenceController() : nullptr;
    if (!presence)
        return;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = m_SessionManager->contactsManager();
    if (contacts.isNull())
        return;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own = contacts->ownContact();
    Zelq::Presence::PresenceData* ownPresence = own.isNull() ? nullptr : own->presence();
    // The count is left alone when getAlertMeFirst() is set, or when isPresencePAPresence()
    // rejects the present state.
    if (!ownPresence || ownPresence->getAlertMeFirst()
        || !Zelq::Presence::PresenceData::isPresencePAPresence(ownPresence->internalPresence()))
        return;
    ownPresence->setNumberOfRingsForAlerting(numberOfRings);
    KWO_LOG(2) << QStringLiteral("Number of rings set is %1 for %2")
                      .arg(numberOfRings)
                      .arg(Zelq::Presence::PresenceState::enumToString(ownPresence->internalPresence()));
}

// Names all entries, and can be called at any time because each one is tested first. The texts are
// translated at the moment of the call, so a further call picks up a changed language. It depends
// on the layout of the submenus: toggle first, "Configure" last.
void CallSettingsToolbarHelper::updateMenuTexts()
{
    // Goes by position and does not check what the last entry is; an empty submenu is left alone.
    const auto lastConfigure = [this](Menu::MenuModel* menu) {
        if (menu && menu->getCount() > 0)
            menu->getItemAt(menu->getCount() - 1)->setText(tr("Configure"));
    };
    if (m_DoNotDisturbItem)
        m_DoNotDisturbItem->setText(tr("Do Not Disturb"));
    if (m_VarnholtAnywhereItem) {
        m_VarnholtAnywhereItem->setText(tr("Varnholt Anywhere"));
        if (Menu::MenuModel* menu = m_VarnholtAnywhereItem->getMenuModel()) {
            for (Menu::MenuItem* entry : menu->getItems()) {
                auto* location = qobject_cast<Zelq::Controllers::VHALocation*>(entry->getData().value<QObject*>());
                // The separator and "Configure" carry no location and are passed over.
                if (!location)
                    continue;
                const QString number = location->getPhoneNumber();
                const QString description = location->getDescription();
                // Number "100" with description "Home" gives "Home (100)", and without a
                // description "100". Without a number the text is empty, even if there is a
                // description.
                entry->setText(number.isEmpty() ? QString()
                               : description.isEmpty() ? number
                                                       : QStringLiteral("%1 (%2)").arg(description, number));
            }
            lastConfigure(menu);
        }
    }
    if (m_RemoteOfficeItem) {
        m_RemoteOfficeItem->setText(tr("Remote Office"));
        Menu::MenuModel* menu = m_RemoteOfficeItem->getMenuModel();
        // Position 0 may be read only after this test; before the service is known the submenu
        // does not exist or has no entries.
        if (menu && !menu->isEmpty(false)) {
            menu->getItemAt(0)->setText(isRemoteOfficeActive() ? tr("Disable") : tr("Enable"));
            lastConfigure(menu);
        }
    }
    if (m_SimultaneousRingItem) {
        m_SimultaneousRingItem->setText(tr("Simultaneous Ring"));
        Menu::MenuModel* menu = m_SimultaneousRingItem->getMenuModel();
        if (menu && !menu->isEmpty(false)) {
            Zelq::Controllers::SimultaneousRingController* controller =
                m_SessionManager ? m_SessionManager->simultaneousRingController() : nullptr;
            // Only the toggle is renamed here, as the number entries got their text when they were
            // created.
            if (controller)
                menu->getItemAt(0)->setText(controller->getActive() ? tr("Disable") : tr("Enable"));
            lastConfigure(menu);
        }
    }
    if (m_CallForwardingItem) {
        m_CallForwardingItem->setText(tr("Call Forwarding"));
        if (Menu::MenuModel* menu = m_CallForwardingItem->getMenuModel()) {
            // A copy of the list, so the loop and the comparison with the last entry work on a
            // fixed set.
            const QList<Menu::MenuItem*> entries = menu->getItems();
            for (Menu::MenuItem* entry : entries) {
                switch (entry->property(kForwardingTypeProperty).toInt()) {
                case CallSettingsObject::ForwardAlways: entry->setText(tr("Call Forward Always")); break;
                case CallSettingsObject::ForwardBusy: entry->setText(tr("Call Forward Busy")); break;
                case CallSettingsObject::ForwardNotReachable: entry->setText(tr("Call Forward Not Reachable")); break;
                case CallSettingsObject::ForwardNoAnswer: entry->setText(tr("Call Forward No Answer")); break;
                default:
                    // Reached by entries without a known type. The separator and the last entry,
                    // "Configure", are kept and others are removed; deleteLater() postpones that
                    // until control is back in the event loop, so the pointers stay valid for the
                    // rest of this method.
                    if (!entry->isSeparator() && entry != entries.last())
                        entry->deleteLater();
                }
            }
            lastConfigure(menu);
        }
    }
    if (m_HideNumberItem)
        m_HideNumberItem->setText(tr("Block My Caller ID"));
    if (m_IncomingCallsItem)
        m_IncomingCallsItem->setText(tr("Incoming Calls"));
    if (m_OutgoingCallsItem)
        m_OutgoingCallsItem->setText(tr("Outgoing Calls"));
}

} // namespace Utils
