#include <Zelq/Contacts/IContact.h>

#include "ModuleState.h"
#include <QStringList>
#include <Zelq/Models/Helper.h>
#include <Zelq/Setting/Settings.h>

namespace Zelq {
namespace Contacts {

IContact::IContact(QObject* parent) : QObject(parent) {}

QString IContact::getJid() const { return m_Properties.value(Properties::Jid).toString(); }

QString IContact::getDisplayName() const
{
    const QString name = m_Properties.value(Properties::DisplayName).toString();
    return name.isEmpty() ? getJid() : name;
}

QVariant IContact::getProperty(Properties::Key key) const { return m_Properties.value(key); }

void IContact::setProperty(Properties::Key key, const QVariant& value)
{
    m_Properties.insert(key, value);
}

QString IContact::getName() const { return m_Properties.value(Properties::DisplayName).toString(); }

QString IContact::getSortKey() const
{
    const QString last = m_Properties.value(Properties::LastName).toString();
    const QString first = m_Properties.value(Properties::FirstName).toString();
    if (last.isEmpty() && first.isEmpty())
        return getName();
    return QStringList({last, first}).join(QLatin1Char(' ')).trimmed();
}

QString IContact::getShortName() const { return m_Properties.value(Properties::FirstName).toString(); }

QString IContact::getSecondName() const { return m_Properties.value(Properties::LastName).toString(); }

QString IContact::getThirdName() const { return m_Properties.value(Properties::Email).toString(); }

int IContact::getCallNumberKind() const
{
    for (Properties::Key key : {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
                                Properties::Extension, Properties::Pager, Properties::ConferenceNumber}) {
        if (!m_Properties.value(key).toString().isEmpty())
            return key;
    }
    return 0;
}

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

namespace {
}

void IContact::initializeFuriganaSelected(const QString& language)
{
    Internal::moduleState().furiganaSelected = Models::Helper::furiganaSelected(language);
}

void IContact::updateFuriganaSelected()
{
    const Setting::Settings application(1);
    const QString language =
        application.value(Setting::SettingKey(Setting::ApplicationKey::UiLanguage)).toString();
    Internal::moduleState().furiganaSelected = Models::Helper::furiganaSelected(language);
}

bool IContact::isFuriganaSelected() { return Internal::moduleState().furiganaSelected; }

} // namespace Contacts
} // namespace Zelq
