#pragma once

#include <Zelq/Sessions/Ondrel.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Sessions {

class OndrelParticipant;

// The meeting of the meeting-only edition.
class OndrelSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ErrorCode errorCode READ getErrorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(QString sessionName READ getSessionName NOTIFY sessionNameChanged)
    // A SubSession::State value.
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QObject* ownParticipant READ getOwnParticipantObject NOTIFY ownParticipantChanged)
public:
    enum ErrorCode { NoError = 0, NotStarted = 1, JoinFailed = 2 };
    Q_ENUM(ErrorCode)

    explicit OndrelSession(QObject* parent = nullptr);

    Ondrel::CloseCode getCloseCode() const;
    ErrorCode getErrorCode() const;
    QString getSessionName() const;
    int getState() const;
    OndrelParticipant* getOwnParticipant() const;
    QObject* getOwnParticipantObject() const;

    // Simulation: the control object drives these; each change emits its signal.
    void setCloseCode(Ondrel::CloseCode code);
    void setErrorCode(ErrorCode code);
    void setSessionName(const QString& name);
    void setState(int state);
    // The session owns the participant.
    void setOwnParticipant(OndrelParticipant* participant);
    // The meeting asks the own participant, now a guest, for a name.
    void requestGuestName(OndrelParticipant* guest)
    {
        setOwnParticipant(guest);
        emit guestNameNeeded(guest);
    }

signals:
    void errorCodeChanged();
    void sessionNameChanged();
    void stateChanged();
    void ownParticipantChanged();
    void guestNameNeeded(Zelq::Sessions::OndrelParticipant* participant);

private:
    Ondrel::CloseCode m_CloseCode = Ondrel::None;
    ErrorCode m_ErrorCode = NoError;
    QString m_SessionName;
    int m_State = 0;
    QPointer<OndrelParticipant> m_OwnParticipant;
};

} // namespace Sessions
} // namespace Zelq
