#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

// Writes the invitations to the user's personal room and to the cloud meeting room, and
// delivers them to the clipboard (HTML and plain text) or to the mail program.
class MyRoomHelper : public QObject
{
    Q_OBJECT
public:
    explicit MyRoomHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    // Copies the room invitation, with a fresh guest link when the room offers guests.
    void copyInvitation();
    // Opens an e-mail with the room invitation and a fresh guest link.
    void emailGuestLink();
    // Hands a fresh guest link to the session (guestJoinLinkReceived).
    void getInvitation();
    // Opens an e-mail with the room invitation, with a guest link when the room offers guests.
    void sendInvitation();

    QString getPluvoMeetingInvitation(bool html) const;
    void copyPluvoMeetingInvitation();
    void sendPluvoMeetingInvitationViaEmail();

    // Puts the names of the personal room's attendees on the clipboard as plain text.
    void copyAttendeeNamesToClipboard();

    static void copyHtmlToClipboard(const QString& text, const QString& html);
    static QString toolTipText(Zelq::Contacts::IContact* contact, bool hideWhenEmpty, bool hideModeratorCode);

signals:
    void doOpenUrl(const QString& email);
    void guestInvitationCopied();

public slots:
    void guestInvitationReadyToBeCopied(const QString& from, const QString& guestUrl);
    void guestInvitationReadyToBeSentViaEmail(const QString& from, const QString& guestUrl);
    void guestInvitationReadyToBeNotified(const QString& from, const QString& guestUrl);
    void guestLinkReadyToBeSentViaEmail(const QString& from, const QString& guestUrl);
    void handleOpenUrl(const QString& email);

private:
    void copyInvitationText(const QString& guestUrl);
    void sendInvitationViaEmail(const QString& guestUrl);
    void sendLinkViaEmail(const QString& guestUrl) { sendInvitationViaEmail(guestUrl); }
    Zelq::Contacts::IContact* ownContact() const;
    QString invitation(Zelq::Contacts::IContact* contact, bool html, bool forEmail, const QString& guestUrl) const;
    // The room's dial string with its codes; empty unless the room offers dial-in (key 125).
    QString dialInText(Zelq::Contacts::IContact* contact) const;
    // The invitation link that the program itself opens ("zulk:" and Base64 attributes).
    static QString roomLink(const QString& dialIn, const QString& chat, const QString& jid);
    static QString subject(Zelq::Contacts::IContact* contact);
    void emitMail(const QString& body, const QString& subjectText);
    // Connects one answer slot to the room's next invitation; false without a room.
    template <typename Slot>
    bool requestGuestInvitation(Slot slot);
    template <typename Slot>
    void stopListening(Slot slot);

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Utils
