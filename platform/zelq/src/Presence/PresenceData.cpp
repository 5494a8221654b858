/*
 * Holds one presence with its picture, status text and location, and sends changes of the own
 * presence. setReceived() stores what arrives and emits the matching signals. Publishing a state
 * or a status text leaves the fields here alone: it records a request and changes the account
 * model after a round trip.
 */
#include <Zelq/Presence/PresenceData.h>

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCryptographicHash>

namespace Zelq {
namespace Presence {

PresenceData::PresenceData(QObject* parent) : QObject(parent) {}

void PresenceData::setAvatar(const QImage& avatar)
{
    m_Avatar = avatar;
    // A null picture has an empty id, so the id also tells whether there is a picture.
    if (avatar.isNull()) {
        m_AvatarId.clear();
        return;
    }
    // Same pixels, same id: a re-delivered picture is not a new one.
    const QImage pixels = avatar.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(reinterpret_cast<const char*>(pixels.constBits()), int(pixels.sizeInBytes()));
    // The width is hashed too, because the bytes alone do not fix the shape: 2 by 8 and 4 by 4
    // pixels both fill 64 bytes.
    hash.addData(QByteArray::number(pixels.width()));
    m_AvatarId = QString::fromLatin1(hash.result().toHex());
}

void PresenceData::clearAvatar()
{
    Simulation::recordRequest(QStringLiteral("presence.clearAvatar"), {});
    // The picture here goes at once, the account's only after the round trip. Without an account
    // the request is still recorded.
    setAvatar(QImage());
    Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    // The call captures the account and not this object, which may be gone by then.
    Simulation::later(Simulation::timing().serverRoundTrip, account, [account] { account->setOwnAvatar(QString()); });
}

QStringList PresenceData::getResourceCaps() const
{
    switch (m_State) {
    case PresenceState::Unknown:
    case PresenceState::Pending:
    case PresenceState::Offline:
    case PresenceState::OfflineHidden:
    case PresenceState::NoPresence:
        return {};
    // A state not listed above, also one added later, counts as able to chat.
    default:
        return {QStringLiteral("chat")};
    }
}

void PresenceData::setReceived(int state, const QString& statusText)
{
    // Checked before the cast to the enum; a bad state also drops the status text that came with
    // it.
    if (!PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: presence state " << state << " out of range";
        return;
    }
    const auto newState = PresenceState::IMPState(state);
    // Compared before the fields are overwritten. All fields are set before the first signal, so a
    // slot for the state already reads the new text.
    const bool stateChanged = newState != m_State;
    const bool textChanged = statusText != m_StatusText;
    const bool first = !m_InitialReceived;
    m_State = newState;
    m_StatusText = statusText;
    m_InitialReceived = true;
    if (stateChanged)
        emit internalPresenceChanged(newState);
    if (textChanged)
        emit statusTextChanged(statusText);
    // Emitted once, even if the first presence equals the values already held; then it is the only
    // signal.
    if (first)
        emit initialPresenceReceivedChanged();
}

// The server holds the own presence; the account model is the receiver so that a publish
// in flight survives the session that sent it.
void PresenceData::publishInternalPresence(PresenceState::IMPState state, bool manual, int duration)
{
    if (!PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: publishInternalPresence: state " << int(state) << " out of range";
        return;
    }
    QVariantMap args{{QStringLiteral("state"), int(state)},
                     {QStringLiteral("manual"), manual},
                     {QStringLiteral("duration"), duration}};
    // Only these states carry the call-handling settings; for others the request has just the
    // three values above.
    if (isPresencePAPresence(state)) {
        args.insert(QStringLiteral("expiration"), m_ExpirationTime);
        args.insert(QStringLiteral("transferNumber"), m_TransferNumber);
        args.insert(QStringLiteral("silentAlert"), m_SilentAlert);
        args.insert(QStringLiteral("alertMeFirst"), m_AlertMeFirst);
        args.insert(QStringLiteral("rings"), m_NumberOfRings);
    }
    Simulation::recordRequest(QStringLiteral("presence.publish"), args);
    Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    Simulation::later(Simulation::timing().serverRoundTrip, account, [account, state] {
        // The status text is read when the call runs, so one that arrived during the round trip is
        // not overwritten with an older one. setStatusText() does the same with the presence.
        account->setOwnPresence(int(state), account->account().statusText);
    });
}

void PresenceData::setStatusText(const QString& text, bool manual)
{
    Simulation::recordRequest(QStringLiteral("presence.statusText"),
                              {{QStringLiteral("text"), text},
                               {QStringLiteral("manual"), manual}});
    Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    Simulation::later(Simulation::timing().serverRoundTrip, account, [account, text] {
        account->setOwnPresence(account->account().presence, text);
    });
}

void PresenceData::setTransferNumber(const QString& number)
{
    if (number == m_TransferNumber)
        return;
    // Records no request itself; the number goes out with the next publish of a state that
    // isPresencePAPresence() accepts.
    m_TransferNumber = number;
    emit transferNumberChanged(number);
}

bool PresenceData::isPresencePAPresence(int state)
{
    // Relies on the order of the enum: a state placed between BusinessTrip and Vacation is
    // included as well.
    return state == PresenceState::Unavailable
        || (state >= PresenceState::BusinessTrip && state <= PresenceState::Vacation);
}

void PresenceData::setLocation(const Zelq::Utils::Location::Info& location)
{
    Simulation::recordRequest(QStringLiteral("presence.setLocation"),
                              {{QStringLiteral("timeZone"), location.timeZone},
                               {QStringLiteral("manualLocation"), location.manualLocation},
                               {QStringLiteral("city"), location.city},
                               {QStringLiteral("country"), location.country},
                               {QStringLiteral("state"), location.state},
                               {QStringLiteral("empty"), location.isEmpty()}});
    // Only the signal depends on a difference; the request above is recorded for a repeated
    // location too.
    if (location == m_Location)
        return;
    m_Location = location;
    emit locationChanged();
}

} // namespace Presence
} // namespace Zelq
