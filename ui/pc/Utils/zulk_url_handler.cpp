/*
 * Turns an invitation link into call, chat and share identifiers and emits them through
 * createMyRoomSession once the awaited connections are ready. initialize() fills the identifiers
 * and subscribes to the sessions; afterwards state changes, room readiness and the vCard answer
 * each update a member and end in checkEmitting(), the one place that decides to join. The three
 * readiness variants are the shared state of that decision. Both ways out of the wait, joining and
 * timing out, go through endWait(), which cuts the subscriptions.
 */
#include "Utils/zulk_url_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"
#include "Utils/invitation_link.h"
#include "Utils/log_redaction.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/VCardHelper.h>
#include <Zelq/Services/Xmpp/XmppContactDataService.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/XmppSession.h>

#include <QMetaType>

namespace Utils {

using Zelq::Sessions::SubSession;

namespace {
// The limit starts counting once a chat identifier is known, and every later check restarts it, so
// it measures the time since the last change.
const int kTimeoutMs = 20000;
} // namespace

ZulkUrlHandler::ZulkUrlHandler(const QString& link) : m_Timeout(this), m_Link(link)
{
    // The vCard answer is queued.
    static const int vCardType = qRegisterMetaType<QXmppVCardIq>("QXmppVCardIq");
    Q_UNUSED(vCardType)
    m_Timeout.setSingleShot(true);
    m_Timeout.setInterval(kTimeoutMs);
    CHECKED_CONNECT(&m_Timeout, &QTimer::timeout, this, &ZulkUrlHandler::onTimeout);
}

ZulkUrlHandler::~ZulkUrlHandler() = default;

void ZulkUrlHandler::initialize(Zelq::Sessions::SessionManagerBase* session)
{
    if (!session)
        return;
    m_Contacts = session->contactsManager();
    m_XmppSession = session->xmppSession();

    const QString text = InvitationLink::decode(m_Link.toLatin1());
    KWO_LOG(2) << "uri: " << LogRedaction::link(text);
    m_Call = InvitationLink::value(text, QStringLiteral("call"));
    m_Share = InvitationLink::value(text, QStringLiteral("webcollab"));
    m_Chat = InvitationLink::value(text, QStringLiteral("chat"));

    if (m_Chat.isEmpty()) {
        m_Jid = InvitationLink::value(text, QStringLiteral("jid"));
        KWO_LOG(1) << "Chat conference id is not found in invitation link, trying to find using JID : "
                   << LogRedaction::link(m_Jid);
        if (!m_Jid.isEmpty()) {
            if (m_Contacts) {
                if (auto contact = m_Contacts->getContactByJid(m_Jid))
                    m_Chat = contact->getProperty(Zelq::Contacts::Properties::MyRoomChat).toString();
            }
            // requestVCard() fails while there is no contact data service. The request is then
            // made when the XMPP session reports Connected, and again at each later reconnection.
            if (m_Chat.isEmpty() && !requestVCard() && m_XmppSession) {
                CHECKED_CONNECT(m_XmppSession.data(), &SubSession::stateChanged, this,
                                [this](const SubSession*, SubSession::State state) {
                                    if (state == SubSession::Connected)
                                        requestVCard();
                                });
            }
        }
    }
    KWO_LOG(1) << "Found chat conference id : " << LogRedaction::link(m_Chat);

    Zelq::Controllers::CommsSessionController* controller = session->commsSessionController();
    if (!controller)
        return;
    using CreateRoom = void (Zelq::Controllers::CommsSessionController::*)(
        const QString&, const QString&, const QString&);
    const CreateRoom createRoom = &Zelq::Controllers::CommsSessionController::createMyRoomSession;
    // The connection must exist before checkEmitting() runs at the end, as that call may emit at
    // once. Being direct, it runs the controller's method inside the emit.
    CHECKED_CONNECT(this, &ZulkUrlHandler::createMyRoomSession, controller, createRoom,
                    Qt::DirectConnection);
    // Only connections the link has a use for are awaited: SIP for a call, XMPP for a chat or a
    // share. A chat identifier that arrives later by vCard adds no wait here.
    if (!m_Call.isEmpty())
        addSubsession(session->sipSession(), m_SipReady);
    if (!m_Chat.isEmpty() || !m_Share.isEmpty())
        addSubsession(session->xmppSession(), m_XmppReady);
    Zelq::MyRoom::Controller* room = session->myroomController();
    if (room && room->isMyRoomChat(m_Chat)) {
        m_Watched << room;
        m_MyRoomReady = room->isReady();
        KWO_LOG(2) << "is MyRoom: " << room << " ready: " << room->isReady();
        CHECKED_CONNECT(room, &Zelq::MyRoom::Controller::myRoomReady, this,
                        &ZulkUrlHandler::onMyRoomReady);
    }
    checkEmitting();
}

// A missing or disabled session leaves ready invalid, so it does not hold up the join.
void ZulkUrlHandler::addSubsession(SubSession* subSession, QVariant& ready)
{
    if (!subSession || !subSession->isEnabled())
        return;
    m_Watched << subSession;
    ready = subSession->getState() == SubSession::Connected;
    KWO_LOG(2) << "Subsession included: " << subSession << ")  ready: " << ready.toBool();
    CHECKED_CONNECT(subSession, &SubSession::stateChanged, this, &ZulkUrlHandler::onStateChanged);
}

// Joins when no valid variant is false. With SIP connected and XMPP still connecting, m_SipReady
// is true and m_XmppReady false, so this returns with the timer running; the XMPP state change
// calls it again and then all pass. Without a chat identifier the timer is not even started.
void ZulkUrlHandler::checkEmitting()
{
    if (m_Chat.isEmpty()) {
        KWO_LOG(1) << "Chat conference id is empty , so cannot create MyRoom session";
        return;
    }
    m_Timeout.start();
    for (const QVariant* ready : {&m_SipReady, &m_XmppReady, &m_MyRoomReady}) {
        if (ready->isValid() && !ready->toBool())
            return;
    }
    // The wait ends before the signal goes out, so state changes caused by the join itself cannot
    // lead to a second emit.
    endWait();
    KWO_LOG(1) << "Trying to create MyRoom session";
    emit createMyRoomSession(m_Call, m_Chat, m_Share);
}

void ZulkUrlHandler::endWait()
{
    // A watched object may have been destroyed meanwhile; its QPointer is then null and there is
    // nothing to disconnect.
    for (const QPointer<const QObject>& watched : qAsConst(m_Watched)) {
        if (watched)
            disconnect(watched.data(), nullptr, this, nullptr);
    }
    m_Watched.clear();
    m_Timeout.stop();
}

// Both sessions share this slot, so the type of the sender picks the variant. A lost connection
// sets it back to false, which means all awaited connections must be up at the same moment. The
// isValid() checks keep an unawaited one from becoming a condition.
void ZulkUrlHandler::onStateChanged(const SubSession* subSession, SubSession::State state)
{
    KWO_LOG(2) << subSession << ") in state: " << SubSession::enumToString(state);
    const bool connected = state == SubSession::Connected;
    if (qobject_cast<const Zelq::Sessions::SipSession*>(subSession)) {
        if (m_SipReady.isValid())
            m_SipReady = connected;
    } else if (qobject_cast<const Zelq::Sessions::XmppSession*>(subSession)) {
        if (m_XmppReady.isValid())
            m_XmppReady = connected;
    }
    checkEmitting();
}

void ZulkUrlHandler::onMyRoomReady(bool ready)
{
    KWO_LOG(2) << sender();
    m_MyRoomReady = ready;
    checkEmitting();
}

// True means only that the request was sent; the answer arrives later in vCardReceived().
bool ZulkUrlHandler::requestVCard()
{
    Zelq::Services::Xmpp::XmppContactDataService* service =
        m_XmppSession ? m_XmppSession->getXmppContactDataService() : nullptr;
    if (!service)
        return false;
    // A reconnection asks again; the answer must not arrive twice.
    disconnect(service, &Zelq::Services::Xmpp::XmppContactDataService::vCardReceivedForJid, this,
               &ZulkUrlHandler::vCardReceived);
    CHECKED_CONNECT(service, &Zelq::Services::Xmpp::XmppContactDataService::vCardReceivedForJid,
                    this, &ZulkUrlHandler::vCardReceived, Qt::QueuedConnection);
    service->requestVCard(m_Jid, false);
    return true;
}

void ZulkUrlHandler::vCardReceived(QXmppVCardIq vcard, const QString& jid)
{
    // The service's signal names the JID it answers for, and answers about other contacts are
    // ignored.
    if (jid != m_Jid)
        return;
    const QString field = Zelq::Services::Xmpp::VCardHelper::confChat(vcard);
    m_Chat = InvitationLink::decode(field.toUtf8());
    KWO_LOG(2) << "m_Chat: " << LogRedaction::link(m_Chat);
    checkEmitting();
    // One matching answer is enough, so listening to the service stops here. sender() is null when
    // the slot is called directly.
    if (QObject* from = sender())
        disconnect(from, nullptr, this, nullptr);
}

void ZulkUrlHandler::onTimeout()
{
    // Ending the wait first keeps a late connection from starting the join after the failure has
    // been reported.
    endWait();
    const QString owner =
        Zelq::Services::Xmpp::XmppJidValidator::getRoomJidPart(m_Chat, Zelq::Services::Xmpp::XmppJidValidator::MyRoom);
    // The message prefers the contact's display name, then the owner's JID, then the raw chat
    // identifier.
    QString name = owner.isEmpty() ? m_Chat : owner;
    if (!owner.isEmpty() && m_Contacts) {
        if (auto contact = m_Contacts->getContactByJid(owner))
            name = contact->getDisplayName();
    }
    const QString title = tr("Failed to Join Room",
                             "ERROR TITLE for Failed to join %1's room due to network connection "
                             "issues. Please try again after the connection is restored");
    const QString text = tr("Failed to join %1's room due to network connection issues. Please try "
                            "again after the connection is restored",
                            "ERROR DESCRIPTION Failed to join %1's room due to network connection "
                            "issues. Please try again after the connection is restored")
                             .arg(name);
    Dialogs::MessageWindow::showInformation(title, text, false, 0, QDialogButtonBox::Ok, false, true);
}

} // namespace Utils
