#pragma once

#include <Zelq/Actions/Action.h>

class QObject;

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Actions {

class Source;

// Carries out a communication action on its source (a conversation, contacts or none) through
// the session's controllers: the call machine or the conversation changes and each request is
// recorded. An action that needs a target takes it from data's property value; without one it
// is refused (logged, nothing changes). Returns whether anything was carried out; contact,
// presence and web actions are the program's and return false.
bool runCommunicationEffect(Action::Id id, const ActionData& data, Source& source,
                            Sessions::SessionManagerBase* session);

// Whether the action, run now, would hold the user's running call (a new call while another is
// connected) or start a second share of the user's screen; the user agrees to that first.
bool needsConsent(Action::Id id, Source& source, Sessions::SessionManagerBase* session);

// The person a source object stands for: a contact, a participant's or a history entry's
// contact, a conversation's party; null for anything else.
Contacts::IContact* contactOf(QObject* object);

} // namespace Actions
} // namespace Zelq
