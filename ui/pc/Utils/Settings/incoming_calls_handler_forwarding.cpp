/*
 * Builds the call forwarding drop-down, with one row for each of four forwarding kinds that has a
 * service object, and works out whether forwarding as a whole counts as active. Changes of a
 * service's active state or error lead to a new look at all rows, which sets the state of the
 * drop-down. Switching on or clicking a row's reset link fetches service content again. A
 * drop-down without rows is deleted and not shown.
 */
#include "Utils/Settings/incoming_calls_handler.h"

#include "Utils/Settings/call_forwarding_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Services/CallSettingsHandler.h>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

using Zelq::Services::CallSettingsObject;

void IncomingCallsHandler::populateCallForwardingSettings(SettingsSection* section, QObject* parent)
{
    using namespace Zelq::Configuration;
    // One of the three flags is enough to go on. Which rows appear is then decided by the service
    // objects.
    if (!configFlag(m_Session, KCallService3) && !configFlag(m_Session, KCallService6)
        && !configFlag(m_Session, KCallService5))
        return;
    m_CallForwardingDropDown =
        new SettingsItem(SettingsItemType::DropDownWithColumn, this, SettingsItemTextId::CallForwarding, parent);
    CHECKED_CONNECT(m_CallForwardingDropDown.data(), &SettingsItem::onChanged, this,
                    &IncomingCallsHandler::callForwardingSwitchChanged);
    addCallForwardingSettings(CallSettingsObject::ForwardAlways, SettingsItemTextId::CallForwardingAlways,
                              SettingsItemTextId::CallForwardingAlwaysError);
    addCallForwardingSettings(CallSettingsObject::ForwardBusy, SettingsItemTextId::CallForwardingWhenBusy,
                              SettingsItemTextId::CallForwardingWhenBusyError);
    addCallForwardingSettings(CallSettingsObject::ForwardNoAnswer, SettingsItemTextId::CallForwardingWhenUnanswered,
                              SettingsItemTextId::CallForwardingWhenUnansweredError);
    addCallForwardingSettings(CallSettingsObject::ForwardNotReachable,
                              SettingsItemTextId::CallForwardingWhenUnreachable,
                              SettingsItemTextId::CallForwardingWhenUnreachableError);
    // Called by hand, as childItemsChanged is not connected yet. Without rows it schedules the
    // deletion, but the object lives until the event loop runs, so the count below can still be
    // read.
    callForwardingSwitchChildItemsChanged();
    if (m_CallForwardingDropDown->getChildItemsCount() == 0) {
        // No kind assigned: the drop-down is on its way out and never shown.
        m_CallForwardingDropDown = nullptr;
        return;
    }
    // Connected after the rows are in, so it only has to watch for rows that go away later.
    CHECKED_CONNECT(m_CallForwardingDropDown.data(), &SettingsItem::childItemsChanged, this,
                    &IncomingCallsHandler::callForwardingSwitchChildItemsChanged);
    bindToSession(m_CallForwardingDropDown);
    section->addItem(m_CallForwardingDropDown);
}

void IncomingCallsHandler::addCallForwardingSettings(Type type, SettingsItemTextId::Value textId,
                                                     SettingsItemTextId::Value errorTextId)
{
    CallSettingsObject* object = m_CallSettingsHandler ? m_CallSettingsHandler->getCallSettingsObject(type) : nullptr;
    if (!object)
        return;
    // Queued because the slot reads the rows, not the object: it runs after the direct receivers
    // of this signal have brought the row up to date.
    CHECKED_CONNECT(object, &CallSettingsObject::activeChanged, this,
                    &IncomingCallsHandler::callForwardingActiveChanged, Qt::QueuedConnection);
    auto* row = new CallForwardingItem(object, this, textId, m_CallForwardingDropDown);
    row->setUseErrorResetLink(true);
    CHECKED_CONNECT(row, &SettingsItem::errorResetLinkClicked, this,
                    &IncomingCallsHandler::callForwardingErrorResetClicked);
    connectCallSettingsSignals(row, object, textId, errorTextId);
    SettingsItem* dropDown = m_CallForwardingDropDown;
    // Connected after connectCallSettingsSignals(), since Qt calls direct slots in connection
    // order and the result depends on the row's error text.
    CHECKED_CONNECT(object, &CallSettingsObject::errorChanged, dropDown,
                    [this, dropDown] { dropDown->setActive(getCallForwardingServiceActive()); });
    m_CallForwardingDropDown->addChildItem(row);
}

// One usable row is enough. An active row without a number does not count, nor does one with a
// number that shows an error; if those are the only two, the result is false.
bool IncomingCallsHandler::getCallForwardingServiceActive() const
{
    if (!m_CallForwardingDropDown)
        return false;
    const QList<SettingsItem*> rows = m_CallForwardingDropDown->getChildItems();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const auto* row = qobject_cast<const CallForwardingItem*>(*it);
        if (row && row->isActive() && !row->getForwardToPhoneNumber().isEmpty()
            && row->getErrorTextId() == SettingsItemTextId::NoError)
            return true;
    }
    return false;
}

void IncomingCallsHandler::callForwardingActiveChanged()
{
    if (m_CallForwardingDropDown)
        m_CallForwardingDropDown->setActive(getCallForwardingServiceActive());
}

// The content is fetched at the moment the rows open, so that they show what the server holds now.
void IncomingCallsHandler::callForwardingSwitchChanged(bool on)
{
    if (!on || !m_CallForwardingDropDown)
        return;
    for (Type type : {CallSettingsObject::ForwardAlways, CallSettingsObject::ForwardBusy,
                      CallSettingsObject::ForwardNoAnswer, CallSettingsObject::ForwardNotReachable})
        if (m_CallSettingsHandler)
            m_CallSettingsHandler->fetchServiceContent(type);
}

void IncomingCallsHandler::callForwardingErrorResetClicked()
{
    const auto* row = qobject_cast<const CallForwardingItem*>(sender());
    if (!row || !row->getObject() || !m_CallSettingsHandler)
        return;
    // Only the kind whose link was clicked is fetched, not all four.
    m_CallSettingsHandler->fetchServiceContent(row->getObject()->getType());
}

void IncomingCallsHandler::callForwardingSwitchChildItemsChanged()
{
    // deleteLater and not delete, because this can run inside a signal of the drop-down itself.
    if (m_CallForwardingDropDown && m_CallForwardingDropDown->getChildItemsCount() == 0)
        m_CallForwardingDropDown->deleteLater();
}

} // namespace Settings
} // namespace Utils
