/*
 * Lets the user choose which action goes with each availability state: no rule, forwarding to a
 * number or, where configured, a silent alert. Every rule in the handler's model becomes a radio
 * group, and its items are registered by text id so that later answers can find them. A finished
 * transaction copies the rules into the items and ties each item to its rule; a user's edit
 * travels the other way, from item to rule to handler. The column's waiting flag separates the two
 * directions: while it is set, item changes count as received data and are not sent.
 */
#include "Utils/Settings/services_page_handler.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/connect_check.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Models/PresenceRules.h>
#include <Zelq/Services/PresenceRulesData.h>
#include <Zelq/Services/PresenceRulesHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Settings {

using Zelq::Configuration::configFlag;

namespace {

using Id = SettingsItemTextId;

// Either a sip:, sips: or tel: address at the start, or dialled characters with optional plus
// signs. The outer star also lets empty text match. "tel:+123" takes the first branch, "*21#" the
// second.
const QString kPhoneNumberPattern = QStringLiteral(R"((^(sip|sips|tel):([a-zA-Z0-9@.+;=\-]*)|[+]?[\d*#-])*)");

// One availability state's texts.
struct PresenceRuleTexts
{
    // Lookup key, compared with what PresenceRulesData::state() returns.
    int state;
    Id::Value group;
    Id::Value noRules;
    Id::Value forwardTo;
    // Names the number field and is also the key under which m_ForwardNumbers keeps the typed
    // number.
    Id::Value setNumber;
    Id::Value silentAlert;
};

// Text ids must not repeat between rows: m_PresenceRuleItems uses them as keys, and
// presenceRuleTextsOfId finds the row back from a single id.
const PresenceRuleTexts kPresenceRuleTexts[] = {
    {12, Id::PresenceRuleAvailable, Id::PresenceRuleAvailableNoRules, Id::PresenceRuleAvailableForwardTo,
     Id::PresenceRuleAvailableForwardToSetNumber, Id::PresenceRuleAvailableSilentAlertMode},
    {7, Id::PresenceRuleAway, Id::PresenceRuleAwayNoRules, Id::PresenceRuleAwayForwardTo,
     Id::PresenceRuleAwayForwardToSetNumber, Id::PresenceRuleAwaySilentAlertMode},
    {19, Id::PresenceRuleBusy, Id::PresenceRuleBusyNoRules, Id::PresenceRuleBusyForwardTo,
     Id::PresenceRuleBusyForwardToSetNumber, Id::PresenceRuleBusySilentAlertMode},
    {2, Id::PresenceRuleOffline, Id::PresenceRuleOfflineNoRules, Id::PresenceRuleOfflineForwardTo,
     Id::PresenceRuleOfflineForwardToSetNumber, Id::PresenceRuleOfflineSilentAlertMode},
};

// Returns a pointer into the static table, so it stays valid and nobody frees it. A state without
// a row gives null, which callers have to expect.
const PresenceRuleTexts* presenceRuleTextsOfState(int state)
{
    for (const PresenceRuleTexts& texts : kPresenceRuleTexts)
        if (texts.state == state)
            return &texts;
    return nullptr;
}

// Finds the row from one of its selectable ids. The group id is not searched, because a group is a
// heading and not a choice.
const PresenceRuleTexts* presenceRuleTextsOfId(int textId)
{
    for (const PresenceRuleTexts& texts : kPresenceRuleTexts)
        if (textId == texts.noRules || textId == texts.forwardTo || textId == texts.setNumber
            || textId == texts.silentAlert)
            return &texts;
    return nullptr;
}

// Whether a choice shows the rule's action: 0 and 3 are both "no rules".
bool presenceChoiceOn(const PresenceRuleTexts& texts, int choice, int action)
{
    if (choice == texts.noRules)
        return action == Zelq::Services::PresenceRulesData::NoAction
               || action == Zelq::Services::PresenceRulesData::NotSet;
    if (choice == texts.forwardTo)
        return action == Zelq::Services::PresenceRulesData::Forward;
    if (choice == texts.silentAlert)
        return action == Zelq::Services::PresenceRulesData::SilentAlert;
    // Ids such as setNumber land here, since a number field stands for no action of its own.
    return false;
}

} // namespace

// Lists the radio choices for a state in display order. An unknown state yields an empty list, and
// the callers' loops rely on that: they dereference the table row inside the loop without checking
// it again.
QList<SettingsItemTextId::Value> ServicesPageHandler::presenceRuleStateToSubItemTextIds(int state) const
{
    const PresenceRuleTexts* texts = presenceRuleTextsOfState(state);
    if (!texts) {
        KWO_LOG(4) << "false failed";
        return {};
    }
    QList<SettingsItemTextId::Value> ids{texts->noRules, texts->forwardTo};
    if (configFlag(m_SessionManager, Zelq::Configuration::KAssistantSilentAlert))
        ids << texts->silentAlert;
    return ids;
}

