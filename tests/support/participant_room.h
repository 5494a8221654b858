/*
 * Creates a simulated conversation, then follows it to the window manager's UI data and from there
 * to its participant menu actions. The pointers conversation, uiData and actions are filled in
 * that order, and a step that fails leaves its own and the later ones null, so check them before
 * use. Participants are then added through the simulation and looked up in the conversation's own
 * list, while the static helpers read the menus.
 */
#pragma once

// A conversation of a bound session with participants of the seed's contacts, the user's
// own affiliation in its room and the conversation's participant menus.

#include "bound_window_manager.h"
#include "sim_part.h"
#include "sim_session.h"

#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/communication_session_ui_data.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>

namespace TestSupport {

// Seed contacts (platform/zelq/tests/seeds/desktop.json).
inline QString hugoJid() { return QStringLiteral("hugo.harrowby@kestrov.invalid"); }
inline QString elsaJid() { return QStringLiteral("elsa.nettlecombe@kestrov.invalid"); }

struct ParticipantRoom
{
    // kind as createConversation takes it; the room has a chat, named unless adHoc.
    ParticipantRoom(BoundWindowManager& bound, const QString& kind, int ownAffiliation,
                    const QString& jid = QStringLiteral("crew@rooms.kestrov.invalid"), bool adHoc = false)
        : bound(bound), jid(jid)
    {
        QVariantMap opts{{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}};
        if (!adHoc)
            opts.insert(QStringLiteral("roomName"), QStringLiteral("Crew"));
        simConversations().createConversation(jid, opts);
        conversation = bound.conversation(jid);
        if (!conversation)
            return;
        simConversations().setOwnAffiliation(jid, ownAffiliation);
        // The wait runs the event loop until the UI data exists. Its result is not used, because a
        // timeout shows as a null uiData below. The member is named through this, as the parameter
        // of the same name is not captured.
        QTest::qWaitFor([this] { return this->bound.manager.getUiData(conversation) != nullptr; });
        uiData = bound.manager.getUiData(conversation);
        // Null as well when the actions object is of another type.
        actions = uiData ? qobject_cast<Utils::Actions::ParticipantMenuActions*>(uiData->getParticipantActions())
                         : nullptr;
    }

    // The participant (by contact JID or name) as it joins with these options.
    Zelq::Data::CommsSessionParticipant* join(const QString& who, const QVariantMap& opts = {})
    {
        // Looked up straight after the call, without waiting; null when the participant is not in
        // the list by then.
        simConversations().participantJoins(jid, who, opts);
        return participant(who);
    }
    // Needs a conversation. A participant without a contact can be found only by name, and the
    // first match is returned.
    Zelq::Data::CommsSessionParticipant* participant(const QString& who) const
    {
        for (Zelq::Data::CommsSessionParticipant* p : conversation->getParticipants()->getParticipants()) {
            const Zelq::Contacts::IContact* contact = p->getContact();
            if ((contact && contact->getJid() == who) || p->getName() == who)
                return p;
        }
        return nullptr;
    }
    QString ownJid() const { return bound.signedIn.session()->contactsManager()->ownContact()->getJid(); }

    // "-" for a separator, "(off)" before a disabled entry, "[x]" before a checked one.
    static QStringList texts(const QMenu* menu)
    {
        // A null menu gives the same empty list as a menu without entries.
        QStringList result;
        if (!menu)
            return result;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                result << QStringLiteral("-");
                continue;
            }
            QString text = action->text();
            if (action->isChecked())
                text.prepend(QStringLiteral("[x]"));
            // Prepended last, so it stands in front of the checked mark: a checked, disabled
            // "Mute" reads "(off)[x]Mute".
            if (!action->isEnabled())
                text.prepend(QStringLiteral("(off)"));
            result << text;
        }
        return result;
    }
    // Compares the whole text, any "&" mark included, and needs a menu, whereas texts() accepts
    // null.
    static QAction* entry(const QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Held by reference, so the window manager must outlive the room.
    BoundWindowManager& bound;
    QString jid;
    // This pointer and the two below are borrowed; the room does not delete them.
    Zelq::Controllers::CommunicationSession* conversation = nullptr;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    Utils::Actions::ParticipantMenuActions* actions = nullptr;
};

} // namespace TestSupport
