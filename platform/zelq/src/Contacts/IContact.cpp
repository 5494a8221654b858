#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Contacts {

IContact::IContact(QObject* parent) : QObject(parent) {}

int IContact::getMeetingPlatform() const { return m_MeetingPlatform; }

void IContact::setMeetingPlatform(int platform)
{
    if (platform == m_MeetingPlatform)
        return;
    m_MeetingPlatform = platform;
    emit meetingPlatformChanged();
}

QString IContact::getPluvoMyPersonalRoomUrl() const { return m_PluvoMyPersonalRoomUrl; }

void IContact::setPluvoMyPersonalRoomUrl(const QString& url)
{
    if (url == m_PluvoMyPersonalRoomUrl)
        return;
    m_PluvoMyPersonalRoomUrl = url;
    emit pluvoMyPersonalRoomUrlChanged(url);
}

} // namespace Contacts
} // namespace Zelq
