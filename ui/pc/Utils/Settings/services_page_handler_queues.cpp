/*
 * Shows a call-center agent's own state and one availability row per queue, and publishes changes
 * to either. Fetching runs in steps: the service must be assigned, then the queue list arrives,
 * then the queue names, and once all names are in, the rows are built. An edit uploads the agent
 * state together with all queues, and the publish result ends the wait. m_AgentStates and
 * m_CurrentAgentStateIndex belong together, as the index is a position in that list.
 */
#include "Utils/Settings/services_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/CallCenterAgentQueue.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Zelq::Services::CallCenterAgentHandler;
using Zelq::Services::CallCenterAgentQueue;

void ServicesPageHandler::populateQueuesSettings(SettingsSection* section, QObject* parent)
{
    // The handler comes from the session manager and is not created here. Without one the section
    // gets no column at all.
    m_CallCenterAgentHandler = m_SessionManager ? m_SessionManager->callCenterAgentHandler() : nullptr;
    if (!m_CallCenterAgentHandler)
        return;
    m_QueuesColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::ShowQueuesWindow, parent);
    // The starting value is set before enabledChanged is connected, so it does not cause a fetch.
    if (m_NetworkEnabler) {
        m_QueuesColumn->setEnabled(m_NetworkEnabler->isSessionEnabled());
        m_NetworkEnabler->connect(m_QueuesColumn.data());
    }
    CHECKED_CONNECT(m_QueuesColumn.data(), &SettingsItem::enabledChanged, this,
                    &ServicesPageHandler::sendCallCenterAgentDetailsRequest);
    section->addItem(m_QueuesColumn);
    // Stays set until addCallCenterAgentItems has built the rows.
    m_QueuesColumn->setWaiting(true);

    CallCenterAgentHandler* handler = m_CallCenterAgentHandler;
    CHECKED_CONNECT(handler, &CallCenterAgentHandler::callCenterQueuesParsed, this,
                    &ServicesPageHandler::callCenterQueuesReceived);
    CHECKED_CONNECT(handler, &CallCenterAgentHandler::callCenterAgentQueueNameReceived, this,
                    &ServicesPageHandler::callCenterQueueNameReceived);
    CHECKED_CONNECT(handler, &CallCenterAgentHandler::allQueueNamesReceived, this,
                    &ServicesPageHandler::addCallCenterAgentItems);
    CHECKED_CONNECT(handler, &CallCenterAgentHandler::callCenterAgentDataPublished, this,
                    &ServicesPageHandler::callCenterAgentDataPublished);
    // All answer signals are connected by now, so a fetch started here cannot finish unheard. If
    // the service is not assigned yet, the signal makes the same call later.
    if (handler->isServiceAssigned())
        callCenterServiceAssigned(true);
    else
        CHECKED_CONNECT(handler, &CallCenterAgentHandler::callCenterServiceAssigned, this,
                        &ServicesPageHandler::callCenterServiceAssigned);
}

void ServicesPageHandler::callCenterServiceAssigned(bool assigned)
{
    if (assigned && m_CallCenterAgentHandler) {
        m_CallCenterAgentHandler->fetchCallCenterAgentDetails();
        return;
    }
    // Reached when the service is not assigned, and also when the handler has gone. deleteLater
    // postpones the deletion to the event loop, so a signal still being delivered does not lose
    // its objects.
    if (m_QueuesColumn)
        m_QueuesColumn->deleteLater();
}

// Fetches again when the column becomes enabled. Disabling it calls this as well and ends at the
// isEnabled check.
void ServicesPageHandler::sendCallCenterAgentDetailsRequest()
{
    if (!isActive() || !m_QueuesColumn || !m_QueuesColumn->isEnabled() || !m_CallCenterAgentHandler)
        return;
    m_QueuesColumn->setWaiting(true);
    m_CallCenterAgentHandler->fetchCallCenterAgentDetails();
}

void ServicesPageHandler::callCenterQueuesReceived(const QList<CallCenterAgentQueue*>& queues)
{
    // The page owns the queues it receives: the previous ones are deleted here. Rows still on
    // screen hold QPointers, which turn null at this moment, so their texts must cope with a
    // missing queue until the rows are rebuilt.
    qDeleteAll(m_Queues);
    m_Queues = queues;
}

