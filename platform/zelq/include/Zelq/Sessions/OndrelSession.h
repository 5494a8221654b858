#pragma once

#include <Zelq/Sessions/Ondrel.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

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
    // Connection details of the meeting; the token admits to it.
    Q_PROPERTY(QString mssUrl READ getMssUrl NOTIFY detailsChanged)
    Q_PROPERTY(QString sipRequestUri READ getSipRequestUri NOTIFY detailsChanged)
    Q_PROPERTY(QString sipOutboundProxy READ getSipOutboundProxy NOTIFY detailsChanged)
    Q_PROPERTY(QString participantId READ getParticipantId NOTIFY detailsChanged)
    Q_PROPERTY(QString authToken READ getAuthToken NOTIFY detailsChanged)
    Q_PROPERTY(QString numbersUrl READ getNumbersUrl NOTIFY detailsChanged)
    // Display texts of the dial-in numbers and of the participants.
    Q_PROPERTY(QStringList pstnNumbers READ getPstnNumbers NOTIFY detailsChanged)
    Q_PROPERTY(QStringList participants READ getParticipants NOTIFY detailsChanged)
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
    QString getMssUrl() const { return m_Details.value(QStringLiteral("mssUrl")).toString(); }
    QString getSipRequestUri() const { return m_Details.value(QStringLiteral("sipRequestUri")).toString(); }
    QString getSipOutboundProxy() const { return m_Details.value(QStringLiteral("sipOutboundProxy")).toString(); }
    QString getParticipantId() const { return m_Details.value(QStringLiteral("participantId")).toString(); }
    QString getAuthToken() const { return m_Details.value(QStringLiteral("authToken")).toString(); }
    QString getNumbersUrl() const { return m_Details.value(QStringLiteral("numbersUrl")).toString(); }
    QStringList getPstnNumbers() const { return m_Details.value(QStringLiteral("pstnNumbers")).toStringList(); }
    QStringList getParticipants() const { return m_Details.value(QStringLiteral("participants")).toStringList(); }

    // Moderator controls; participants are addressed by their display text.
    Q_INVOKABLE void muteAll(bool mute);
    Q_INVOKABLE void closeConference();
    Q_INVOKABLE void muteParticipant(const QString& participant, bool mute);
    Q_INVOKABLE void dismissParticipant(const QString& participant);

    // Simulation: its manager sets these as the meeting server answers; each change emits its
    // signal.
    void setCloseCode(Ondrel::CloseCode code);
    void setErrorCode(ErrorCode code);
    void setSessionName(const QString& name);
    void setState(int state);
    // Keys as the properties above.
    void setDetails(const QVariantMap& details);
    // The meeting server refused a command.
    void reportCommandError(const QString& command, int code) { emit commandError(command, code); }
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
    void detailsChanged();
    void commandError(const QString& command, int code);

private:
    Ondrel::CloseCode m_CloseCode = Ondrel::None;
    ErrorCode m_ErrorCode = NoError;
    QString m_SessionName;
    int m_State = 0;
    QPointer<OndrelParticipant> m_OwnParticipant;
    QVariantMap m_Details;
};

} // namespace Sessions
} // namespace Zelq
