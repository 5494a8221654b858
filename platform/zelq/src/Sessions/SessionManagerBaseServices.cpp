// The signed-in session's optional objects and the requests the program makes of it.
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Services/ShortcutDialController.h>
#include "Simulation/Parts.h"

#include <QMetaEnum>

namespace Zelq {
namespace Sessions {

namespace {
// Shortens recordRequest() for plain Latin-1 names; some methods below still call it directly.
void record(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QString::fromLatin1(what), args);
}
} // namespace

QString SessionManagerBase::enumToString(State state)
{
    // valueToKey() returns null for a value the enum does not declare, which gives a null string
    // here.
    return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(state));
}

QString SessionManagerBase::enumToString(Error error)
{
    const char* key = QMetaEnum::fromType<Error>().valueToKey(error);
    // An undeclared error keeps its number, so a value of 999 with no key becomes "999", not an
    // empty text as it would for a state.
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

// The object getters from here on return what the private data holds and create nothing, so a
// caller has to test for null as getPersonalAssistantEnabled() does.
VestoLogin* SessionManagerBase::vestoLogin() const { return d->m_VestoLogin; }
Controllers::LyncController* SessionManagerBase::lyncController() const { return d->m_LyncController; }
Controllers::OutlookCalendar* SessionManagerBase::outlookCalendar() const { return d->m_OutlookCalendar; }
Controllers::OutlookController* SessionManagerBase::outlookController() const
{
    return d->m_OutlookController;
}
// Both answers are only recorded; no setting is changed here.
void SessionManagerBase::outlookFirstRunDialogAccepted(bool accepted, bool dontAskAgain)
{
    Simulation::recordRequest(QStringLiteral("session.outlookFirstRunDialogAccepted"),
                              {{QStringLiteral("accepted"), accepted},
                               {QStringLiteral("dontAskAgain"), dontAskAgain}});
}

RegisterCallProtocol::RegisterCallProtocolHelper* SessionManagerBase::callProtocolHelper() const
{
    return d->m_CallProtocolHelper;
}
Controllers::IPresenceController* SessionManagerBase::presenceController() const
{
    return d->m_PresenceController;
}
Controllers::CommsSessionController* SessionManagerBase::commsSessionController() const
{
    return d->m_CommsSessionController;
}
Controllers::Search::SearchController* SessionManagerBase::searchController() const
{
    return d->m_SearchController;
}
Controllers::Search::DirectorySynchronizer* SessionManagerBase::directorySynchronizer() const
{
    return d->m_DirectorySynchronizer;
}
Utils::Location::Handler* SessionManagerBase::locationHandler() const { return d->m_LocationHandler; }
Controllers::ExecutiveHandler* SessionManagerBase::getExecutiveHandler() const { return d->m_ExecutiveHandler; }
Services::CallSettingsHandler* SessionManagerBase::getCallSettingsHandler() const
{
    return d->m_CallSettingsHandler;
}

Controllers::SimultaneousRingController* SessionManagerBase::simultaneousRingController() const
{
    return d->m_SimultaneousRingController;
}
Controllers::VarnholtAnywhereController* SessionManagerBase::anywhereController() const
{
    return d->m_AnywhereController;
}

// Without an executive handler the feature counts as off.
bool SessionManagerBase::getPersonalAssistantEnabled() const
{
    return d->m_ExecutiveHandler && d->m_ExecutiveHandler->getPersonalAssistantQorxStatus();
}
Qorx::QorxCredentialsControl* SessionManagerBase::getQorxCredentialsControl() const
{
    return d->m_QorxCredentialsControl;
}
int SessionManagerBase::getType() const { return d->m_Type; }

// Only stores the pointer: the former controller is not deleted and the new one is not reparented
// here.
void SessionManagerBase::setShortcutDialController(Services::ShortcutDialController* controller)
{
    d->m_ShortcutDialController = controller;
}

Services::ShortcutDialController* SessionManagerBase::getShortcutDialController() const
{
    return d->m_ShortcutDialController;
}

// logOutForced() sets this for a forced logout and an expired session alike; only its forceLogout
// signal tells them apart.
bool SessionManagerBase::isForcedLogoutOrSessionExpired() const { return d->m_ForcedLogoutOrExpired; }
// Set by handleAboutToShutdown(); stop() does not set it itself.
bool SessionManagerBase::isShuttingDown() const { return d->m_ShuttingDown; }

// The client carries out the stop for the session it is handed; without a Client parent the call
// is only recorded.
void SessionManagerBase::stop(Error error)
{
    record("session.stop", {{QStringLiteral("error"), int(error)}});
    if (auto* client = qobject_cast<Client*>(parent()))
        client->stopSession(this, error);
}

// The request is recorded even without a handler. With one, the handler does the fetching, and
// getPersonalAssistantEnabled() reads the status from the same object.
void SessionManagerBase::fetchPersonalAssistantQorxStatus()
{
    record("session.fetchPersonalAssistantQorxStatus");
    if (d->m_ExecutiveHandler)
        d->m_ExecutiveHandler->fetchPersonalAssistantStatus();
}
void SessionManagerBase::clearManualMyRoomConfigIfYrv() { record("session.clearManualMyRoomConfigIfYrv"); }

// Run by announceShutdown() before its signal. Calling it again leaves the flag set and only
// records another request.
void SessionManagerBase::handleAboutToShutdown()
{
    d->m_ShuttingDown = true;
    record("session.handleAboutToShutdown");
}

// This and the next method only leave a record; they neither read nor change the session's state.
void SessionManagerBase::preferencesChanged() { record("session.preferencesChanged"); }
void SessionManagerBase::updatePrimarySortField() { record("session.updatePrimarySortField"); }

// The ids are recorded as given; the server is asked to start a room in
// MyRoom::Controller::startMyRoom(), not here.
void SessionManagerBase::createMyRoomSession(const QString& ids)
{
    record("session.createMyRoomSession", {{QStringLiteral("ids"), ids}});
}

} // namespace Sessions
} // namespace Zelq
