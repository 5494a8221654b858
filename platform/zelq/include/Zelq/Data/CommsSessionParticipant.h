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
    Q_PROPERTY(bool inCall READ isInCall NOTIFY inCallChanged)
    Q_PROPERTY(bool muted READ getCallMuted NOTIFY participantMuteChanged)
    Q_PROPERTY(QString callHalfId READ getCallHalfId NOTIFY callHalfIdChanged)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(int chatAffiliation READ getChatAffiliation NOTIFY chatAffiliationChanged)
public:
    // The participant's standing in the conversation's chat room.
    enum ChatAffiliation {
        NoAffiliation = 0,
        Outcast = 1,
        Pending = 2, // asked to join the user's room; no contact of their own
        Member = 3,
        GuestPending = 4, // a guest waiting to be let in; no contact of their own
        Admin = 5,
        Moderator = 6,
        Owner = 7,
    };
    Q_ENUM(ChatAffiliation)
    enum ParticipantLeaveReason { Left = 0, Dismissed = 1, Kicked = 2 };
    Q_ENUM(ParticipantLeaveReason)
    // What a cloud conversation's participant row stands for: a person, or (GroupAll) the
    // entry that mentions everybody in the space.
    enum PluvoParticipantRole { PluvoPerson = 0, GroupAll = 1 };
    Q_ENUM(PluvoParticipantRole)
    Q_PROPERTY(int pluvoParticipantRole READ getPluvoParticipantRole CONSTANT)

    explicit CommsSessionParticipant(QObject* parent = nullptr);

    static bool isPendingOrGuestPending(int affiliation)
    {
        return affiliation == Pending || affiliation == GuestPending;
    }
    int getChatAffiliation() const { return m_ChatAffiliation; }
    // Emits chatAffiliationChanged when the value changes.
    void setChatAffiliation(int affiliation);
    // Why the participant left; Left until it is set.
    int getParticipantLeaveReason() const { return m_LeaveReason; }
    void setParticipantLeaveReason(int reason) { m_LeaveReason = reason; }

    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return Contact; }

    // The participant's contact, or null.
    Contacts::IContact* getContact() const;
    void setContact(Contacts::IContact* contact);

    // The name lists show: the contact's display name, else the given name.
    QString getName() const;
    void setName(const QString& name) { m_Name = name; }
    bool isOwnParticipant() const { return m_Own; }
    int getPluvoParticipantRole() const { return m_PluvoRole; }
    void setPluvoParticipantRole(int role) { m_PluvoRole = role; }
    void setOwnParticipant(bool own) { m_Own = own; }
    // A guest waiting to be let into the room.
    bool isGuestPending() const { return m_GuestPending; }
    void setGuestPending(bool pending);
    // Has read the conversation's latest message.
    bool isReader() const { return m_Reader; }
    void setReader(bool reader);
    // Types in the conversation's chat now.
    Q_PROPERTY(bool isTyper READ isTyper NOTIFY isTyperChanged)
    bool isTyper() const { return m_Typer; }
    void setTyper(bool typer);

signals:
    void changed();
    void isTyperChanged();

private:
    QPointer<Contacts::IContact> m_Contact;
    QString m_Name;
    bool m_Own = false;
    bool m_GuestPending = false;
    bool m_Reader = false;
    bool m_Typer = false;
    int m_ChatAffiliation = Member;
    int m_PluvoRole = PluvoPerson;
    int m_LeaveReason = Left;

    // The participant's part in the conversation's call (0 none; 2 and 3 are in the call).
public:
    int getCallParticipantRole() const { return m_CallParticipantRole; }
    void setCallParticipantRole(int role) { m_CallParticipantRole = role; }

private:
    int m_CallParticipantRole = 0;

    // The participant's part in the conversation's call and chat, as the moderator sees it.
public:
    // Unique among the participants of the run; what menus hand around to name one.
    int getId() const { return m_Id; }
    bool isInCall() const { return m_InCall; }
    bool getCallMuted() const { return m_Muted; }
    // The participant's leg of the conference call; empty without one.
    QString getCallHalfId() const { return m_CallHalfId; }
    // Bit 0: in the chat; bit 2: in the call.
    int getState() const { return m_State; }
    // Flags of the participant's call leg: 2 while muted.
    enum ParticipantCallState { CallStateMuted = 2 };
    int getParticipantCallState() const { return m_Muted ? CallStateMuted : 0; }
    // The participant's address in the chat room; empty when the room names them by contact.
    QString getChatUserId() const { return m_ChatUserId; }
    void setChatUserId(const QString& id) { m_ChatUserId = id; }
    // How the meeting service names the participant; empty outside meetings.
    QString getOndParticipantId() const { return m_OndParticipantId; }
    void setOndParticipantId(const QString& id) { m_OndParticipantId = id; }

    // Simulation: each emits its signal when the value changes; leaving the call also
    // emits participantCallClosed.
    void setInCall(bool inCall);
    void setCallMuted(bool muted);
    void setCallHalfId(const QString& id);
    void setState(int state);

signals:
    void inCallChanged();
    void participantMuteChanged();
    void participantCallClosed();
    void callHalfIdChanged();
    void stateChanged();
    void chatAffiliationChanged();

private:
    const int m_Id;
    bool m_InCall = false;
    bool m_Muted = false;
    QString m_CallHalfId;
    int m_State = 0;
    QString m_ChatUserId;
    QString m_OndParticipantId;
};

} // namespace Data

namespace Models {
using CommsSessionParticipant = Data::CommsSessionParticipant;
} // namespace Models
} // namespace Zelq
