// The items of a participant's sub-menu: muting, private chat and moderation. The store's
// parent is the participant; the actions themselves are the conversation's participant
// actions, which read the participant and room from the item that sent the trigger.
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/property_notifier_11.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QPointer>

namespace Utils {

using Zelq::Configuration::configFlag;

namespace {

using ParticipantNotifier = Zelq::Utils::PropertyNotifier;
using Participant = Zelq::Data::CommsSessionParticipant;

} // namespace

// Serves both the mute item and its counterpart. An unsupported conversation hides the item at
// once; otherwise visibility follows the participant being in the call, the user owning the
// session, and the muted state.
void MenuActionStore::connectParticipantMuteItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    // The loop runs once and exists so that a failed guard or an early break skips the remaining
    // wiring.
    do {
        GUARD_BREAK(m_Session);
        const Zelq::Configuration::Config* config = m_ActionsProvider ? m_ActionsProvider->getConfig() : nullptr;
        // A my-room session qualifies by itself. Any other session needs three things together: a
        // variant other than UCaaS, the participant management flag, and a Yrv session.
        const bool supported = m_Session->isMyRoomSession()
            || (!Zelq::Setting::Settings::isUCaaSVariant()
                && configFlag(config, Zelq::Configuration::KTessaroParticipantManagement) && m_Session->isYrvSession());
        if (!supported) {
            menuItem->getAggregator()->setVisibleBySender(false, this);
            break;
        }
        GUARD_BREAK(m_ParticipantMenuActions);
        Participant* participant = getParticipant();
        GUARD_BREAK(participant);
        Actions::ParticipantMenuActions::setParticipantIds(menuItem, {participant});

        MenuItemFeeds::feedVisible(menuItem, new ParticipantNotifier(participant, "inCall", QMetaType::Bool, menuItem));
        MenuItemFeeds::feedVisible(
            menuItem, new ParticipantNotifier(m_Session.data(), "isSessionOwner", QMetaType::Bool, menuItem));
        auto* muted = new ParticipantNotifier(participant, "muted", QMetaType::Bool, menuItem);
        // The same property feeds the two items in opposite directions, so they trade places. With
        // muted true, the EMuteParticipant item is hidden and the other one is shown; with muted
        // false it is the reverse.
        if (id == MenuBar::ActionId::EMuteParticipant)
            MenuItemFeeds::feedHidden(menuItem, muted);
        else
            MenuItemFeeds::feedVisible(menuItem, muted);

        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_ParticipantMenuActions.data(),
                        &Actions::ParticipantMenuActions::onParticipantMuteToggled);
    } while (false);
}

// The item is offered only while the conversation is a group, and follows that property if it
// changes later.
void MenuActionStore::connectPrivateChatItem(Menu::MenuItem* menuItem)
{
    do {
        GUARD_BREAK(m_Session);
        MenuItemFeeds::feedVisible(menuItem, new ParticipantNotifier(m_Session.data(), "isGroup", QMetaType::Bool, menuItem));
        // Opens a one-to-one chat with the participant.
        Participant* participant = getParticipant();
        GUARD_BREAK(m_ParticipantMenuActions);
        GUARD_BREAK(participant);
        // The ids have to be on the item before it can be triggered, because the slot is given no
        // participant as an argument.
        Actions::ParticipantMenuActions::setParticipantIds(menuItem, {participant});
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_ParticipantMenuActions.data(),
                        &Actions::ParticipantMenuActions::privateGroupChatTriggered);
    } while (false);
}

