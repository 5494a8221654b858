#pragma once

#include <Zelq/Actions/Source.h>

#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Models {

// One entry of the communication history; the source of its party's actions.
class TimelineEntry : public Actions::Source
{
    Q_OBJECT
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
    void setContact(Contacts::IContact* contact);

    int getType() const { return m_Type; }
    void setType(int type) { m_Type = type; }
    // 0 audio, 1 video, anything else fax.
    int getMediaKind() const { return m_MediaKind; }
    void setMediaKind(int kind) { m_MediaKind = kind; }
    // Not yet seen by the user (a missed call, an unread message or voicemail).
    bool hasNewComms() const { return m_NewComms; }
    void setNewComms(bool newComms) { m_NewComms = newComms; }


private:
    QPointer<Contacts::IContact> m_Contact;
    int m_Type = Call;
    int m_MediaKind = Audio;
    bool m_NewComms = false;
};

} // namespace Models
} // namespace Zelq
