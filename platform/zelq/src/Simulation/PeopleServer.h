#pragma once

#include "Simulation/Part.h"

#include <QStringList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The presence server: contacts' and own presence changes made elsewhere, contacts added
// or removed by the server, and requests to see the user's presence. Contacts and
// presence live in the account model; this part keeps the pending presence requests.
class PeopleServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        QStringList presenceRequests; // JIDs, oldest first
        // Monitored lines by JID (lower case): {"state", "remoteCaller"}.
        QVariantMap blfLines;
        // Contact properties (by number) changed by the server, by JID (lower case) or "own".
        QVariantMap contactProperties;
        // One-off events (noteEvent by operation).
        QVariantMap events;
    };

    explicit PeopleServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    // The user subscribed to, unsubscribed from or dismissed the contact: its request
    // (letter case ignored) is no longer pending.
    void answerPresenceRequest(const QString& jid);

public slots:
    // The control operations of people (scripts: "people.<op>"). Contacts and presence live
    // in the account model, so they outlive sessions. States are
    // Presence::PresenceState::IMPState (0-33).
    void setPresence(const QString& contact, int state, const QString& text);
    // The user's own presence; without a text the status text stays.
    void setOwnPresence(int state) { changeOwnPresence(state, QString(), true); }
    void setOwnPresence(int state, const QString& text) { changeOwnPresence(state, text, false); }
    // "" none, "SP" or "PA".
    void setSuperStatus(const QString& source);
    // A contact of the account: "jid", "displayName", and contact properties under their
    // numbers ("57": the chat identifier of the contact's personal room).
    void addContact(const QVariantMap& contact);
    // By JID or account id.
    void removeContact(const QString& contact);
    // A pending request to see the user's presence: a row of the contacts' model 132.
    void presenceRequest(const QString& from);
    // Presence changes of several contacts (JIDs or account ids) reported as one data
    // change; an unknown contact or bad state changes nothing (false).
    bool setPresences(const QStringList& contacts, int state, const QString& text);
    // Contacts by JID or account id. A monitored line's state; remoteCaller names who calls
    // it while it rings (state 3) and is dropped otherwise.
    void setBlfState(const QString& contact, int state, const QString& remoteCaller);
    // The server asks for the contact's directory data.
    void requestBlfContactSync(const QString& contact);
    // Properties (by number) of a contact (by JID; "own" for the user) change.
    void changeContactProperties(const QString& contact, const QVariantMap& properties);
    // The user's personal room moves to a meeting platform (IContact::getMeetingPlatform) at
    // that address; the open session's own contact follows.
    void setOwnMeetingRoom(int platform, const QString& url) { emit ownMeetingRoomChanged(platform, url); }

signals:
    void ownMeetingRoomChanged(int platform, const QString& url);
    void presenceRequestReceived(const QString& jid);
    void presenceRequestAnswered(const QString& jid);
    void blfStateChanged(const QString& jid, int state, const QString& remoteCaller);
    void blfSyncRequested(const QString& jid);
    void contactPropertiesChanged(const QString& contact, const QVariantMap& properties);

private:
    void changeOwnPresence(int state, const QString& text, bool keepText);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
