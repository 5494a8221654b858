#pragma once

#include <Zelq/Contacts/Properties.h>
#include <Zelq/Presence/PresenceData.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Zelq {
namespace Contacts {

// One contact, directory hit or ad-hoc party.
class IContact : public QObject
{
    Q_OBJECT
public:
    explicit IContact(QObject* parent = nullptr);

    // QObject's own property access stays visible beside the contact properties.
    using QObject::property;
    using QObject::setProperty;
    QString getJid() const;
    // The display name, else the JID.
    QString getDisplayName() const;
    QVariant getProperty(Properties::Key key) const;
    void setProperty(Properties::Key key, const QVariant& value);

    // 0 none, 1 the room bridge, 2 the cloud meeting service.
    int getMeetingPlatform() const;
    void setMeetingPlatform(int platform);
    // The personal-room address on the cloud meeting service.
    QString getPluvoMyPersonalRoomUrl() const;
    void setPluvoMyPersonalRoomUrl(const QString& url);

    // Whether contacts sort by their Japanese reading, for the whole process. Initialised
    // from a language; later updates follow the user-interface language (application
    // setting 62).
    static void initializeFuriganaSelected(const QString& language);
    static void updateFuriganaSelected();
    static bool isFuriganaSelected();

    // The contact's presence, a child of it.
    Presence::PresenceData* presence()
    {
        if (!m_Presence)
            m_Presence = new Presence::PresenceData(this);
        return m_Presence;
    }

    // Identity and names as the list views use them.
    int getId() const { return m_Id; }
    void setId(int id) { m_Id = id; }
    // The name as stored, without a fallback.
    QString getName() const;
    // The text the contact is ordered by.
    QString getSortKey() const;
    QString getShortName() const;
    QString getSecondName() const;
    QString getThirdName() const;
    // The property key of the number a call goes to (20 to 24, 49), 0 without a number.
    int getCallNumberKind() const;
    Presence::PresenceData* getPresence() { return presence(); }

signals:
    void meetingPlatformChanged();
    void pluvoMyPersonalRoomUrlChanged(const QString& url);

private:
    int m_MeetingPlatform = 0;
    int m_Id = -1;
    QMap<int, QVariant> m_Properties;
    QString m_PluvoMyPersonalRoomUrl;
    Presence::PresenceData* m_Presence = nullptr;
};

} // namespace Contacts
} // namespace Zelq
