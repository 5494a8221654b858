// QmlHelper: construction, the day-change timer, dates, durations, sizes and search hits.
#include "libqml/utils/qml_helper.h"
#include "libqml/utils/qml_helper_tr.h"

#include "Utils/connect_check.h"
#include "Utils/merge_ranges.h"
#include "Utils/string_helper.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Utils/SettingsValueString.h>
#include <Zelq/Utils/Utils.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QtMath>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace QML {

namespace {

const int kApplicationSettings = 1;
// What the helper reports before any language has been chosen.
const char* const kDefaultLanguage = "en_US";

} // namespace

QmlHelper::QmlHelper(QObject* parent) : QObject(parent)
{
    // Both tables map a state number to an icon name and differ only for 0, 6 and 14 to 17. State
    // 0 has an entry only in the avatar table, and 24 has none in either.
    m_PresenceIcons = {{1, "presence_pending"}, {2, "presence_inactive"}, {3, "presence_inactive"},
                       {4, "presence_away"}, {5, "presence_away"}, {6, "presence_inactive"},
                       {7, "presence_away"}, {8, "presence_away"}};
    m_AvatarPresenceIcons = {{0, "presence_inactive"}, {1, "presence_pending"}, {2, "presence_inactive"},
                             {3, "presence_inactive"}, {4, "presence_away"}, {5, "presence_away"},
                             {6, "presence_incall"}, {7, "presence_away"}, {8, "presence_away"}};
    for (int state = 9; state <= 12; ++state)
        m_PresenceIcons[state] = m_AvatarPresenceIcons[state] = QStringLiteral("presence_present");
    for (int state = 13; state <= 23; ++state)
        m_PresenceIcons[state] = m_AvatarPresenceIcons[state] = QStringLiteral("presence_busy");
    // These lines must stay behind the loop over 13 to 23, which would otherwise overwrite them
    // with the busy icon.
    m_AvatarPresenceIcons[14] = m_AvatarPresenceIcons[15] = QStringLiteral("presence_inmeeting");
    m_AvatarPresenceIcons[16] = m_AvatarPresenceIcons[17] = QStringLiteral("presence_incall");
    for (int state : {25, 26, 27, 29, 30, 32})
        m_PresenceIcons[state] = m_AvatarPresenceIcons[state] = QStringLiteral("presence_away");
    for (int state : {28, 31})
        m_PresenceIcons[state] = m_AvatarPresenceIcons[state] = QStringLiteral("presence_busy");

    const QString blf = QStringLiteral("qrc:/windows/TeamTelephony/blf_%1.png");
    m_BlfIcons = {{1, blf.arg("offline")}, {2, blf.arg("available")}, {3, blf.arg("ringing")},
                  {4, blf.arg("ringing")}, {5, blf.arg("incall")}};

    // The application object is the lambda's context, so Qt drops the connection when either it or
    // this helper is destroyed.
    if (AppContext* app = AppContext::instance())
        CHECKED_CONNECT(this, &QmlHelper::customVestoUrlClicked, QCoreApplication::instance(),
                        [app](const QString& url) { app->notifyCustomVestoUrlClicked(url); });

    m_DayChangeUpdateTimer = new QTimer(this);
    // Slots run in the order they were connected: dayChanged is delivered first, then the timer is
    // set for the next midnight. The timer repeats, so without the restart one begun at 22:00
    // would go on firing every two hours.
    CHECKED_CONNECT(m_DayChangeUpdateTimer, &QTimer::timeout, this, &QmlHelper::dayChanged);
    CHECKED_CONNECT(m_DayChangeUpdateTimer, &QTimer::timeout, this, &QmlHelper::startDayChangeTimer);
    startDayChangeTimer();

    // getActiveLanguage() uses this pointer unchecked, so it has to be set before the language is
    // first asked for.
    m_ActiveLanguageSetting = new Zelq::Utils::SettingsValueString(
        kApplicationSettings, Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage),
        QString::fromLatin1(kDefaultLanguage), nullptr, this);
    CHECKED_CONNECT(m_ActiveLanguageSetting, &Zelq::Utils::SettingsValueString::valueChanged, this,
                    &QmlHelper::activeLanguageChanged);
}

QmlHelper::~QmlHelper() = default;

QString QmlHelper::getActiveLanguage() const { return m_ActiveLanguageSetting->value(); }

QLocale QmlHelper::languageLocale() const { return QLocale(getActiveLanguage()); }

