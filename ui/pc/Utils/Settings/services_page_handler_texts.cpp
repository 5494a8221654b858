/*
 * Supplies the words and values for the page's items, which are told apart by text id. Captions
 * come from getDescriptionText, current values from getText, dropdown choices from getValues and
 * error messages from getErrorText, while setText takes the user's edits back. Values are read
 * from the page's members at the time of the call, so those members must be up to date before an
 * item is told to refresh. Dropdown edits come back as translated text, so getValues, getText and
 * setText have to use the same strings.
 */
#include "Utils/Settings/services_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/string_helper.h"

#include <Zelq/Services/CallCenterAgentQueue.h>

namespace Utils {
namespace Settings {

// Returns an empty string on purpose for items that show a value and no caption, such as the
// dropdowns; listing them keeps them away from the assertion at the end.
QString ServicesPageHandler::getDescriptionText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::None: return QString();
    // The name is inserted after translation, so translators see just the placeholder.
    case Id::EnableVesto: return tr("Enable %1").arg(StringHelper::getVestoName(true));
    case Id::LinkVestoDesc: return tr("Go to %1 Settings to Enable Apps").arg(StringHelper::getVestoName(true));
    case Id::LinkVesto: return tr("%1 Settings").arg(StringHelper::getVestoName(true));
    case Id::ShowTeamTelephonyWindow: return tr("Show window");
    case Id::BringToFront: return tr("Bring to front");
    case Id::BringToFrontAlways: return tr("always");
    case Id::BringToFrontWhenLineRings: return tr("when line rings");
    case Id::MoveFocusToWindow: return tr("... and move focus to window");
    case Id::AlwaysAskBeforeClosingWindow: return tr("Always ask before closing window");
    case Id::ChooseSoundLabel: return tr("Ring signal for team member line");
    case Id::ChooseSound: return QString();
    // A right-pointing triangle as play symbol, left untranslated because it is not a word.
    case Id::ChooseSoundPlayButton: return QStringLiteral("\u25BA");
    case Id::PresenceRulesHelpText:
        return tr("You can choose actions to trigger when your availability changes. These automatic changes "
                  "will only happen if you have not set these actions manually elsewhere.");
    case Id::PresenceRuleAvailable: return tr("Available");
    case Id::PresenceRuleAway: return tr("Away");
    case Id::PresenceRuleBusy: return tr("Busy");
    case Id::PresenceRuleOffline: return tr("Offline");
    // The four states have separate ids so that their items can be told apart, though the wording
    // is the same.
    case Id::PresenceRuleAvailableNoRules:
    case Id::PresenceRuleAwayNoRules:
    case Id::PresenceRuleBusyNoRules:
    case Id::PresenceRuleOfflineNoRules: return tr("No rules");
    case Id::PresenceRuleAvailableForwardTo:
    case Id::PresenceRuleAwayForwardTo:
    case Id::PresenceRuleBusyForwardTo:
    case Id::PresenceRuleOfflineForwardTo: return tr("Forward to");
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    case Id::PresenceRuleOfflineForwardToSetNumber: return tr("Set number");
    case Id::PresenceRuleAvailableSilentAlertMode:
    case Id::PresenceRuleAwaySilentAlertMode:
    case Id::PresenceRuleBusySilentAlertMode:
    case Id::PresenceRuleOfflineSilentAlertMode: return tr("Silent alert mode");
    case Id::ShowQueuesWindow: return tr("Show Window");
    case Id::NoQueuesAssigned: return tr("No queues assigned");
    case Id::QueuesStates: return QString();
    // Depends on the chosen agent state. queuesStateChanged sends the new description when that
    // state changes.
    case Id::QueuesStatusText: return currentAgentStateDescription();
    case Id::QueuesLineName: {
        const Zelq::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        // Possible when the queue list was replaced while this row was still on screen.
        if (!queue)
            return QString();
        // Until the name has arrived, the service user id takes its place. Id "q7" without a name
        // and with number "555" shows "q7" above "555".
        const QString name = queue->getQueueName().isEmpty() ? queue->getServiceUserId() : queue->getQueueName();
        return name + QLatin1Char('\n') + queue->getPhoneNumber();
    }
    case Id::QueuesLineAvailability: return QString();
    case Id::MeetingMethodMyRoom: return tr("My Room");
    case Id::MeetingMethodPluvo: return tr("Pluvo Personal Room");
    case Id::MeetingMethodPluvoUrlInput: return tr("Pluvo Personal Room URL");
    default: break;
    }
    // Reached by ids without a case above, so a new text id needs an entry here.
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QString ServicesPageHandler::getText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::ChooseSound: return m_RingSignal;
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    // The number typed for this state, or an empty string if there is none yet.
    case Id::PresenceRuleOfflineForwardToSetNumber: return m_ForwardNumbers.value(item->getTextId());
    case Id::QueuesStates:
        // The index can be out of range, for instance while the state list is still empty.
        if (m_CurrentAgentStateIndex < 0 || m_CurrentAgentStateIndex >= m_AgentStates.size())
            return QString();
        return m_AgentStates.at(m_CurrentAgentStateIndex).text;
    case Id::QueuesLineAvailability: {
        const Zelq::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        if (!queue)
            return QString();
        // These two words must equal those in getValues and the comparison in setText, or a choice
        // could not be matched.
        return queue->getAvailable() ? tr("In") : tr("Out");
    }
    case Id::MeetingMethodPluvoUrlInput: return pluvoPersonalRoomUrl();
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QString();
}