// Names arrive one at a time and are matched by service user id. A name for an unknown queue is
// ignored.
void ServicesPageHandler::callCenterQueueNameReceived(const QString& queueServiceId, const QString& queueName)
{
    for (CallCenterAgentQueue* queue : qAsConst(m_Queues)) {
        if (queue->getServiceUserId() == queueServiceId) {
            queue->setQueueName(queueName);
            return;
        }
    }
}

// Rebuilds the list in dropdown order. Each entry has an untranslated state, used for matching and
// uploading, and a translated text and description for display.
void ServicesPageHandler::updateAgentStates()
{
    GUARD_RETURN(m_CallCenterAgentHandler);
    m_AgentStates.clear();
    m_AgentStates << AgentState{CallCenterAgentHandler::sACDStateSignIn, tr("Sign-In"),
                                tr("You have signed in, but are not yet ready to receive calls.")}
                  << AgentState{CallCenterAgentHandler::sACDStateAvailable, tr("Available"),
                                tr("You are ready to receive calls.")};
    // The plain entry is offered only when no reason code is required; otherwise the agent has to
    // pick one of the coded entries below.
    if (!m_CallCenterAgentHandler->getAgentUnavailableCodesRequired())
        m_AgentStates << AgentState{CallCenterAgentHandler::sACDStateUnavailable, tr("Unavailable"),
                                    tr("You are not available to receive calls.")};
    m_AgentStates << AgentState{CallCenterAgentHandler::sACDStateWrapUp, tr("Wrap-Up"),
                                tr("You are wrapping up and not available to receive calls.")}
                  << AgentState{CallCenterAgentHandler::sACDStateSignOut, tr("Sign-Out"),
                                tr("You are signed out and will not receive calls.")};
    const QMap<QString, QString> codes = m_CallCenterAgentHandler->getACDUnavailableCodes();
    // A code named "Lunch" becomes the unavailable state followed by ": Lunch".
    // uploadCallCenterDetails splits at that separator, so both places must keep the same form.
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        m_AgentStates << AgentState{QStringLiteral("%1: %2").arg(CallCenterAgentHandler::sACDStateUnavailable, it.value()),
                                    tr("%1: %2").arg(tr("Unavailable"), it.value()),
                                    tr("%1: %2").arg(tr("You are not available to receive calls"), it.value())};
}

