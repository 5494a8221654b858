#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Contacts {

// One contact, directory hit or ad-hoc party.
class IContact : public QObject
{
    Q_OBJECT
public:
    explicit IContact(QObject* parent = nullptr);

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

signals:
    void meetingPlatformChanged();
    void pluvoMyPersonalRoomUrlChanged(const QString& url);

private:
    int m_MeetingPlatform = 0;
    QString m_PluvoMyPersonalRoomUrl;
};

} // namespace Contacts
} // namespace Zelq
