/*
 * Builds room invitations as HTML and plain text and hands them to the clipboard or, as a mailto
 * address, to the mail program. A guest link arrives by signal: a public method connects the slot
 * that fits the delivery and asks the room controller, and the slot disconnects itself before it
 * goes on with the link. Where no guests are offered, the copy and mail paths run at once with an
 * empty link. The session can turn null during the wait, so the code behind the slots tests it
 * again.
 */
#include "Utils/my_room_helper.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/MyRoomCommunicationSession.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/PhoneNumberParser.h>
#include <Zelq/Utils/Utils.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace Utils {

namespace {

const char kPluvoJoinHelpUrl[] = "https://help.pluvo.invalid/join-problems";

// The pieces that differ between the HTML and the plain form of an invitation.
struct Form
{
    bool html;
    QString brk() const { return html ? QStringLiteral("<br/>") : QStringLiteral("\r\n"); }
    QString blank() const { return html ? QStringLiteral("<br/><br/>") : QStringLiteral("\r\n\r\n"); }
    // An inserted value: names and addresses must not become markup.
    QString text(const QString& value) const { return html ? value.toHtmlEscaped() : value; }
    // Does not escape its argument, because a heading may already hold a break tag: pass inserted
    // values through text() first.
    QString bold(const QString& text) const
    {
        return html ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    }
    // Takes the raw address and text and escapes both itself, so a value escaped beforehand would
    // show its entities. The plain form drops the text and gives only the address.
    QString link(const QString& url, const QString& text = QString()) const
    {
        if (!html)
            return url;
        // Both values go into one arg() call, which fills the markers in a single pass: a "%20" in
        // the address is not taken for a marker, as it could be with chained calls.
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(),
                                                          (text.isEmpty() ? url : text).toHtmlEscaped());
    }
};

} // namespace

MyRoomHelper::MyRoomHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session)
{
    // Queued, so the method that emits the address returns before the mail program is started.
    CHECKED_CONNECT(this, &MyRoomHelper::doOpenUrl, this, &MyRoomHelper::handleOpenUrl, Qt::QueuedConnection);
}

// Returns false, with nothing connected, when there is no session or room controller, so that a
// caller can fall back. The template is defined here and not in the header, so it can be used only
// from this file.
template <typename Slot>
bool MyRoomHelper::requestGuestInvitation(Slot slot)
{
    Zelq::MyRoom::Controller* room = m_Session ? m_Session->myroomController() : nullptr;
    if (!room)
        return false;
    // Connected before the request, so that an answer given during the call itself is not missed.
    CHECKED_CONNECT(room, &Zelq::MyRoom::Controller::invitationGenerated, this, slot);
    room->requestGuestInvitation();
    return true;
}

// The slot must be the one that was connected; the other answer slots keep their connections.
template <typename Slot>
void MyRoomHelper::stopListening(Slot slot)
{
    // Only the first answer belongs to the request.
    if (Zelq::MyRoom::Controller* room = m_Session ? m_Session->myroomController() : nullptr)
        disconnect(room, &Zelq::MyRoom::Controller::invitationGenerated, this, slot);
}

void MyRoomHelper::copyInvitation()
{
    if (m_Session && m_Session->guestHandler() &&
        requestGuestInvitation(&MyRoomHelper::guestInvitationReadyToBeCopied))
        return;
    // The empty link leaves out the guest section and the browser note.
    copyInvitationText(QString());
}

// A missing controller ends the call without a mail, while missing guest support still gives a
// mail, only without a link.
void MyRoomHelper::emailGuestLink()
{
    if (!m_Session || !m_Session->myroomController()) {
        KWO_LOG(3) << "No room controller and/or guest handler, cannot get guest URL link";
        return;
    }
    if (!m_Session->guestHandler()) {
        KWO_LOG(2) << "Send myroom invitation w/out guests.";
        sendInvitation();
        return;
    }
    requestGuestInvitation(&MyRoomHelper::guestLinkReadyToBeSentViaEmail);
}

void MyRoomHelper::sendInvitation()
{
    if (m_Session && m_Session->guestHandler() &&
        requestGuestInvitation(&MyRoomHelper::guestInvitationReadyToBeSentViaEmail))
        return;
    sendInvitationViaEmail(QString());
}

void MyRoomHelper::getInvitation()
{
    if (requestGuestInvitation(&MyRoomHelper::guestInvitationReadyToBeNotified))
        return;
    KWO_LOG(3) << "No room controller and/or guest handler, cannot get guest URL link";
    // A request that cannot be made is still answered, with an empty link.
    if (m_Session)
        m_Session->notifyGuestJoinLinkReceived(QString());
}

