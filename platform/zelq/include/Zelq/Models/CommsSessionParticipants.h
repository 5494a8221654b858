#pragma once

#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MyRoom/MeetMeErrorType.h>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace Utils {
class StringProvider;
}
namespace Communications {
class CallActionsHandler;
}
namespace Models {

// The participants of one conversation, one row each, in the order they joined.
class CommsSessionParticipants : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasParticipants READ hasParticipants NOTIFY participantsCountChanged)
public:
    enum Roles {
        NameRole = Qt::DisplayRole,
        ParticipantRole = 335,
        GuestPendingRole = 336,
        ReaderRole = 337,
        OwnRole = 338,
        ContactRole = 339, // the participant's contact, or null
        PluvoParticipantRoleRole = 341, // Data::CommsSessionParticipant::PluvoParticipantRole
    };

    explicit CommsSessionParticipants(QObject* parent = nullptr);
    ~CommsSessionParticipants() override;

    // Not owned; the program keeps it alive while sessions exist.
    static void setStringProvider(Utils::StringProvider* provider);
    static Utils::StringProvider* getStringProvider();

    QList<Data::CommsSessionParticipant*> getParticipants() const;
    // Those with the given ids (Data::CommsSessionParticipant::getId), in the model's order.
    QList<Data::CommsSessionParticipant*> getParticipants(const QList<int>& ids) const;
    // Everybody but the own participant.
    QList<Data::CommsSessionParticipant*> getParticipantsExcludeSelf() const;
    bool hasParticipants() const { return !m_Participants.isEmpty(); }
    bool hasPendingGuestParticipants() const;
    // Null when the own participant is not listed.
    Data::CommsSessionParticipant* getOwnParticipant() const;

    // Simulation: the model owns the participants it is given.
    void addParticipant(Data::CommsSessionParticipant* participant);
    // Deletes the participant; false when it is not listed.
    bool removeParticipant(Data::CommsSessionParticipant* participant);

    // Simulation: the chat's own events about a participant, each by the name lists show.
    // The participant joined the chat.
    void reportJoined(Data::CommsSessionParticipant* participant);
    // The participant leaves with that affiliation and reason, and is deleted.
    void reportLeft(Data::CommsSessionParticipant* participant, int affiliation, int reason);
    // A guest asks to be let in; listed as a pending participant.
    void reportGuestPending(Data::CommsSessionParticipant* guest);
    // The pending guest was let in.
    void reportGuestAccepted(Data::CommsSessionParticipant* guest);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void participantsCountChanged();
    void readersChanged();
    // A listed participant's contact was renamed.
    void participantNameChanged(int contactId, const QString& name);
    void participantsJoinedChat(const QStringList& names);
    void participantLeftChat(const QString& name,
                             Zelq::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                             Zelq::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void participantGuestPending(const QString& name);
    void guestParticipantAccepted(const QString& name);

private:
    void onParticipantChanged();

    QList<Data::CommsSessionParticipant*> m_Participants;

    // Conference control: the call's actions on participants and their failures.
public:
    // Not owned; null while the conversation has no conference control.
    Communications::CallActionsHandler* getCallActionsHandler() const { return m_CallActionsHandler; }
    // Simulation: emits callActionsHandlerChanged when it changes.
    void setCallActionsHandler(Communications::CallActionsHandler* handler);
    // Simulation: the conference refused a command.
    void reportError(MyRoom::MeetMeErrorType type) { emit errorReceived(type); }
    // Simulation: the room's owner came or went.
    void reportOwnerChange() { emit hasOwnerChanged(); }

signals:
    void errorReceived(Zelq::MyRoom::MeetMeErrorType type);
    void callActionsHandlerChanged(Zelq::Communications::CallActionsHandler* handler);
    void hasOwnerChanged();

private:
    Communications::CallActionsHandler* m_CallActionsHandler = nullptr;
};

} // namespace Models
} // namespace Zelq
