#pragma once

#include <Zelq/Actions/ActionData.h>

#include <QObject>

class QAction;

namespace Zelq {
namespace Actions {

// One core action of a provider.
class Action : public QObject
{
    Q_OBJECT
    // Views pick an action's icon by it ("id" is taken in QML).
    Q_PROPERTY(Zelq::Actions::Action::Id actionId READ getId CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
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
        ChatPluvo = 35,
        ChatXmpp = 36,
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

    // Calls, chats, shares, rooms and mail: the conversation side runs them.
    static bool isCommunicationAction(Id id);
    // Profile and web-portal views of the contact card.
    static bool isContactCardAction(Id id);
    // The id's name for the log; its number when it has none.
    static QString enumToString(Id id);

    bool isEnabled() const;
    // What the provider's enablers (and the configuration) leave of the action.
    bool isEnabledByEnablers() const { return isEnabled(); }
    // Simulation: the provider's enablers and the configuration decide.
    void setEnabled(bool enabled);

    // What the source offers for this action (phone numbers as sub-actions).
    ActionData getData() const;
    void setData(const ActionData& data);

    // Triggering the QAction triggers this action; with its "SUBMENU_ACTION" property the
    // sub-action at that index is meant. With followEnabled the QAction follows isEnabled().
    void linkQAction(QAction* action, bool followEnabled);

public slots:
    // The simulated effect: the request "action.trigger" with the id, then triggered().
    void trigger();
    // Runs with the given data: the request "action.trigger" with the id and the data's
    // property type, then the provider's actionTriggered. A call that would hold the connected
    // call, or a second share of the user's screen, runs only with the user's consent: the
    // provider emits actionConfirmationRequired with the data marked as waiting (confirm state
    // 1), and that data, triggered again, runs without asking.
    void trigger(const Zelq::Actions::ActionData& data);

signals:
    void enabled(bool enabled);
    void enabledChanged();

signals:
    void triggered();

private:
    void onLinkedTriggered(QAction* action);

    Id m_Id;
    bool m_Enabled = true;
    ActionData m_Data;
};

} // namespace Actions
} // namespace Zelq