void MyRoomHelper::guestInvitationReadyToBeCopied(const QString&, const QString& guestUrl)
{
    stopListening(&MyRoomHelper::guestInvitationReadyToBeCopied);
    copyInvitationText(guestUrl);
    emit guestInvitationCopied();
}

void MyRoomHelper::guestInvitationReadyToBeSentViaEmail(const QString&, const QString& guestUrl)
{
    stopListening(&MyRoomHelper::guestInvitationReadyToBeSentViaEmail);
    sendInvitationViaEmail(guestUrl);
}

void MyRoomHelper::guestInvitationReadyToBeNotified(const QString&, const QString& guestUrl)
{
    stopListening(&MyRoomHelper::guestInvitationReadyToBeNotified);
    if (m_Session)
        m_Session->notifyGuestJoinLinkReceived(guestUrl);
}

void MyRoomHelper::guestLinkReadyToBeSentViaEmail(const QString&, const QString& guestUrl)
{
    stopListening(&MyRoomHelper::guestLinkReadyToBeSentViaEmail);
    sendLinkViaEmail(guestUrl);
}

void MyRoomHelper::copyInvitationText(const QString& guestUrl)
{
    Zelq::Contacts::IContact* own = ownContact();
    copyHtmlToClipboard(invitation(own, false, false, guestUrl), invitation(own, true, false, guestUrl));
}

void MyRoomHelper::sendInvitationViaEmail(const QString& guestUrl)
{
    Zelq::Contacts::IContact* own = ownContact();
    // subject() reads the contact without a test, so it must be known before the mail is put
    // together.
    GUARD_RETURN(own);
    emitMail(invitation(own, false, true, guestUrl), subject(own));
}

void MyRoomHelper::copyPluvoMeetingInvitation()
{
    copyHtmlToClipboard(getPluvoMeetingInvitation(false), getPluvoMeetingInvitation(true));
}

void MyRoomHelper::sendPluvoMeetingInvitationViaEmail()
{
    Zelq::Contacts::IContact* own = ownContact();
    GUARD_RETURN(own);
    emitMail(getPluvoMeetingInvitation(false), subject(own));
}

// A name such as "R&D" travels as "R%26D", and the line breaks of the plain form as "%0D%0A".
void MyRoomHelper::emitMail(const QString& body, const QString& subjectText)
{
    // Encoded, so that a "&" or "#" in a name cannot cut the body or the subject short.
    emit doOpenUrl(QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)) +
                   QStringLiteral("&subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subjectText)));
}

void MyRoomHelper::handleOpenUrl(const QString& email)
{
    // The body carries the room's guest link, which admits anyone holding it: hashed.
    const QString shown = Zelq::Utils::toHashedHex(email);
    KWO_LOG(2) << "Opening email: " << shown;
    if (!QDesktopServices::openUrl(QUrl(email, QUrl::TolerantMode)))
        KWO_LOG(3) << "Failed to open url " << shown;
}

void MyRoomHelper::copyAttendeeNamesToClipboard()
{
    Zelq::Contacts::IContact* own = ownContact();
    Zelq::Controllers::CommsSessionController* controller = m_Session ? m_Session->commsSessionController() : nullptr;
    const QString roomChat = own ? own->getProperty(Zelq::Contacts::Properties::MyRoomChat).toString() : QString();
    // The controller's look-up by address skips group conversations, which a room is.
    Zelq::Controllers::MyRoomCommunicationSession* room = nullptr;
    // With no controller or no room address the loop gets an empty list, and the test below
    // reports the missing session. Without the address test, a session with an empty address would
    // match.
    for (Zelq::Controllers::CommunicationSession* session :
         controller && !roomChat.isEmpty() ? controller->getSessions() : QList<Zelq::Controllers::CommunicationSession*>()) {
        if (session->jid().compare(roomChat, Qt::CaseInsensitive) == 0)
            room = qobject_cast<Zelq::Controllers::MyRoomCommunicationSession*>(session);
    }
    if (!room || !room->isMyRoomSession() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        KWO_LOG(3) << "No my room session, cannot copy attendees to clipboard";
        return;
    }
    const QString names = room->getAttendeeNames(tr("Unknown")).join(tr(", "));
    QGuiApplication::clipboard()->setText(names, QClipboard::Clipboard);
    KWO_LOG(2) << "Copied " << names << " to clipboard";
}