QStringList ServicesPageHandler::getValues(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::ChooseSound: return Helpers::RingSignalHelper::getDescriptions(m_RingSignalEntries);
    case Id::QueuesStates: {
        QStringList texts;
        // Same order as m_AgentStates, so a position in the dropdown equals an index in that list.
        for (const AgentState& state : m_AgentStates)
            texts << state.text;
        return texts;
    }
    case Id::QueuesLineAvailability:
        // Without a queue there is nothing to choose, so the list is empty.
        return queueOfItem(item) ? QStringList{tr("In"), tr("Out")} : QStringList();
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getTextId());
    return QStringList();
}

// Stores an edit in the page's members. Returning false for a value that is already set marks it
// as no change; sending the data on is left to the slots behind the item's signals.
bool ServicesPageHandler::setText(const SettingsItem* item, const QString& text)
{
    using Id = SettingsItemTextId;
    switch (item->getTextId()) {
    case Id::ChooseSound: chooseTeamRingSignal(text); return true;
    case Id::PresenceRuleAvailableForwardToSetNumber:
    case Id::PresenceRuleAwayForwardToSetNumber:
    case Id::PresenceRuleBusyForwardToSetNumber:
    case Id::PresenceRuleOfflineForwardToSetNumber:
        // Just remembers the number. presenceRuleChanged reads it from here and decides whether a
        // rule has to be sent.
        m_ForwardNumbers.insert(item->getTextId(), text);
        return true;
    case Id::QueuesStates:
        for (int i = 0; i < m_AgentStates.size(); ++i) {
            // Compares the translated text, since that is what the dropdown hands back.
            if (m_AgentStates.at(i).text != text)
                continue;
            if (i == m_CurrentAgentStateIndex)
                return false;
            m_CurrentAgentStateIndex = i;
            return true;
        }
        return true;
    case Id::QueuesLineAvailability: {
        Zelq::Services::CallCenterAgentQueue* queue = queueOfItem(item);
        if (!queue)
            return true;
        // Every text other than the translated "In" counts as out.
        const bool available = text == tr("In");
        if (available == queue->getAvailable())
            return false;
        // Changes the queue object itself, which is how uploadCallCenterDetails gets to see the
        // new value.
        queue->setAvailable(available);
        return true;
    }
    case Id::MeetingMethodPluvoUrlInput: handlePluvoUrlChange(text); return true;
    default: break;
    }
    // An edit nobody takes is always worth a line.
    textIdAssertion(false, Q_FUNC_INFO, item->getTextId());
    return false;
}

QString ServicesPageHandler::getErrorText(const SettingsItem* item, bool afterLanguageChange) const
{
    using Id = SettingsItemTextId;
    // Uses the item's error id and not its text id, so one item can show different errors over
    // time.
    switch (item->getErrorTextId()) {
    case Id::QueuesPublishFailed:
        // The second argument of tr is a disambiguation for translators and part of the lookup.
        // Changing it, or the text, loses the existing translation.
        return tr("Error: There was an error saving your changes. Please try again later or contact your "
                  "system administrator",
                  "ERROR");
    case Id::MeetingMethodDisableNote:
        return tr("Note: Your My Room must be closed before making changes to the settings.", "ERROR");
    default: break;
    }
    textIdAssertion(afterLanguageChange, Q_FUNC_INFO, item->getErrorTextId());
    return QString();
}

} // namespace Settings
} // namespace Utils
