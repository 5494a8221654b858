/*
 * Keeps one process-wide helper behind static functions. Create() deletes the one before it, so
 * earlier pointers must not be kept; Instance() is null before Create() and after Destroy().
 */
#include <Zelq/Utils/UserSettingChangeHelper.h>

namespace Zelq {
namespace Utils {

namespace {
UserSettingChangeHelper* s_Instance = nullptr;
}

UserSettingChangeHelper::UserSettingChangeHelper(Databases::UserLocalData* userLocalData)
    : m_UserLocalData(userLocalData)
{
}

UserSettingChangeHelper* UserSettingChangeHelper::Create(Databases::UserLocalData* userLocalData)
{
    Destroy();
    s_Instance = new UserSettingChangeHelper(userLocalData);
    return s_Instance;
}

UserSettingChangeHelper* UserSettingChangeHelper::Instance() { return s_Instance; }

void UserSettingChangeHelper::Destroy()
{
    delete s_Instance;
    s_Instance = nullptr;
}

} // namespace Utils
} // namespace Zelq
