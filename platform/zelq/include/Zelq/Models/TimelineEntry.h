#pragma once

#include <Zelq/Actions/Source.h>

#include <QDateTime>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Models {

// One entry of the communication history; the source of its party's actions.
class TimelineEntry : public Actions::Source
{
    Q_OBJECT
    // What a chat row shows: its party and whether it holds something unread.
    Q_PROPERTY(QObject* party READ getPartyObject CONSTANT)
    // What a history row shows; set before the entry joins the history.
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(int mediaKind READ getMediaKind CONSTANT)
    Q_PROPERTY(QDateTime time READ getTime NOTIFY timeChanged)
    // A chat's last message; empty for other entries.
    Q_PROPERTY(QString lastMessage READ getLastMessage NOTIFY lastMessageChanged)
    Q_PROPERTY(int durationSeconds READ getDurationSeconds CONSTANT)
    Q_PROPERTY(bool newComms READ hasNewComms NOTIFY newCommsChanged)
public:
    enum Type { Call = 0, Chat = 1, VoiceMail = 2, MultiContactChat = 9 };
    Q_ENUM(Type)
    // What a voice-mail entry carries.
    enum SubType { Audio = 0, Video = 1, Fax = 2 };
    Q_ENUM(SubType)

    explicit TimelineEntry(QObject* parent = nullptr);

    QList<Actions::ActionData> getActions() override { return {}; }
    Actions::Source::Type getSourceType() const override { return Actions::Source::Contact; }

    // The entry's party, or null.
    Contacts::IContact* getContact() const;
    QObject* getPartyObject() const;
    void setContact(Contacts::IContact* contact);

    int getType() const { return m_Type; }
    void setType(int type) { m_Type = type; }
    // 0 audio, 1 video, anything else fax.
    int getMediaKind() const { return m_MediaKind; }
    void setMediaKind(int kind) { m_MediaKind = kind; }
    // The history's id of the entry.
    QString getId() const { return m_Id; }
    void setId(const QString& id) { m_Id = id; }
    // The party's address: a JID, SIP address or number.
    QString getAddress() const { return m_Address; }
    void setAddress(const QString& address) { m_Address = address; }
    // The party's name as the server gives it where no contact does (a room's); may be empty.
    QString getPartyName() const { return m_PartyName; }
    void setPartyName(const QString& name) { m_PartyName = name; }
    QDateTime getTime() const { return m_Time; }
    void setTime(const QDateTime& time);
    QString getLastMessage() const { return m_LastMessage; }
    void setLastMessage(const QString& text);
    // How long the call or the recording lasted; 0 when unknown or missed.
    int getDurationSeconds() const { return m_DurationSeconds; }
    void setDurationSeconds(int seconds) { m_DurationSeconds = seconds; }
    // A missed call, unread chat or unread voicemail the user has not yet seen.
    bool hasNewComms() const { return m_NewComms; }
    void setNewComms(bool newComms);

public slots:
    // The user saw the chat's unread messages, or the missed call; other types ignore it.
    void dismissUnreadMessages();
    void resetMissedCalls();

signals:
    void newCommsChanged();
    void timeChanged();
    void lastMessageChanged();

private:
    bool isChatType() const;

    QPointer<Contacts::IContact> m_Contact;
    int m_Type = Call;
    int m_MediaKind = Audio;
    QString m_Id;
    QString m_Address;
    QString m_PartyName;
    QDateTime m_Time;
    QString m_LastMessage;
    int m_DurationSeconds = 0;
    bool m_NewComms = false;
};

} // namespace Models
} // namespace Zelq
