// The caller name written into a call: empty and withheld names read "Unknown".
#include "Utils/window_manager_call_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Utils/SipUriParser.h>

namespace Utils {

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
    KWO_LOG(2) << "!call->isConferenceCall() : Extra logging added";
    setCallerName(session);
}

QString WindowManagerCallHelper::getDisplayName(Call* call, bool* unknown)
{
    if (!call) {
        KWO_LOG(4) << "Call is NULL.";
        return QString();
    }
    QString name = call->getRemoteDisplayName();
    // The core falls back to the bare address; a name equal to it is no name.
    if (name == call->getPhoneNumber() && m_SipUriParser)
        name = m_SipUriParser->displayNameFromUri(call->getPhoneNumber());
    KWO_LOG(2) << name;
    const bool isUnknown = name.isEmpty() || name.compare(QLatin1String("unavailable"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
    if (isUnknown)
        name = tr("Unknown");
    if (unknown)
        *unknown = isUnknown;
    return name;
}

} // namespace Utils
