/*
 * Loads the profile picture flag from the user settings on construction and writes every later
 * change back before telling the views.
 */
#include "Providers/profile_picture_helper.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Providers {

namespace {
const int kPictureUserStore = 0;
Zelq::Setting::SettingKey showKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::UserKey::ShowProfilePictures);
}
Zelq::Databases::UserLocalData* sessionUserData(Zelq::Sessions::SessionManagerBase* session)
{
    return session ? session->userLocalData() : nullptr;
}
} // namespace

ProfilePictureHelper::ProfilePictureHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session)
{
    const Zelq::Setting::Settings user(kPictureUserStore, sessionUserData(session));
    // Using the setter also writes the value back, so the default of true becomes a stored
    // setting.
    setShowProfilePictures(user.value(showKey(), true).toBool());
}

void ProfilePictureHelper::setShowProfilePictures(bool show)
{
    m_Show = show;
    // m_Session turns null when the session is destroyed, which sessionUserData() allows for.
    Zelq::Setting::Settings user(kPictureUserStore, sessionUserData(m_Session));
    user.setValue(showKey(), show);
    // Emitted on every call, even when the value is the same.
    emit showProfilePicturesChanged();
}

} // namespace Providers
