// The calls of an assistant's executives: diverted to the user, placed on an executive's behalf,
// and handed or transferred to an executive.
#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

using MediaEngine::CallBasePtr;

namespace {

// An address without its scheme and parameters, lower case.
QString bareAddress(const QString& address)
{
    QString bare = address.trimmed();
    for (const QString& scheme : {QStringLiteral("sip:"), QStringLiteral("tel:")})
        if (bare.startsWith(scheme, Qt::CaseInsensitive))
            bare = bare.mid(scheme.size());
    return bare.section(QLatin1Char(';'), 0, 0).toLower();
}

// Drops the punctuation of a number so that two spellings compare equal: "+1 (555) 010-2000" gives
// "15550102000".
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// The address calls to the contact go to.
QString sipAddressOf(const ContactRecord& contact)
{
    return contact.sipUri.isEmpty() ? QStringLiteral("sip:") + contact.jid : contact.sipUri;
}

// Tells whether the address reaches the contact. One with an @ must equal the jid or the SIP
// address as a whole; any other is taken as a phone number and compared by its digits, which must
// agree in full, so "5550102000" does not match "15550102000".
bool names(const ContactRecord& contact, const QString& address)
{
    const QString bare = bareAddress(address);
    if (bare.isEmpty())
        return false;
    if (bare.contains(QLatin1Char('@')))
        return bare == contact.jid.toLower() || bare == bareAddress(contact.sipUri);
    const QString digits = digitsOf(bare);
    // Without this, an address with no digits would equal the empty digits of a number the contact
    // does not have.
    if (digits.isEmpty())
        return false;
    // The work, mobile, home and extension numbers.
    for (int key : {20, 21, 22, 23})
        if (digitsOf(contact.properties.value(key).toString()) == digits)
            return true;
    return false;
}

} // namespace

// Finds the executive of the user whom the address reaches, or null when there is no account or no
// match. The first match in list order wins. The record belongs to the account model, so callers
// use it at once and store only its jid.
const ContactRecord* CallServer::executiveAt(const QString& address) const
{
    const AccountModel* model = account();
    if (!model)
        return nullptr;
    // The executives the service set last, else the account's.
    QStringList executives;
    const SessionServer* session = sessionServer();
    // The flag decides, not the contents: a list the service set to empty means no executives and
    // does not fall back to the account's.
    if (session && session->data().executivesSet) {
        executives = session->data().executives;
    } else {
        for (const QJsonValue& value : model->section(QStringLiteral("executives")).toArray()) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("role")).toString() == QLatin1String("executive"))
                executives << entry.value(QStringLiteral("contact")).toString();
        }
    }
    for (const QString& idOrJid : qAsConst(executives))
        if (const ContactRecord* contact = model->contact(idOrJid); contact && names(*contact, address))
            return contact;
    return nullptr;
}

// Adds what the invitation of a diverted call carries to the given options. When the called
// address is no executive's, they come back unchanged and the call is not marked as diverted.
QVariantMap CallServer::divertedOptions(const QString& id, const QString& from, const QString& to, QVariantMap opts)
{
    const ContactRecord* executive = executiveAt(to);
    if (!executive) {
        KWO_LOG(3) << "Zelq: incomingCall: " << to << " is no executive of the user; the call rings as the user's";
        return opts;
    }
    d.calls[id].divertedFrom = executive->jid;
    // The invitation names the executive it was diverted from, and the caller by name.
    opts.insert(QStringLiteral("executive"), true);
    opts.insert(QStringLiteral("diversion"), sipAddressOf(*executive));
    opts.insert(QStringLiteral("diversionName"), executive->displayName);
    // A caller name already given is kept. The account needs no null check here, since executiveAt
    // finds nobody without one.
    if (!opts.contains(QStringLiteral("fromName")))
        if (const ContactRecord* caller = account()->contact(bareAddress(from)))
            opts.insert(QStringLiteral("fromName"), caller->displayName);
    return opts;
}

// Gives a call placed for an executive the same three entries divertedOptions sets. Reading with
// value() leaves d.calls untouched, so an unknown id yields an empty map and no new call.
QVariantMap CallServer::placedOptions(const QString& id) const
{
    const QString executive = d.calls.value(id).placedFor;
    const ContactRecord* contact = executive.isEmpty() || !account() ? nullptr : account()->contact(executive);
    if (!contact)
        return {};
    return {{QStringLiteral("executive"), true},
            {QStringLiteral("diversion"), sipAddressOf(*contact)},
            {QStringLiteral("diversionName"), contact->displayName}};
}

// Only records that the call now rings at the executive. The caller's address is read from the
// call, and both users of this method run it before they finish that call.
void CallServer::ringAtExecutive(const QString& id, const QString& to, const QString& executive)
{
    d.executiveCalls.append(QVariantMap{{QStringLiteral("id"), id},
                                        {QStringLiteral("from"), d.calls.value(id).remote},
                                        {QStringLiteral("to"), to},
                                        {QStringLiteral("executive"), executive}});
}

void CallServer::handToExecutive(const QString& id, const QString& executive)
{
    ServerCall* call = find(id, "handToExecutive");
    if (!call)
        return;
    // Only an answered call can be handed over; a transfer has no such condition.
    if (!call->answered || executive.isEmpty()) {
        KWO_LOG(4) << "Zelq: handToExecutive: call " << id << " cannot go to an executive";
        return;
    }
    call->handedTo = executive;
    const ContactRecord* contact = executiveAt(executive);
    // Recorded even when the address matches no executive; the jid is then empty. A transfer
    // records nothing in that case.
    ringAtExecutive(id, executive, contact ? contact->jid : QString());
    finish(id);
    emit callEvent(id, Ended, CallBasePtr::EndTransferred);
}

// Ends the user's side of the call whoever the target is. An entry among the executive calls is
// made only when the target is an executive of the user.
void CallServer::transfer(const QString& id, const QString& target)
{
    ServerCall* call = find(id, "transfer");
    if (!call)
        return;
    call->handedTo = target;
    if (const ContactRecord* executive = executiveAt(target))
        ringAtExecutive(id, target, executive->jid);
    finish(id);
    emit callEvent(id, Ended, CallBasePtr::EndTransferred);
}

} // namespace Simulation
} // namespace Zelq
