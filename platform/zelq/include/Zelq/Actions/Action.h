#pragma once

#include <QObject>

namespace Zelq {
namespace Actions {

// One core action of a provider.
class Action : public QObject
{
    Q_OBJECT
public:
    enum Id {
        None = 0,
        AnswerCall = 1,
        AnswerCallFromOtherDevice = 2,
        Chat = 3,
        AudioCall = 4,
        VideoCall = 5,
        QorxCall = 6,
        StartSharing = 7,
        JoinRoom = 8,
        InviteToMyRoom = 9,
        JoinHangout = 10,
        SendFile = 11,
        Email = 12,
        ViewVesto = 13,
        HideVesto = 14,
        CopyPhoneNumber = 15,
        SetFavorite = 16,
        RemoveFavorite = 17,
        ViewProfile = 18,
        EditProfile = 19,
        AddContact = 20,
        Subscribe = 21,
        Unsubscribe = 22,
        OpenWebAddress = 23,
        DeleteContact = 24,
        CallPark = 25,
        RetrieveParkedCall = 26,
        RetrieveParkedCallWithPhone = 27,
        PullCall = 28,
        Reserved29 = 29,
        TestCall = 30,
        EndAllCalls = 31,
        EndAllChats = 32,
        AddParticipantsTo = 33,
        CallTransferTo = 34,
        ChatAlt1 = 35,
        ChatAlt2 = 36,
        CopyGuestLink = 37,
        EmailGuestLink = 38,
        ResetGuestLink = 39,
        CallCenterQueues = 40,
        WebPopup = 41,
        AddToConference = 42,
    };
    Q_ENUM(Id)

    explicit Action(Id id, QObject* parent = nullptr);

    Id getId() const;

public slots:
    // The simulated effect: the request "action.trigger" with the id, then triggered().
    void trigger();

signals:
    void triggered();

private:
    Id m_Id;
};

} // namespace Actions
} // namespace Zelq
