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
    };

    explicit PeopleServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    void setPresence(const QString& contact, int state, const QString& text);
    void setOwnPresence(int state, const QString& text, bool keepText);
    void setSuperStatus(const QString& source);
    void addContact(const QVariantMap& contact);
    void removeContact(const QString& contact);
    void presenceRequest(const QString& from);

signals:
    void presenceRequestReceived(const QString& jid);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