void ServicesPageHandler::populatePresenceRulesSettings(SettingsSection* section, QObject* parent)
{
    m_PresenceRulesHandler = new Zelq::Services::PresenceRulesHandler(m_SessionManager, this);
    CHECKED_CONNECT(m_PresenceRulesHandler.data(), &Zelq::Services::PresenceRulesHandler::transactionStateChanged,
                    this, &ServicesPageHandler::presenceRulesTransactionStateChanged);
    // Queued because the signal is emitted while the handler is still reporting FetchAgain. The
    // new request then starts from the event loop and not inside the handler's own notification.
    CHECKED_CONNECT(this, &ServicesPageHandler::requestPresenceRules, m_PresenceRulesHandler.data(),
                    &Zelq::Services::PresenceRulesHandler::requestPresenceRules, Qt::QueuedConnection);
    m_PresenceRulesHandler->resetModel();
    const QList<Zelq::Services::PresenceRulesData*> rules = m_PresenceRulesHandler->getModel()->list();

    m_PresenceRulesColumn = new SettingsItem(SettingsItemType::Column, this, Id::PresenceRulesHelpText, parent);
    if (m_XmppStateEnabler) {
        m_PresenceRulesColumn->setEnabled(m_XmppStateEnabler->isSessionEnabled());
        m_XmppStateEnabler->connect(m_PresenceRulesColumn.data());
    }
    // Connected after the initial setEnabled above, so setting the starting value does not itself
    // send a request.
    CHECKED_CONNECT(m_PresenceRulesColumn.data(), &SettingsItem::enabledChanged, this,
                    &ServicesPageHandler::sendPresenceRulesRequest);
    section->addItem(m_PresenceRulesColumn);
    m_PresenceRulesColumn->addChildItem(new SettingsItem(SettingsItemType::Label, this, Id::PresenceRulesHelpText, parent));

    for (Zelq::Services::PresenceRulesData* rule : rules) {
        const QList<SettingsItemTextId::Value> choices = presenceRuleStateToSubItemTextIds(rule->state());
        const PresenceRuleTexts* texts = presenceRuleTextsOfState(rule->state());
        if (!texts)
            KWO_LOG(4) << "textIds.contains( rule->state() ) failed";
        // A state without a table row still gets a group, though without a caption or choices.
        auto* group = new SettingsItem(SettingsItemType::RadioButtonGroup, this, texts ? texts->group : Id::None, parent);
        m_PresenceRulesColumn->addChildItem(group);
        for (SettingsItemTextId::Value choice : choices) {
            const bool on = presenceChoiceOn(*texts, choice, rule->action());
            const bool forward = choice == texts->forwardTo;
            auto* item = new SettingsItem(forward ? SettingsItemType::RadioButtonWithPhoneNumberEdit
                                                  : SettingsItemType::RadioButton,
                                          this, choice, group);
            // One item per text id: a second rule with the same state would replace the first
            // one's entry.
            m_PresenceRuleItems.insert(choice, item);
            if (forward) {
                auto* field = new SettingsItem(SettingsItemType::PhoneNumberInputField, this, texts->setNumber, item,
                                               kPhoneNumberPattern);
                field->setEnabled(on);
                // presenceRuleChanged ignores senders that are off. The number field has no on/off
                // meaning for the user, but must be on for its edits to get through.
                field->setOn(true);
                field->setValue(rule->param());
                // Connected after setValue, so filling in the stored number is not taken for an
                // edit.
                CHECKED_CONNECT(field, &SettingsItem::valueChanged, this, &ServicesPageHandler::presenceRuleChanged);
                item->addChildItem(field);
                m_PresenceRuleItems.insert(texts->setNumber, field);
                // Ties the field to its radio button: the number can be edited only while
                // forwarding is selected. This must precede setOn below, so that the first state
                // change reaches the field too.
                CHECKED_CONNECT(item, &SettingsItem::onChanged, field, &SettingsItem::setEnabled);
            }
            item->setOn(on);
            CHECKED_CONNECT(item, &SettingsItem::onChanged, this, &ServicesPageHandler::presenceRuleChanged);
            group->addChildItem(item);
        }
    }
}