void MyRoomHelper::copyHtmlToClipboard(const QString& text, const QString& html)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The clipboard takes ownership of the data, so it is not deleted here. It holds both forms,
    // and the program that pastes picks the one it can use.
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// The bare pointer keeps no reference to the contact: use it within the call and do not store it.
// It is null while the session or its contacts manager is missing.
Zelq::Contacts::IContact* MyRoomHelper::ownContact() const
{
    if (!m_Session || !m_Session->contactsManager())
        return nullptr;
    return m_Session->contactsManager()->ownContact().Ptr();
}

// The contact must not be null; invitation() tests it first. An empty result makes invitation()
// treat dial-in as absent, so the codes are never returned without a number.
QString MyRoomHelper::dialInText(Zelq::Contacts::IContact* contact) const
{
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    if (!configFlag(config, Zelq::Configuration::KAudioCallsEnabled))
        return QString();
    QString number = contact->getRoomNumber(config->value(Zelq::Configuration::KRoomsUseYrv).toString());
    if (configFlag(config, Zelq::Configuration::KRoomsUseYrv)
        || configFlag(config, Zelq::Configuration::KConferenceBridgeAutoDetect)) {
        const QPair<QString, QString> prefixes = m_Session->getNumberPrefixes();
        number = Zelq::Utils::PhoneNumberParser::verifyNumberHasCountryCode(number, prefixes.first, prefixes.second);
    }
    if (number.isEmpty())
        return number;
    const QString first = contact->getProperty(Zelq::Contacts::Properties::ConferencePin1).toString();
    const QString second = contact->getProperty(Zelq::Contacts::Properties::ConferencePin2).toString();
    // A semicolon opens the codes and a "#" ends each one. Number 5550100 with codes 11 and 22
    // gives "5550100;11#22#"; with the second code alone it gives "5550100;22#".
    if (!first.isEmpty())
        number += QLatin1Char(';') + first + QLatin1Char('#');
    if (!second.isEmpty())
        number += (first.isEmpty() ? QStringLiteral(";") : QString()) + second + QLatin1Char('#');
    return number;
}

// Empty values are left out with their names. Dial-in 5550100 and jid J without a chat give
// call="5550100";jid="J", which is then encoded as one Base64 text.
QString MyRoomHelper::roomLink(const QString& dialIn, const QString& chat, const QString& jid)
{
    QStringList attributes;
    const QList<QPair<QString, QString>> items = {
        {QStringLiteral("call"), dialIn}, {QStringLiteral("chat"), chat}, {QStringLiteral("jid"), jid}};
    for (const auto& item : items) {
        if (item.second.isEmpty())
            continue;
        // The link reader ends a value at the first double quote.
        if (item.second.contains(QLatin1Char('"'))) {
            KWO_LOG(3) << "Room link leaves out the attribute " << item.first << ": its value holds a double quote";
            continue;
        }
        attributes << item.first + QStringLiteral("=\"") + item.second + QLatin1Char('"');
    }
    // The link reader reads UTF-8.
    return QStringLiteral("zulk:") + QString::fromLatin1(attributes.join(QLatin1Char(';')).toUtf8().toBase64());
}

