// The caller name written into a call: empty and withheld names read "Unknown".
#include "Utils/window_manager_call_helper.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Sip/Uri.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/PhoneNumberParser.h>
#include <Zelq/Utils/SipUriParser.h>

#include <QStringList>

namespace Utils {

namespace {
// Display names and user names are byte strings of the core; the rules compare text.
QString text(const Kwo::Bytes& bytes) { return bytes.toString(); }

// The display name, or the user name when none was sent.
QString nameOrUser(const Kwo::Sip::UriPtr& uri)
{
    // A missing identity gives a null string, which getDisplayName then treats like any other
    // empty name.
    if (!uri)
        return QString();
    return uri->DisplayName().isNull() ? text(uri->Username()) : text(uri->DisplayName());
}

// The whole text must match, in upper or lower case: "TRANSFER" counts, "Transfer Desk" does not.
// The English word is tested beside the translated one because a server need not use the language
// of this user interface.
bool isTransfer(const QString& name)
{
    return name.compare(QLatin1String("Transfer"), Qt::CaseInsensitive) == 0
           || name.compare(WindowManagerCallHelper::tr("Transfer"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Anonymous, picked-up and ordinary calls part ways here, in that order. Where a name is set, the
// call takes it; the contact takes it only if it was made for this call, so other contacts keep
// theirs.
void WindowManagerCallHelper::setCallerName(Session* session)
{
    Call* call = session ? session->getCall() : nullptr;
    if (!call)
        return;
    auto* contact = qobject_cast<Zelq::Contacts::IContact*>(session->getContact());
    // Settled before getDisplayName, so that no contact lookup or identity can put a name on a
    // caller who withheld it.
    if (call->isAnonymous()) {
        const QString name = tr("Unknown");
        KWO_LOG(1) << "Call is real anonymous using name: " << name;
        call->setDisplayName(name);
        if (contact && contact->isMadeForCall())
            contact->setDisplayNameForCall(name);
        return;
    }
    // A picked-up call keeps the name the core gave it.
    const QString pickupCode = m_Session ? m_Session->getCallPickupCode() : QString();
    // The empty test must come first: contains() is true for an empty string, so without a pickup
    // code every call would leave here unnamed.
    if (!pickupCode.isEmpty() && UTQS(call->getFromIdentity(), false).contains(pickupCode))
        return;
    bool unknown = false;
    const QString name = getDisplayName(call, &unknown);
    call->setDisplayName(name);
    if (!contact || !contact->isMadeForCall())
        return;
    using Zelq::Utils::PhoneNumberParser;
    // A number shown for the contact gives way to a name that is not one.
    if (unknown || contact->getName().isEmpty()
        || (PhoneNumberParser::isValidPhoneNumber(contact->getCallDisplayName())
            && !PhoneNumberParser::isValidPhoneNumber(name)))
        contact->rename(name);
}

// Works only as a slot: the session comes from sender(), which is null in a plain call.
// Personal-room sessions and conference calls leave without a name being set.
void WindowManagerCallHelper::cbCallOpened()
{
    auto* session = qobject_cast<Session*>(sender());
    Call* call = session && !session->isMyRoomSession() ? session->getCall() : nullptr;
    if (!call)
        return;
    KWO_LOG(2) << "call is not NULL : Extra logging added";
    if (call->isConferenceCall())
        return;
    KWO_LOG(2) << "!call->isConferenceCall() : Extra logging added";
    setCallerName(session);
}

// Tries the executive title, the contact, then the conference or SIP identities, each only while
// the name is still empty. For a null call it returns a null string and leaves *unknown untouched,
// so the caller must initialise the flag.
QString WindowManagerCallHelper::getDisplayName(Call* call, bool* unknown)
{
    if (!call) {
        KWO_LOG(4) << "Call is NULL.";
        return QString();
    }
    QString name;
    if (call->isExecutiveCall()) {
        name = nameOrUser(call->getFromIdentity());
        if (CommunicationSessionUiHelper* helper = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr)
            helper->getExecutiveCallTitle(name, call);
    }
    const Zelq::Contacts::ContactPtr contact = getContact(call);
    if (contact && name.isEmpty())
        name = contact->getName();
    if (call->isConferenceCall()) {
        if (name.isEmpty() && m_SipUriParser)
            name = m_SipUriParser->displayNameFromUri(m_SipUriParser->matchableUri(call->getConferenceIdentity()));
    } else if (name.isEmpty() && m_SipUriParser) {
        const Kwo::Sip::UriPtr transferred = call->getTransferredIdentity();
        // The identity the name is taken from. The transferred one replaces it only if it carries
        // a display name, and the last resort below uses whichever was chosen.
        Kwo::Sip::UriPtr used = call->getFromIdentity();
        if (transferred && !transferred->DisplayName().isEmpty()) {
            used = transferred;
            name = m_SipUriParser->displayNameFromUri(transferred);
            // A name that only repeats the user name says nothing new. With "4711" in both places
            // it is cleared, and the fallback below works from the whole URI instead.
            if (name == text(transferred->Username()))
                name.clear();
        } else if (used && !used->DisplayName().isEmpty() && !isTransfer(text(used->DisplayName()))) {
            // A transferring server may put the word "Transfer" where the name belongs.
            name = m_SipUriParser->displayNameFromUri(used);
            if (name == text(used->Username()))
                name.clear();
        }
        if (name.isEmpty() && used && !used->Username().isEmpty())
            name = m_SipUriParser->displayNameFromUri(UTQS(used, false));
    }
    KWO_LOG(2) << name;
    // Only the whole word counts: "Anonymous" becomes the translated "Unknown", while "Anonymous
    // Desk" stays as it is.
    const bool isUnknown = name.isEmpty() || name.compare(QLatin1String("unavailable"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
    if (isUnknown)
        name = tr("Unknown");
    if (unknown)
        *unknown = isUnknown;
    return name;
}

// Searches from the most specific address to the widest: transferred party, sender, then all
// identities decoded. The first hit wins, so a transferred call finds the transferred party's
// contact before that of the sender. A conference is looked up by its own address alone.
Zelq::Contacts::ContactPtr WindowManagerCallHelper::getContact(Call* call) const
{
    if (!m_Contacts || !call || !m_SipUriParser)
        return {};
    if (call->isConferenceCall())
        return m_Contacts->lookupByAddress(m_SipUriParser->matchableUri(call->getConferenceIdentity()), false, true);
    const Kwo::Sip::UriPtr transferred = call->getTransferredIdentity();
    if (Zelq::Contacts::ContactPtr found = m_Contacts->lookupByAddress(UTQS(transferred, false), false, true)) {
        KWO_LOG(2) << "Found contact!";
        return found;
    }
    KWO_LOG(2) << "No transferred URI lookup with normal from URI.";
    const Kwo::Sip::UriPtr from = call->getFromIdentity();
    if (Zelq::Contacts::ContactPtr found = m_Contacts->lookupByAddress(UTQS(from, false), false, true)) {
        KWO_LOG(2) << "Found contact!";
        return found;
    }
    // Other identities of the invitation, percent-encoded as they came.
    QStringList candidates = call->getFurtherIdentities();
    // Prepending twice turns the order round: the list reads transferred, sender, further
    // identities.
    candidates.prepend(UTQS(from, false));
    if (transferred)
        candidates.prepend(UTQS(transferred, false));
    for (const QString& candidate : qAsConst(candidates)) {
        // Decoding comes before matchableUri so that an escaped "%2B49" is compared as "+49".
        const QString decoded = Kwo::Sip::UrlDecode(Kwo::Bytes::fromString(candidate)).toString();
        if (Zelq::Contacts::ContactPtr found =
                m_Contacts->lookupByAddress(m_SipUriParser->matchableUri(decoded), true, true))
            return found;
    }
    return {};
}

} // namespace Utils
