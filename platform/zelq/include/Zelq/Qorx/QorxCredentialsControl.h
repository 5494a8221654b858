#pragma once

#include <Zelq/Qorx/QorxErrorInfo.h>

#include <QObject>

namespace Zelq {
namespace Databases {
class UserLocalData;
}
namespace Qorx {

// Password expiry of the server-services credentials.
class QorxCredentialsControl : public QObject
{
    Q_OBJECT
public:
    explicit QorxCredentialsControl(Databases::UserLocalData* userData = nullptr,
                                    QObject* parent = nullptr);

    // Negative once the password has expired.
    int getDaysToPasswordExpiry() const { return m_DaysToExpiry; }
    // Simulation: the server reports the days left and the notice follows.
    void setDaysToPasswordExpiry(int days);

public slots:
    // The user dismissed the expiry notice now (user setting 69).
    void storeNotificationCancelledTimeStamp();
    void credentialsUpdateNeeded(int days, bool onlyNotify);

signals:
    void notifyCredentialsExpiry();
    void removeExpiryNotification();
    void passwordChangeResult(bool success, const Zelq::Qorx::QorxErrorInfo& errorInfo);

private:
    Databases::UserLocalData* m_UserData;
    int m_DaysToExpiry = 3650;
};

} // namespace Qorx
} // namespace Zelq
