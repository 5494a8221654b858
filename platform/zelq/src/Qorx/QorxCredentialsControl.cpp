/*
 * Keeps the number of days until the password expires and announces it by signal. The moment a
 * notice was dismissed is stored in the settings opened for the given user data, as milliseconds
 * since the epoch.
 */
#include <Zelq/Qorx/QorxCredentialsControl.h>

#include "Simulation/Parts.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Utils.h>

namespace Zelq {
namespace Qorx {

QorxCredentialsControl::QorxCredentialsControl(Databases::UserLocalData* userData, QObject* parent)
    : QObject(parent), m_UserData(userData)
{
}

void QorxCredentialsControl::setDaysToPasswordExpiry(int days)
{
    m_DaysToExpiry = days;
    // Emitted on each call, even for an unchanged number, and after the field is set, so a slot
    // that reads it sees the new value.
    emit notifyCredentialsExpiry();
}

void QorxCredentialsControl::storeNotificationCancelledTimeStamp()
{
    Setting::Settings(0, m_UserData)
        .setValue(Setting::SettingKey(Setting::LastNoticeDismissal), Utils::now().toMSecsSinceEpoch());
}

void QorxCredentialsControl::credentialsUpdateNeeded(int days, bool onlyNotify)
{
    Simulation::recordRequest(QStringLiteral("credentials.updateNeeded"),
                              {{QStringLiteral("days"), days}, {QStringLiteral("onlyNotify"), onlyNotify}});
}

} // namespace Qorx
} // namespace Zelq
