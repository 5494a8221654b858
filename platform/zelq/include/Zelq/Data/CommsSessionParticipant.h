#pragma once

#include <Zelq/Actions/Source.h>

#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Data {

// One participant of a conversation.
class CommsSessionParticipant : public Actions::Source
{
    Q_OBJECT
public:
    // A participant's standing in a chat room; 2 and 4 are the waiting ones without a
    // contact of their own.
    enum ChatAffiliation {
        AffiliationNone = 0,
        AffiliationOutcast = 1,
        AffiliationPending = 2,
        AffiliationMember = 3,
        AffiliationGuestPending = 4,
        AffiliationAdmin = 5,
        AffiliationModerator = 6,
        AffiliationOwner = 7,
    };
    Q_ENUM(ChatAffiliation)
    // Why a participant left the chat.
    enum ParticipantLeaveReason {
        LeaveReasonLeft = 0,
        LeaveReasonDismissed = 1,
        LeaveReasonKicked = 2,
    };
    Q_ENUM(ParticipantLeaveReason)

    explicit CommsSessionParticipant(QObject* parent = nullptr);

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return Contact; }

    // The participant's contact, or null.
    Contacts::IContact* getContact() const;
    void setContact(Contacts::IContact* contact);

    // The name lists show: the contact's display name, else the given name.
    QString getName() const;
    void setName(const QString& name) { m_Name = name; }
    bool isOwnParticipant() const { return m_Own; }
    void setOwnParticipant(bool own) { m_Own = own; }
    // A guest waiting to be let into the room.
    bool isGuestPending() const { return m_GuestPending; }
    void setGuestPending(bool pending);
    // Has read the conversation's latest message.
    bool isReader() const { return m_Reader; }
    void setReader(bool reader);

signals:
    void changed();

private:
    QPointer<Contacts::IContact> m_Contact;
    QString m_Name;
    bool m_Own = false;
    bool m_GuestPending = false;
    bool m_Reader = false;

    // The participant's part in the conversation's call (0 none; 2 and 3 are in the call).
public:
    int getCallParticipantRole() const { return m_CallParticipantRole; }
    void setCallParticipantRole(int role) { m_CallParticipantRole = role; }

private:
    int m_CallParticipantRole = 0;
};

} // namespace Data

namespace Models {
using CommsSessionParticipant = Data::CommsSessionParticipant;
} // namespace Models
} // namespace Zelq