int QmlHelper::msecsToNextDay() const
{
    const QDateTime now = Zelq::Utils::now().toLocalTime();
    // Built as local midnight rather than by adding 24 hours, so days of 23 or 25 hours at a clock
    // change come out right. At 23:59:30 the result is 30000; even 25 hours of milliseconds fit in
    // an int.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), Qt::LocalTime);
    return int(std::max<qint64>(0, now.msecsTo(midnight)));
}

void QmlHelper::startDayChangeTimer()
{
    if (!m_DayChangeUpdateTimer) {
        KWO_LOG(4) << "m_DayChangeUpdateTimer" << " failed";
        return;
    }
    const int interval = msecsToNextDay();
    KWO_LOG(2) << "Day change update timer started to time in msecs :" << interval;
    m_DayChangeUpdateTimer->start(interval);
}

bool QmlHelper::use24HourClock() const
{
    // Qt's time formats mark the 12-hour clock with an "a" or "A": "h:mm AP" gives false, "HH:mm"
    // gives true.
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    return !format.contains(QLatin1Char('a')) && !format.contains(QLatin1Char('A'));
}

QString QmlHelper::amText() const { return QLocale::system().amText(); }

QString QmlHelper::pmText() const { return QLocale::system().pmText(); }

QString QmlHelper::formatTime(const QDateTime& dateTime) const
{
    return Utils::StringHelper::formatTime(dateTime.time());
}

QString QmlHelper::formatDate(const QDateTime& dateTime) const { return formatDate(dateTime.date()); }

QString QmlHelper::formatDate(const QDate& date) const
{
    return QLocale::system().toString(date, QLocale::NarrowFormat);
}

QString QmlHelper::formatDateTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    return qmlHelperTr("%1 %2", "Date and time").arg(formatTime(dateTime), formatDate(dateTime));
}

QString QmlHelper::formatHistoryEntryTime(const QDateTime& dateTime) const
{
    // The date is compared as given, without conversion, so dateTime is expected in local time.
    if (dateTime.date() == Zelq::Utils::now().toLocalTime().date())
        return qmlHelperTr("Today, %1").arg(formatTime(dateTime));
    // The narrow date and time as the row's time of day shows it: without seconds, which some
    // locales' narrow formats carry.
    const QLocale locale = QLocale::system();
    return locale.toString(dateTime, Utils::StringHelper::timeFormatWithoutSeconds(
                                         locale.dateTimeFormat(QLocale::NarrowFormat)));
}

QString QmlHelper::formatHistoryEntryDay(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    // Positive for past days. On 10 May, 9 May gives 1 (yesterday), 4 May gives 6 and shows its
    // weekday, and 3 May gives 7 and shows the date, since its weekday would be the same as
    // today's. Future dates are negative and show the date as well.
    const qint64 days = date.daysTo(Zelq::Utils::now().toLocalTime().date());
    if (days == 0)
        return qmlHelperTr("Today");
    if (days == 1)
        return qmlHelperTr("Yesterday");
    if (days >= 2 && days <= 6)
        return languageLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
    return formatDate(date);
}

QString QmlHelper::formatPresenceExpirationTime(const QDateTime& dateTime) const
{
    if (!dateTime.isValid())
        return QString();
    const QDateTime local = dateTime.toLocalTime();
    // Counts midnights crossed, not spans of 24 hours: from 23:00 to 01:00 is one day, so the
    // weekday is added. Past days and those seven or more ahead take the full narrow format.
    const qint64 days = Zelq::Utils::now().toLocalTime().daysTo(local);
    if (days == 0)
        return formatTime(local);
    if (days >= 1 && days <= 6)
        return qmlHelperTr("%1, %2").arg(languageLocale().dayName(local.date().dayOfWeek(), QLocale::ShortFormat),
                                    formatTime(local));
    return languageLocale().toString(local, QLocale::NarrowFormat);
}

QString QmlHelper::formatSize(qlonglong bytes) const { return Utils::StringHelper::sizeText(bytes); }

QString QmlHelper::formatHistoryEntryDuration(const QTime& time, bool leadingZeroes) const
{
    if (!time.isValid())
        return QString();
    // Hours appear only when there are some: five minutes and seven seconds give "05:07" or
    // "5:07", with one hour more "01:05:07" or "1:05:07".
    if (time.hour() == 0)
        return time.toString(leadingZeroes ? QStringLiteral("mm:ss") : QStringLiteral("m:ss"));
    return time.toString(leadingZeroes ? QStringLiteral("hh:mm:ss") : QStringLiteral("h:mm:ss"));
}