// Writes the user section, guest section, audio line and browser note in this order, each only
// when it applies. Whether text is still empty decides if a blank line goes in front of the guest
// and audio parts.
QString MyRoomHelper::invitation(Zelq::Contacts::IContact* contact, bool html, bool forEmail,
                                 const QString& guestUrl) const
{
    if (!contact)
        return QString();
    const Form form{html};
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;

    const QString dialIn = dialInText(contact);
    // The flag is tested first, so the configuration is read only when chat is on. With chat off
    // both addresses stay empty and cannot bring in the user section by themselves.
    const bool imOffered = configFlag(config, Zelq::Configuration::KChatEnabled)
                           && config->value(Zelq::Configuration::KChatServiceKind)
                                  .toString()
                                  .contains(QRegularExpression(QStringLiteral("im|xmpp")));
    const QString chat = imOffered ? contact->getProperty(Zelq::Contacts::Properties::MyRoomChat).toString() : QString();
    const QString jid = imOffered ? contact->getImAddress() : QString();

    QString text;
    if (!dialIn.isEmpty() || !chat.isEmpty() || !jid.isEmpty()) {
        // Mail and clipboard have separate settings for the join line; the heading is written
        // either way.
        const bool withUsers = configFlag(config, forEmail ? Zelq::Configuration::KRoomInvitationsEnabled
                                                           : Zelq::Configuration::KRoomInvitationsOnClipboard);
        const QString appName = QCoreApplication::applicationName();
        QString heading =
            tr("You have been invited to join %1's room for a meeting.").arg(form.text(contact->getDisplayName()));
        if (withUsers)
            heading += form.brk() + tr("%1 Users:").arg(form.text(appName));
        text += form.bold(heading);
        if (withUsers) {
            // Built from the raw name, unlike the heading: link() does the escaping, and a second
            // round would show "&amp;" on the page.
            const QString join = tr("Join %1's room in %2.").arg(contact->getDisplayName(), appName);
            // Plain text gets the sentence alone, since form.link() would put the long encoded
            // address in its place.
            text += form.brk() + (html ? form.link(roomLink(dialIn, chat, jid), join) : join);
        }
    }
    if (!guestUrl.isEmpty()) {
        if (!text.isEmpty())
            text += form.blank();
        const QString guestHeading = tr("Guest Participants:");
        // A translation may be blank; then no empty bold line is left above the link.
        if (!guestHeading.trimmed().isEmpty())
            text += form.bold(guestHeading) + form.brk();
        text += form.link(guestUrl);
    }
    QString audioInfo;
    if (m_Session && m_Session->getMyRoomAudioInfo(contact, audioInfo)) {
        if (!text.isEmpty())
            text += form.blank();
        QString audio = tr("Audio Only: ") + audioInfo;
        // The order matters. "&" goes first, or the "&" of each "&nbsp;" would be escaped again;
        // line breaks go last, or the space inside "<br />" would be replaced and the tag broken.
        // "a & b" becomes "a&nbsp;&amp;&nbsp;b".
        if (html)
            audio = audio.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
                        .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))
                        .replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
        text += audio;
    }
    if (!guestUrl.isEmpty())
        text += form.blank() + tr("NOTE: The guest experience is optimized for the Chrome browser.");
    return text;
}

// Both conditions are needed: the platform value without a room address still gives the general
// subject. The contact must not be null.
QString MyRoomHelper::subject(Zelq::Contacts::IContact* contact)
{
    if (contact->getMeetingPlatform() == 2 && !contact->getPluvoMyPersonalRoomUrl().isEmpty())
        return tr("%1's Personal Room").arg(contact->getName());
    return tr("%1 would like you to join a meeting").arg(contact->getName());
}

QString MyRoomHelper::getPluvoMeetingInvitation(bool html) const
{
    Zelq::Contacts::IContact* own = ownContact();
    GUARD_RETURN_VALUE(own, QString());
    const Form form{html};
    const QString help = QString::fromLatin1(kPluvoJoinHelpUrl);
    // One expression serves both forms; only breaks, bold marks and links differ. The bare newline
    // after the notice's heading breaks the line in plain text and counts as a space in HTML.
    return form.blank() + tr("-- Do not delete or change any of the following text. --") + form.blank() +
           form.bold(tr("Join meeting in my Pluvo Personal Room")) + form.brk() +
           form.link(own->getPluvoMyPersonalRoomUrl()) + form.blank() +
           tr("Can't join the meeting? See %1.").arg(form.link(help)) + form.blank() +
           tr("IMPORTANT NOTICE: ") + QLatin1Char('\n') +
           tr("Please note that this Pluvo service allows audio and other information sent during the session to be "
              "recorded, which may be discoverable in a legal matter. By joining this session, you automatically "
              "consent to such recordings. If you do not consent to being recorded, discuss your concerns with the "
              "host or do not join the session.");
}

// A null contact counts as one without a room number, so the code after the first return can use
// the contact untested. Number 5550100 with conference ID 7 gives "My Room\n5550100\nConference
// ID: 7\n".
QString MyRoomHelper::toolTipText(Zelq::Contacts::IContact* contact, bool hideWhenEmpty, bool hideModeratorCode)
{
    const QString number = contact ? contact->getRoomNumber() : QString();
    if (number.isEmpty())
        return hideWhenEmpty ? QString() : tr("My Room\n");
    QString text = tr("My Room\n") + tr("%1\n").arg(number);
    if (!contact->getConferenceId().isEmpty())
        text += tr("Conference ID: %1\n").arg(contact->getConferenceId());
    if (!contact->getSecurityCode().isEmpty())
        text += tr("Security PIN: %1\n").arg(contact->getSecurityCode());
    // The moderator line is the only one without a closing line break, so the text ends in a break
    // unless this line is added.
    if (!contact->getModeratorCode().isEmpty() && !hideModeratorCode)
        text += tr("Moderator PIN: %1").arg(contact->getModeratorCode());
    return text;
}

} // namespace Utils
