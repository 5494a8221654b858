// The caller name written into a call: empty and withheld names read "Unknown".
#include "Utils/window_manager_call_helper.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/SipUriParser.h>

#include <QUrl>

namespace Utils {

namespace {
QString userOf(const QString& uri)
{
    QString user = uri.section(QLatin1Char('<'), -1).section(QLatin1Char('>'), 0, 0);
    if (user.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive) || user.startsWith(QLatin1String("tel:")))
        user = user.mid(4);
    return user.section(QLatin1Char('@'), 0, 0).section(QLatin1Char(';'), 0, 0);
}

bool isTransfer(const QString& name)
{
    return name.compare(QLatin1String("Transfer"), Qt::CaseInsensitive) == 0
           || name.compare(WindowManagerCallHelper::tr("Transfer"), Qt::CaseInsensitive) == 0;
}
} // namespace

void WindowManagerCallHelper::setCallerName(Session* session)
{
    Call* call = session ? session->getCall() : nullptr;
    if (!call)
        return;
    if (call->isAnonymous()) {
        const QString name = tr("Unknown");
        KWO_LOG(1) << "Call is real anonymous using name: " << name;
        call->setDisplayName(name);
        return;
    }
    // A picked-up call keeps the name the core gave it.
    const QString pickupCode = m_Session ? m_Session->getCallPickupCode() : QString();
    if (!pickupCode.isEmpty() && call->getFromUri().contains(pickupCode))
        return;
    bool unknown = false;
    call->setDisplayName(getDisplayName(call, &unknown));
}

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

QString WindowManagerCallHelper::getDisplayName(Call* call, bool* unknown)
{
    if (!call) {
        KWO_LOG(4) << "Call is NULL.";
        return QString();
    }
    QString name;
    if (call->isExecutiveCall()) {
        name = call->getFromDisplayName().isNull() ? userOf(call->getFromUri()) : call->getFromDisplayName();
        if (CommunicationSessionUiHelper* helper = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr)
            helper->getExecutiveCallTitle(name, call);
    }
    const Zelq::Contacts::ContactPtr contact = getContact(call);
    if (contact && name.isEmpty())
        name = contact->getName();
    if (call->isConferenceCall()) {
        if (name.isEmpty() && m_SipUriParser)
            name = m_SipUriParser->displayNameFromUri(m_SipUriParser->matchableUri(call->getConferenceUri()));
    } else if (name.isEmpty() && m_SipUriParser) {
        const bool transferred = !call->getTransferredUri().isEmpty();
        const QString uri = transferred ? call->getTransferredUri() : call->getFromUri();
        const QString shown = transferred ? call->getTransferredDisplayName() : call->getFromDisplayName();
        // A transferring server may put the word "Transfer" where the name belongs.
        if (!shown.isEmpty() && (transferred || !isTransfer(shown))) {
            name = m_SipUriParser->displayNameFromUri(QStringLiteral("\"%1\" <%2>").arg(shown, uri));
            if (name == userOf(uri))
                name.clear();
        }
        if (name.isEmpty() && !userOf(uri).isEmpty())
            name = m_SipUriParser->displayNameFromUri(uri);
    }
    KWO_LOG(2) << name;
    const bool isUnknown = name.isEmpty() || name.compare(QLatin1String("unavailable"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
    if (isUnknown)
        name = tr("Unknown");
    if (unknown)
        *unknown = isUnknown;
    return name;
}

Zelq::Contacts::ContactPtr WindowManagerCallHelper::getContact(Call* call) const
{
    if (!m_Contacts || !call || !m_SipUriParser)
        return {};
    const auto lookup = [this](const QString& uri) {
        return m_Contacts->getContactByJid(m_SipUriParser->matchableUri(QUrl::fromPercentEncoding(uri.toUtf8())));
    };
    if (call->isConferenceCall())
        return lookup(call->getConferenceUri());
    if (!call->getTransferredUri().isEmpty()) {
        if (Zelq::Contacts::ContactPtr found = lookup(call->getTransferredUri())) {
            KWO_LOG(2) << "Found contact!";
            return found;
        }
    }
    KWO_LOG(2) << "No transferred URI lookup with normal from URI.";
    if (Zelq::Contacts::ContactPtr found = lookup(call->getFromUri())) {
        KWO_LOG(2) << "Found contact!";
        return found;
    }
    return {};
}

} // namespace Utils