QString QmlHelper::formatDurationinMsecs(qlonglong ms, bool leadingZeroes) const
{
    // The duration is turned into a time of day, so it has to be below 24 hours: 3725000 ms become
    // 1:02:05.
    return formatHistoryEntryDuration(QTime(0, 0).addMSecs(int(ms)), leadingZeroes);
}

QString QmlHelper::elideText(const QString& text, int maxWidth, const QString& fontFamily, int fontSize) const
{
    QFont font(fontFamily);
    // setPixelSize() needs a positive size; with zero or less the font keeps its default size.
    if (fontSize > 0)
        font.setPixelSize(fontSize);
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, maxWidth);
}

int QmlHelper::calcTextWidth(const QString& text, const QFont& font) const
{
    // Rounded up: a Text lays its glyphs out at fractional widths, and a row that reserves the
    // rounded-down width lets its last item run past the row's edge.
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

void QmlHelper::findHighlightRanges(const QString& full, int shownLength, const QString& needle,
                                    QList<Range>& ranges)
{
    // An empty needle would match at every start without moving on, so the loop would not end; a
    // shown length of 0 would put the ellipsis range at -1.
    if (needle.isEmpty() || shownLength <= 0)
        return;
    int from = 0;
    for (;;) {
        // Searches the full text but yields ranges in the shown one. If "conference" is shown as
        // "confe…" (length 6), "nfe" gives (2, 3), "ren" at 5 is cut to (5, 1), and "nce" at 7
        // lies behind the cut and marks the ellipsis, also (5, 1).
        const int position = full.indexOf(needle, from, Qt::CaseInsensitive);
        if (position < 0)
            return;
        Range range(position, needle.size());
        bool last = false;
        if (position >= shownLength) {
            // In the elided part: the ellipsis stands for it.
            range = Range(shownLength - 1, 1);
            last = true;
        } else if (position + needle.size() >= shownLength) {
            range = Range(position, shownLength - position);
            last = true;
        }
        if (!ranges.contains(range))
            ranges.prepend(range);
        // Later hits would all fall on the ellipsis, which is marked already.
        if (last)
            return;
        // Continues behind the hit, so hits of one needle do not overlap: "aa" in "aaaa" is found
        // at 0 and 2.
        from = position + needle.size();
    }
}

// Returns two strings: the text as HTML with the hits in styled spans, then "true" or "false" for
// whether it was elided.
QStringList QmlHelper::modifyStyle(const QString& text, const QString& search, const QString& style,
                                   const QString& fontFamily, int fontSize, int maxWidth) const
{
    const QString shown = elideText(text, maxWidth, fontFamily, fontSize);
    const bool elided = shown != text;

    // Hits are searched in the plain texts, so that a search never lands inside an entity.
    QList<Range> ranges;
    if (!search.isEmpty()) {
        findHighlightRanges(text, shown.size(), search, ranges);
        // The single words count only when the whole phrase has no hit: "john smith" is not found
        // in "Smith, John", so both words are marked separately.
        if (ranges.isEmpty()) {
            for (const QString& part : search.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                findHighlightRanges(text, shown.size(), part, ranges);
        }
    }
    // The merge receives the ranges by descending end. Its result is sorted again by start,
    // because the loop below builds the text from left to right.
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
        return a.first + a.second > b.first + b.second;
    });
    QList<Range> merged = Utils::mergeOverlappingRanges(ranges);
    std::sort(merged.begin(), merged.end());

    QString result;
    int position = 0;
    for (const Range& range : qAsConst(merged)) {
        // Starting no earlier than the last end keeps characters from being output twice if ranges
        // still overlap.
        const int start = std::max(range.first, position);
        const int end = std::min<int>(range.first + range.second, shown.size());
        if (end <= start)
            continue;
        // Pieces are cut first and escaped afterwards, since the ranges count plain characters and
        // "<" grows to four when escaped.
        result += shown.mid(position, start - position).toHtmlEscaped();
        // Both arguments are filled in one pass, so a "%1" in the text stays as it is. The style
        // goes in unescaped and must not contain a double quote.
        result += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, shown.mid(start, end - start).toHtmlEscaped());
        position = end;
    }
    // Adds what follows the last hit, or the whole text when there was none.
    result += shown.mid(position).toHtmlEscaped();
    return {result, elided ? QStringLiteral("true") : QStringLiteral("false")};
}

QRect QmlHelper::availableScreenGeometry(const QPoint& globalPos) const
{
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    // A point outside all screens falls back to the primary one; with no screen at all the
    // rectangle is empty.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint QmlHelper::cursorPosition() const
{
    // Global coordinates, the kind availableScreenGeometry() takes.
    return QCursor::pos();
}

} // namespace QML