// Also runs when the column becomes disabled, as enabledChanged fires both ways; the isEnabled
// check drops that case.
void ServicesPageHandler::sendPresenceRulesRequest()
{
    if (!isActive() || !m_PresenceRulesColumn || !m_PresenceRulesColumn->isEnabled() || !m_PresenceRulesHandler)
        return;
    // Set before the request, so that values arriving with the answer are not sent back as edits.
    m_PresenceRulesColumn->setWaiting(true);
    m_PresenceRulesHandler->requestPresenceRules();
}

// Acts on two transaction states and ignores the rest, which leaves the column waiting until
// Finished arrives.
void ServicesPageHandler::presenceRulesTransactionStateChanged()
{
    if (!m_PresenceRulesColumn || !m_PresenceRulesHandler)
        return;
    switch (m_PresenceRulesHandler->transactionState()) {
    case Zelq::Services::PresenceRulesHandler::FetchAgain: emit requestPresenceRules(); break;
    case Zelq::Services::PresenceRulesHandler::Finished:
        for (Zelq::Services::PresenceRulesData* rule : m_PresenceRulesHandler->getModel()->list()) {
            const PresenceRuleTexts* texts = presenceRuleTextsOfState(rule->state());
            for (SettingsItemTextId::Value choice : presenceRuleStateToSubItemTextIds(rule->state())) {
                if (choice == texts->forwardTo) {
                    if (SettingsItem* field = m_PresenceRuleItems.value(texts->setNumber).data()) {
                        field->setValue(rule->param());
                        // populatePresenceRulesSettings does not fill this map. Until the first
                        // Finished, an edited item therefore has no rule and presenceRuleChanged
                        // drops the edit.
                        m_RuleOfItem.insert(field, rule);
                    }
                }
                if (SettingsItem* item = m_PresenceRuleItems.value(choice).data()) {
                    item->setOn(presenceChoiceOn(*texts, choice, rule->action()));
                    m_RuleOfItem.insert(item, rule);
                }
            }
        }
        // Has to come after the loop: the setOn and setValue calls above can trigger
        // presenceRuleChanged, which discards them only while the column is waiting.
        m_PresenceRulesColumn->setWaiting(false);
        break;
    default: break;
    }
}

// Serves radio buttons and number fields alike and tells them apart through sender(), so it works
// only as a slot; a direct call has no sender and returns early.
void ServicesPageHandler::presenceRuleChanged()
{
    if (m_PresenceRulesColumn && m_PresenceRulesColumn->isWaiting()) {
        KWO_LOG(2) << "Not going to send rules since we are applying received rules";
        return;
    }
    auto* item = qobject_cast<SettingsItem*>(sender());
    GUARD_RETURN(item);
    if (!item->isOn()) {
        KWO_LOG(2) << "item is not on so we don't need to change anything since some other item was set on and we "
                      "handle that";
        return;
    }
    // Reverse lookup by value. An unregistered item gives Id::None, which matches no row and
    // leaves the action at -1.
    const int textId = m_PresenceRuleItems.key(QPointer<SettingsItem>(item), Id::None);
    Zelq::Services::PresenceRulesData* rule = m_RuleOfItem.value(item).data();
    if (!rule)
        return;
    const PresenceRuleTexts* stateTexts = presenceRuleTextsOfState(rule->state());
    GUARD_RETURN(stateTexts);
    const QString number = m_ForwardNumbers.value(stateTexts->setNumber);

    // -1 means nothing to send. It remains when forwarding is chosen before a number exists;
    // typing the number later comes through the field and ends in Forward.
    int action = -1;
    const PresenceRuleTexts* texts = presenceRuleTextsOfId(textId);
    if (!texts) {
        KWO_LOG(4) << "false failed";
    } else if (textId == texts->noRules) {
        action = Zelq::Services::PresenceRulesData::NoAction;
    } else if (textId == texts->silentAlert) {
        action = Zelq::Services::PresenceRulesData::SilentAlert;
    } else if (!number.isEmpty()) {
        action = Zelq::Services::PresenceRulesData::Forward;
    }
    // Sends if either the action or the number differs. With Forward and "123" stored, choosing
    // Forward again with "123" sends nothing, while "456" does.
    if (action >= 0 && (action != rule->action() || rule->param() != number) && m_PresenceRulesHandler) {
        // Blocks further edits until the handler reports Finished.
        m_PresenceRulesColumn->setWaiting(true);
        rule->setAction(action);
        if (rule->hasParam())
            rule->setParam(number);
        m_PresenceRulesHandler->setPresenceRules();
        return;
    }
    KWO_LOG(2) << "no action was set, possibly enabled forward to number but there is no number yet";
}

} // namespace Settings
} // namespace Utils
