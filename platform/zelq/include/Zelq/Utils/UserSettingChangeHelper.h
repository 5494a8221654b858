#pragma once

#include <Zelq/Models/Helper.h>

#include <QObject>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Utils {

// Reports user-setting changes that core objects follow; one per signed-in session.
class UserSettingChangeHelper : public QObject
{
    Q_OBJECT
public:
    // Replaces any previous helper.
    static UserSettingChangeHelper* Create(Databases::UserLocalData* userLocalData);
    // Null while none exists.
    static UserSettingChangeHelper* Instance();
    static void Destroy();

    Databases::UserLocalData* userLocalData() const { return m_UserLocalData; }

signals:
    void contactSortOrderChanged(Zelq::Models::Helper::PrimarySortField field);

private:
    explicit UserSettingChangeHelper(Databases::UserLocalData* userLocalData);

    Databases::UserLocalData* m_UserLocalData;
};

} // namespace Utils
} // namespace Zelq