// Runs after every completed fetch, so it starts from an empty column; otherwise each fetch would
// add the rows again.
void ServicesPageHandler::addCallCenterAgentItems()
{
    GUARD_RETURN(m_QueuesColumn && m_CallCenterAgentHandler);
    m_QueuesColumn->removeAllChildItems();
    m_QueuesColumn->setErrorTextId(SettingsItemTextId::NoError);
    SettingsItem* column = m_QueuesColumn;
    // Basic agents get no state dropdown and no refreshed state list. With an empty list,
    // uploadCallCenterDetails sends an empty state and reason along with the queues.
    if (!m_CallCenterAgentHandler->getIsOnlyBasicAgent()) {
        updateAgentStates();
        QString current = m_CallCenterAgentHandler->getCurrentACDStatus();
        const QString code = m_CallCenterAgentHandler->getCurrentACDUnavailableCode();
        // Puts the current status into the form used by the list entries. Status "Unavailable"
        // with a code named "Lunch" gives "Unavailable: Lunch", which the loop below can compare
        // directly.
        if (!code.isEmpty())
            current = QStringLiteral("%1: %2").arg(current, m_CallCenterAgentHandler->getACDUnavailableCodes().value(code));
        for (int i = 0; i < m_AgentStates.size(); ++i) {
            if (m_AgentStates.at(i).state == current) {
                m_CurrentAgentStateIndex = i;
                break;
            }
        }
        auto* statesDropdown = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::QueuesStates, column);
        CHECKED_CONNECT(statesDropdown, &SettingsItem::valueChanged, this, &ServicesPageHandler::queuesStateChanged);
        column->addChildItem(statesDropdown);
        auto* statusLabel = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::QueuesStatusText, column);
        // Passes the page's signal on to the label, so a new state changes the description without
        // rebuilding the column.
        CHECKED_CONNECT(this, &ServicesPageHandler::queuesStatusChanged, statusLabel, &SettingsItem::descriptionChanged);
        column->addChildItem(statusLabel);
    }
    if (!m_Queues.isEmpty()) {
        auto* queueColumn = new SettingsItem(SettingsItemType::Column, this, SettingsItemTextId::None, column);
        for (CallCenterAgentQueue* queue : qAsConst(m_Queues)) {
            // Label and dropdown carry the same queue. A QPointer is used because
            // callCenterQueuesReceived may delete the queue while the row still exists.
            const QVariant carried = QVariant::fromValue(QPointer<CallCenterAgentQueue>(queue));
            auto* row = new SettingsItem(SettingsItemType::SideBySideItems, this, SettingsItemTextId::None, queueColumn);
            queueColumn->addChildItem(row);
            auto* name = new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::QueuesLineName, row);
            name->setWidthRatio(0.7);
            name->setProperty("queue", carried);
            row->addChildItem(name);
            auto* combo = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::QueuesLineAvailability, row);
            combo->setWidthRatio(0.3);
            // An agent who may not log off from this queue sees the value but cannot change it.
            combo->setEnabled(queue->getIsLogOffAllowed());
            combo->setProperty("queue", carried);
            // The upload reads m_Queues and not the dropdown, so setText must have updated the
            // queue before this signal fires.
            CHECKED_CONNECT(combo, &SettingsItem::valueChanged, this, &ServicesPageHandler::uploadCallCenterDetails);
            row->addChildItem(combo);
        }
        column->addChildItem(queueColumn);
    } else {
        column->addChildItem(new SettingsItem(SettingsItemType::Label, this, SettingsItemTextId::NoQueuesAssigned, column));
    }
    m_QueuesColumn->setWaiting(false);
}

// Expects m_CurrentAgentStateIndex to hold the new choice already, since both the description and
// the upload are derived from it.
void ServicesPageHandler::queuesStateChanged()
{
    emit queuesStatusChanged(currentAgentStateDescription());
    uploadCallCenterDetails();
}

// Sends the whole picture, even if a single queue changed. The column waits until
// callCenterAgentDataPublished.
void ServicesPageHandler::uploadCallCenterDetails()
{
    GUARD_RETURN(m_CallCenterAgentHandler && m_QueuesColumn);
    m_QueuesColumn->setWaiting(true);
    QString state;
    QString reason;
    if (m_CurrentAgentStateIndex >= 0 && m_CurrentAgentStateIndex < m_AgentStates.size()) {
        state = m_AgentStates.at(m_CurrentAgentStateIndex).state;
        // Finds the first separator. In "Unavailable: Lunch" it is at 11, so the name starts at
        // 13. A name that itself contains ": " stays whole.
        const int separator = state.indexOf(QLatin1String(": "));
        if (!state.isEmpty() && separator >= 0) {
            const QString codeName = state.mid(separator + 2);
            const QMap<QString, QString> codes = m_CallCenterAgentHandler->getACDUnavailableCodes();
            // The map runs from code to name, so the name is searched by value. If two codes share
            // a name, the first in key order wins; with no match the reason stays empty.
            for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
                if (it.value() == codeName) {
                    reason = it.key();
                    break;
                }
            }
            state = state.left(separator);
        } else if (state == QLatin1String("Unavailable")) {
            // The plain state carries no code, so the handler's default reason is sent.
            reason = m_CallCenterAgentHandler->getDefaultUnavailableReason();
        }
    }
    m_CallCenterAgentHandler->putCallCenterAgentDetails(state, reason, m_Queues);
}

void ServicesPageHandler::callCenterAgentDataPublished(bool success)
{
    GUARD_RETURN(m_QueuesColumn);
    m_QueuesColumn->setWaiting(false);
    // Success also clears the message of an earlier failed attempt. getErrorText turns the id into
    // the text shown.
    m_QueuesColumn->setErrorTextId(success ? SettingsItemTextId::NoError : SettingsItemTextId::QueuesPublishFailed);
}

} // namespace Settings
} // namespace Utils
