#include "Utils/presence_helper.h"

#include "Utils/string_helper.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMenu>

namespace Utils {

namespace {
QString trText(const char* text, int n = -1)
{
    return QCoreApplication::translate("PresenceHelper", text, nullptr, n);
}

// The program-wide "now", which tests can pin.
QDateTime now()
{
    auto* service = Zelq::Simulation::Service::instance();
    return service && service->clock() ? service->clock()->now() : QDateTime::currentDateTimeUtc();
}
} // namespace

PresenceHelper::PresenceHelper(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent), m_Session(session)
{
}

PresenceHelper::PresenceHelper(Zelq::Sessions::SessionManagerBase* session, Zelq::Presence::PresenceData*,
                               QObject* parent)
    : QObject(parent), m_Session(session)
{
}

PresenceHelper::~PresenceHelper() { delete m_AvailabilityMenu; }

QMenu* PresenceHelper::getAvailabilityMenu()
{
    if (!m_AvailabilityMenu) {
        m_AvailabilityMenu = new QMenu();
        m_AvailabilityMenu->setTitle(QCoreApplication::translate("PresenceHelper", "Availability"));
        for (const char* state : {QT_TRANSLATE_NOOP("PresenceHelper", "Available"),
                                  QT_TRANSLATE_NOOP("PresenceHelper", "Away"),
                                  QT_TRANSLATE_NOOP("PresenceHelper", "Busy")})
            m_AvailabilityMenu->addAction(QCoreApplication::translate("PresenceHelper", state));
    }
    return m_AvailabilityMenu;
}

QString PresenceHelper::availabilityText(int state, bool indicateIfManual, bool isManual,
                                         bool allStates) const
{
    if (state < 1 || state > 33)
        return QString();
    const bool manual = indicateIfManual && isManual;
    const auto basic = [allStates, manual](const char* text, const char* manualText) {
        return allStates ? trText(manual ? manualText : text) : QString();
    };
    switch (state) {
    case 2: case 3:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Offline"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Offline"));
    case 4: case 7: case 8:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Away"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Away"));
    case 9: case 12:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Available"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Available"));
    case 13: case 18: case 19: case 21:
        return basic(QT_TRANSLATE_NOOP("PresenceHelper", "Busy"),
                     QT_TRANSLATE_NOOP("PresenceHelper", "Manual Busy"));
    case 1: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Pending"));
    case 5: case 11: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Mobile"));
    case 6: case 16: case 17: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Call"));
    case 10: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Deskphone"));
    case 14: case 15: case 28: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Meeting"));
    case 22: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Presenting"));
    case 23: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Calendar Meeting"));
    case 24: return QString();
    case 33: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Available"));
    default: return customStateToText(state);
    }
}

QString PresenceHelper::customStateToText(int state) const
{
    switch (state) {
    case 20: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Unavailable"));
    case 25: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Business Trip"));
    case 26: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Gone for The Day"));
    case 27: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Lunch"));
    case 28: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Meeting"));
    case 29: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Out of Office"));
    case 30: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Temporarily Out"));
    case 31: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Training"));
    case 32: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Vacation"));
    default: return QString();
    }
}

QString PresenceHelper::pluvoAvailabilityText(int state, const QDateTime& lastActiveTime,
                                              const QDateTime& expirationTime) const
{
    const auto until = [this, &expirationTime](const QString& text) {
        if (!expirationTime.isValid())
            return text;
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1 until %2"))
            .arg(text, formatExpirationTime(expirationTime));
    };
    switch (state) {
    case 7: return lastActiveText(lastActiveTime);
    case 12: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active"));
    case 15: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a meeting"));
    case 17: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a call"));
    case 22: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Presenting"));
    case 23: return trText(QT_TRANSLATE_NOOP("PresenceHelper", "In a calendar meeting"));
    case 21: return until(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Do Not Disturb")));
    case 29: return until(trText(QT_TRANSLATE_NOOP("PresenceHelper", "Out of Office")));
    default: return QString();
    }
}

QString PresenceHelper::lastActiveText(const QDateTime& lastActiveTime)
{
    if (!lastActiveTime.isValid())
        return QString();
    // A time in the future (clock skew) reads as just now.
    const qint64 minutes = qMax<qint64>(0, lastActiveTime.secsTo(now().toUTC()) / 60);
    if (minutes < 60)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active %1 minutes ago")).arg(minutes / 5 * 5);
    if (minutes < 1440)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active %n hours ago"), int(minutes / 60));
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Active on %1"))
        .arg(QLocale::system().toString(lastActiveTime.toLocalTime().date(), QLocale::ShortFormat));
}

QString PresenceHelper::formatExpirationTime(const QDateTime& expirationTime) const
{
    if (!expirationTime.isValid())
        return QString();
    const QDateTime local = expirationTime.toLocalTime();
    const qint64 days = now().toLocalTime().date().daysTo(local.date());
    const QString time = StringHelper::formatTime(local.time());
    if (days == 0)
        return time;
    if (days == 1)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Tomorrow, %1")).arg(time);
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1, %2"))
        .arg(QLocale::system().toString(local.date(), QLocale::ShortFormat), time);
}

QString PresenceHelper::formatDNDDuration(int minutes)
{
    if (minutes == 0)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "Clear"));
    if (minutes == 30)
        return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%1 minutes")).arg(30);
    return trText(QT_TRANSLATE_NOOP("PresenceHelper", "%n hours"), minutes / 60);
}

void PresenceHelper::setOwnLocation(const Zelq::Utils::Location::Info& info)
{
    if (m_OwnLocation == info)
        return;
    m_OwnLocation = info;
    emit ownLocationChanged();
}

void PresenceHelper::cbSoapActionLocationReceived(const Zelq::Utils::Location::Info& info)
{
    setOwnLocation(info);
}

void PresenceHelper::cbXmppLocationReceived(const Zelq::Utils::Location::Info& info)
{
    setOwnLocation(info);
}

void PresenceHelper::onOwnLocationReceived(Zelq::Utils::Location::Info info)
{
    setOwnLocation(info);
}

} // namespace Utils
