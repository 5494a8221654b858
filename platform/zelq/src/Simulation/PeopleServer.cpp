/*
 * Applies scripted changes to contacts and presence. Presence changes are checked at once but
 * reach the account model only after the fan-out interval, whereas adding or removing a contact
 * takes effect immediately. Presence requests, monitored lines and contact properties are kept in
 * this part's own Data and announced by signals, with the state updated before each signal.
 */
#include "Simulation/PeopleServer.h"

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Simulation {

PeopleServer::PeopleServer(QObject* parent) : Part(parent) {}

void PeopleServer::reset(const AccountModel&) { d = Data(); }

// Presence reaches the watchers after the fan-out interval.
void PeopleServer::setPresence(const QString& contact, int state, const QString& text)
{
    AccountModel* model = account();
    if (!model || !model->contact(contact) || !Presence::PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: setPresence: no contact " << contact << " or bad state " << state;
        return;
    }
    // The model is both the captured pointer and the receiver that later() ties the call to. A
    // negative interval means that the change is never made.
    later(timing().presenceFanOut, model,
          [model, contact, state, text] { model->setPresence(contact, state, text); });
}

bool PeopleServer::setPresences(const QStringList& contacts, int state, const QString& text)
{
    AccountModel* model = account();
    if (!model)
        return false;
    // Every contact is checked before anything is scheduled, so one unknown name among three
    // leaves the other two unchanged as well.
    for (const QString& contact : contacts)
        if (!model->contact(contact)) {
            KWO_LOG(4) << "Zelq: setPresences: no contact " << contact;
            return false;
        }
    if (!Presence::PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: setPresences: bad state " << state;
        return false;
    }
    later(timing().presenceFanOut, model,
          [model, contacts, state, text] { model->setPresences(contacts, state, text); });
    // True means that the change was accepted and scheduled, not that the model already shows it.
    // An empty list with a valid state also gets here.
    return true;
}

void PeopleServer::changeOwnPresence(int state, const QString& text, bool keepText)
{
    AccountModel* model = account();
    if (!model || !Presence::PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: setOwnPresence: bad state " << state;
        return;
    }
    later(timing().presenceFanOut, model, [model, state, text, keepText] {
        // The kept text is read when the delayed call runs, so a status text changed during the
        // interval is preserved rather than overwritten by an older one.
        model->setOwnPresence(state, keepText ? model->account().statusText : text);
    });
}

void PeopleServer::setSuperStatus(const QString& source)
{
    AccountModel* model = account();
    // The comparison is case-sensitive: "SP" passes and "sp" is refused. An empty source is valid
    // and clears the status.
    if (!model || !(source.isEmpty() || source == QLatin1String("SP") || source == QLatin1String("PA"))) {
        KWO_LOG(4) << "Zelq: setSuperStatus: bad source " << source;
        return;
    }
    later(timing().presenceFanOut, model, [model, source] { model->setSuperStatus(source); });
}

void PeopleServer::addContact(const QVariantMap& contact)
{
    // The model logs why it refuses a contact.
    if (AccountModel* model = account())
        model->addContact(contact);
}

void PeopleServer::removeContact(const QString& contact)
{
    AccountModel* model = account();
    if (!model || !model->removeContact(contact))
        KWO_LOG(4) << "Zelq: removeContact: no contact " << contact;
}

void PeopleServer::presenceRequest(const QString& from)
{
    if (from.isEmpty()) {
        KWO_LOG(4) << "Zelq: presenceRequest: no JID";
        return;
    }
    // A repeated request is dropped without a signal, ignoring letter case: with "Ann" pending,
    // "ANN" adds no second entry. This keeps at most one entry per JID, which
    // answerPresenceRequest() relies on when it stops at the first match.
    for (const QString& pending : d.presenceRequests)
        if (pending.compare(from, Qt::CaseInsensitive) == 0)
            return;
    d.presenceRequests.append(from);
    emit presenceRequestReceived(from);
}

void PeopleServer::answerPresenceRequest(const QString& jid)
{
    for (int i = 0; i < d.presenceRequests.size(); ++i)
        if (d.presenceRequests.at(i).compare(jid, Qt::CaseInsensitive) == 0) {
            // takeAt() runs before the signal is sent, so receivers already see the shortened
            // list, and they get the JID as it was first stored rather than as the caller spelled
            // it. Returning right away also ends the loop whose list has just changed.
            emit presenceRequestAnswered(d.presenceRequests.takeAt(i));
            return;
        }
}

namespace {
// The JID of an account contact named by JID or id; the name itself for another.
QString jidOf(const QString& contact)
{
    // Without a service, or for a name the account does not know, the input is passed through, so
    // lines outside the contact list can be monitored too.
    const AccountModel* model = account();
    const ContactRecord* record = model ? model->contact(contact) : nullptr;
    return record ? record->jid : contact;
}
} // namespace

void PeopleServer::setBlfState(const QString& contact, int state, const QString& remoteCaller)
{
    const QString jid = jidOf(contact);
    // Moving from state 3 to any other state also erases the caller stored earlier, because the
    // whole entry is replaced below.
    const QString caller = state == 3 ? remoteCaller : QString();
    d.blfLines.insert(jid.toLower(),
                      QVariantMap{{QStringLiteral("state"), state}, {QStringLiteral("remoteCaller"), caller}});
    // The signal carries the JID in its original spelling; only the map key is lower case.
    emit blfStateChanged(jid, state, caller);
}

void PeopleServer::requestBlfContactSync(const QString& contact)
{
    const QString jid = jidOf(contact);
    noteEvent(d.events, QStringLiteral("requestBlfContactSync"), {jid});
    emit blfSyncRequested(jid);
}

void PeopleServer::changeContactProperties(const QString& contact, const QVariantMap& properties)
{
    const QString key = contact.toLower();
    // Changes are merged into what earlier calls stored: with "1" and "2" present, a call that
    // gives only "2" replaces that value and keeps "1".
    QVariantMap changed = d.contactProperties.value(key).toMap();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        changed.insert(it.key(), it.value());
    d.contactProperties.insert(key, changed);
    // Receivers get just the properties of this call, not the merged set, and the name as the
    // caller wrote it.
    emit contactPropertiesChanged(contact, properties);
}

QVariantMap PeopleServer::snapshot() const
{
    return {{QStringLiteral("presenceRequests"), d.presenceRequests},
            {QStringLiteral("blfLines"), d.blfLines},
            {QStringLiteral("contactProperties"), d.contactProperties},
            {QStringLiteral("events"), d.events}};
}

} // namespace Simulation
} // namespace Zelq
