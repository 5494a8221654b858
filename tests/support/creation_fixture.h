#pragma once

// Contacts and chat histories of a creation test's own, on a session of the simulated
// account.

#include "sim_session.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>

#include <QStringList>
#include <QVariantMap>
#include <sim_part.h>

namespace TestSupport {

// A contact added to the account and found in the session's list; null when it is not there.
inline Zelq::Contacts::ContactPtr addCreationContact(Zelq::Sessions::SessionManagerBase* session, const QString& jid,
                                                     const QString& name)
{
    TestSupport::simPeople().addContact({{QStringLiteral("jid"), jid}, {QStringLiteral("displayName"), name}});
    return session && session->contactsManager() ? session->contactsManager()->getContactByJid(jid)
                                                 : Zelq::Contacts::ContactPtr();
}

inline QString ownJid(Zelq::Sessions::SessionManagerBase* session)
{
    return session && session->xmppSession() ? session->xmppSession()->getOwnJid() : QString();
}

} // namespace TestSupport