// Handles dismiss, promote and demote; an id that is neither of the first two is treated as
// demote. The checks run from fixed to changing: first conditions that hide the item for good,
// then the call participant case with its own wiring, then rooms, where visibility follows the
// affiliations on both sides.
void MenuActionStore::connectModeratorItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem)
{
    using Id = MenuBar::ActionId;
    do {
        GUARD_BREAK(m_Session);
        const bool myRoom = m_Session->isMyRoomSession();
        // In a my-room session only dismissing remains; promote and demote are hidden before any
        // participant is looked up.
        if (id != Id::EDismissParticipant && myRoom) {
            menuItem->getAggregator()->setVisibleBySender(false, this);
            break;
        }
        GUARD_BREAK(m_ParticipantMenuActions);
        Participant* participant = getParticipant();
        GUARD_BREAK(participant);
        Actions::ParticipantMenuActions::setParticipantIds(menuItem, {participant});

        const bool ucaas = Zelq::Setting::Settings::isUCaaSVariant();
        // The configuration flag matters only outside UCaaS and outside a my-room session. Dismiss
        // in a my-room session therefore passes here even with the flag off.
        if (!ucaas && !myRoom
            && !configFlag(m_ActionsProvider ? m_ActionsProvider->getConfig() : nullptr,
                           Zelq::Configuration::KTessaroParticipantManagement)) {
            menuItem->getAggregator()->setVisibleBySender(false, this);
            break;
        }

        if (id == Id::EDismissParticipant && ucaas && !myRoom) {
            // A call participant: only the conversation's owner puts people out of the call,
            // and only those with a leg in it.
            MenuItemFeeds::feedVisible(
                menuItem, new ParticipantNotifier(m_Session.data(), "isSessionOwner", QMetaType::Bool, menuItem));
            MenuItemFeeds::feedVisible(menuItem,
                                       new ParticipantNotifier(participant, "inCall", QMetaType::Bool, menuItem));
            // Visibility and enabling have separate sources: inCall decides whether the item
            // shows, callHalfId whether it can be used.
            MenuItemFeeds::feedEnabled(
                menuItem, new PropertyNotifier11(participant, "callHalfId", QMetaType::QString, menuItem));
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_ParticipantMenuActions.data(),
                            &Actions::ParticipantMenuActions::dismissTriggered);
            // Leaves before the room wiring, so none of the affiliation conditions below apply to
            // a call participant.
            break;
        }

        // A room: the item carries the room's address, kept current with the chat.
        auto* chat = new ParticipantNotifier(m_Session.data(), "chat", QMetaType::QObjectStar, menuItem);
        // Built on the chat notifier rather than on a chat object, so it follows the session to
        // another chat.
        auto* chatId = new ParticipantNotifier(chat, "chatId", QMetaType::QString);
        // "roomJid" is the item's own dynamic property: written directly, as a property setter
        // takes an undeclared name for a failed write.
        const auto writeRoomJid = [menuItem, chatId] { menuItem->setProperty("roomJid", chatId->getAsString()); };
        // The bool overload of changed serves only as a signal that something happened; the lambda
        // reads the text again through getAsString().
        CHECKED_CONNECT(chatId, QOverload<bool>::of(&ParticipantNotifier::changed), menuItem, writeRoomJid);
        // The connection reports later changes only, so the current value is written once by hand.
        writeRoomJid();

        auto* ownAffiliation = new PropertyNotifier11(chat, "ownAffiliation", QMetaType::Int);
        // The getters below are stored in notifiers with different parents, so one may outlive the
        // other. The guarded pointer makes such a getter answer false instead of reading a deleted
        // notifier.
        QPointer<PropertyNotifier11> own(ownAffiliation);
        // Dismissing needs an own affiliation above Admin, while promoting and demoting need
        // exactly Owner. Only getAsBool is replaced here, so getAsInt still gives the raw
        // affiliation to the comparison further down.
        if (id == Id::EDismissParticipant) {
            GUARD_BREAK(m_Session);
            menuItem->setProperty("share", QVariant::fromValue<QObject*>(getShare()));
            ownAffiliation->setGetAsBool([own]() { return own && own->getAsInt() > Participant::Admin; });
        } else {
            ownAffiliation->setGetAsBool([own]() { return own && own->getAsInt() == Participant::Owner; });
        }
        MenuItemFeeds::feedVisible(menuItem, ownAffiliation);

        Zelq::Configuration::Config* appConfig = nullptr;
        if (AppContext* app = AppContext::instance())
            appConfig = app->getConfig();
        else if (m_ActionsProvider)
            // Without an application object the session's configuration is the client's own.
            appConfig = m_ActionsProvider->getConfig();
        // The state condition is added only when a configuration is present and does not switch it
        // off. Without any configuration, the participant's state plays no part.
        if (appConfig && !appConfig->value(Zelq::Configuration::KParticipantMenuIgnoresState).toBool()) {
            auto* state = new PropertyNotifier11(participant, "state", QMetaType::Int, menuItem);
            QPointer<PropertyNotifier11> stateGuard(state);
            // Only the lowest bit counts: a state of 5 passes, as 5 & 1 is 1, and a state of 4
            // does not.
            state->setGetAsBool([stateGuard]() { return stateGuard && (stateGuard->getAsInt() & 1); });
            MenuItemFeeds::feedVisible(menuItem, state);
        }

        auto* affiliation = new PropertyNotifier11(participant, "chatAffiliation", QMetaType::Int, menuItem);
        QPointer<PropertyNotifier11> theirs(affiliation);
        // The lower bound is exclusive and the upper one inclusive, so a participant with
        // NoAffiliation fails and an Owner passes.
        const auto valid = [](int value) { return value > Participant::NoAffiliation && value <= Participant::Owner; };
        if (id == Id::EDismissParticipant) {
            affiliation->setGetAsBool([theirs, own, valid]() {
                if (!theirs || !own)
                    return false;
                const int value = theirs->getAsInt();
                // The last comparison is strict: a participant with the same affiliation as the
                // user cannot be dismissed, which also covers the user's own entry.
                return valid(value) && !Participant::isPendingOrGuestPending(value) && value < own->getAsInt();
            });
            // The result depends on the user's affiliation too, so a change there has to trigger a
            // new evaluation even when the participant's value stays the same.
            affiliation->connectNotifier(ownAffiliation);
        } else if (id == Id::EPromoteToModerator) {
            affiliation->setGetAsBool([theirs, valid]() {
                if (!theirs)
                    return false;
                const int value = theirs->getAsInt();
                // A participant who is already Moderator or higher has nothing to gain from
                // promotion, so the item stays hidden.
                return valid(value) && !Participant::isPendingOrGuestPending(value) && value < Participant::Moderator;
            });
        } else {
            // Demotion applies to exactly Moderator; higher affiliations are left out.
            affiliation->setGetAsBool([theirs]() { return theirs && theirs->getAsInt() == Participant::Moderator; });
        }
        MenuItemFeeds::feedVisible(menuItem, affiliation);

        using Slot = void (Actions::ParticipantMenuActions::*)();
        const Slot slot = id == Id::EDismissParticipant   ? &Actions::ParticipantMenuActions::dismissTriggered
                          : id == Id::EPromoteToModerator ? &Actions::ParticipantMenuActions::promoteTriggered
                                                          : &Actions::ParticipantMenuActions::demoteTriggered;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, m_ParticipantMenuActions.data(), slot);
    } while (false);
}

} // namespace Utils
