/*
 * Turns raw codes, sizes, day counts and times into the texts users read, next to a few plain
 * string tools. The static methods share no state: each works from its arguments and, where
 * needed, the clock, the system locale or the installed translations. An object is needed only for
 * text(), the virtual call of the provider interface. Codes without a case of their own end in a
 * generic text or an empty string, so unknown values can be passed in.
 */
#include "Utils/string_helper.h"

#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Utils/Utils.h>

#include <QFontMetrics>
#include <QLocale>
#include <QObject>
#include <QTextDocument>
#include <QVector>

#include <algorithm>
#include <limits>

namespace Utils {

namespace {

// The shared texts are translated in the base object's context (QObject::tr).
const char* const kQorxComment = "ERROR DESCRIPTION GENERIC ERROR for Qorx call";

} // namespace

// Construction registers nothing, so the helper may never have been the provider. The comparison
// leaves a different provider in place if one was registered meanwhile.
StringHelper::~StringHelper()
{
    // The core keeps a bare pointer: never leave it pointing at a deleted helper.
    if (Zelq::Models::CommsSessionParticipants::getStringProvider() == this)
        Zelq::Models::CommsSessionParticipants::setStringProvider(nullptr);
}

QString StringHelper::text(bool variant)
{
    return variant ? QString() : QObject::tr("Unknown");
}

int StringHelper::textWidth(const QString& text, const QFont& font)
{
    // This is the advance to where a next character would start, not the bounding box of the ink,
    // so slanted glyphs can reach past it.
    return QFontMetrics(font).horizontalAdvance(text);
}

QDateTime StringHelper::dateTimeFromUtcOffset(const QString& offset)
{
    // Example: at 12:00 UTC, "-05:30" gives sign -1 and a shift of 330 minutes, so the result
    // reads 06:30. Since it is then marked as local time, it serves to show a clock, not to name
    // the current instant.
    QDateTime result = Zelq::Utils::now().toUTC();
    QString rest = offset;
    int sign = 1;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        if (rest.at(0) == QLatin1Char('-'))
            sign = -1;
        // The sign has to go before parsing, because "hh:mm" matches digits and the colon only.
        rest.remove(0, 1);
    }
    const QTime shift = QTime::fromString(rest, QStringLiteral("hh:mm"));
    if (shift.isValid())
        result = result.addSecs(qint64(sign) * (shift.hour() * 60 + shift.minute()) * 60);
    // The clock value stays the shifted UTC value.
    result.setTimeSpec(Qt::LocalTime);
    return result;
}

QString StringHelper::credentialTypeName(int type)
{
    switch (type) {
    case 0: return QObject::tr("SIP");
    case 1: return QObject::tr("IM Address (xmpp)");
    case 2: return QObject::tr("Varnholt ID");
    case 3: return QObject::tr("Corporate Directory (LDAP)");
    default: return QObject::tr("Unknown credentials type");
    }
}

// Counts the single-character insertions, deletions and substitutions that turn a into b,
// comparing case-sensitively. Only two rows of the distance table are kept, so memory grows with a
// alone.
int StringHelper::levenshteinDistance(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b.size();
    if (b.isEmpty())
        return a.size();
    // previous[i] is the distance from the first i characters of a to the part of b handled so
    // far. For "ab" and "b" the row starts as 0, 1, 2 and becomes 1, 1, 1, so the result is 1.
    QVector<int> previous(a.size() + 1);
    QVector<int> current(a.size() + 1);
    for (int i = 0; i <= a.size(); ++i)
        previous[i] = i;
    for (int j = 1; j <= b.size(); ++j) {
        current[0] = j;
        for (int i = 1; i <= a.size(); ++i) {
            const int substitution = previous[i - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[i] = std::min({previous[i] + 1, current[i - 1] + 1, substitution});
        }
        // After the swap the finished row is in previous, which is why the result is read from
        // there. The old values left in current are overwritten from index 0 upwards before they
        // are read.
        std::swap(previous, current);
    }
    return previous[a.size()];
}

QString StringHelper::decryptingContentText()
{
    return QObject::tr("Decrypting content...");
}

QString StringHelper::getVestoName(bool forUi)
{
    return forUi ? QObject::tr("Vesto", "In UI/, a localized Vesto name")
                 : QObject::tr("vesto", "In Accessibility UI/, a localized Vesto name");
}

QString StringHelper::getVestoMenuName()
{
    return QObject::tr("&Vesto", "In Menus/, a localized Vesto name with mnemonic added to to it");
}

QString StringHelper::passwordExpiryText(int days)
{
    // The smallest int is a marker, not a day count. It must be tested before the negative case,
    // where -days would overflow for it.
    if (days == std::numeric_limits<int>::min())
        return QObject::tr("You must change your password before logging in.");
    if (days < 0)
        return QObject::tr("Your password expired %1 day(s) ago. Please update your password.").arg(-days);
    if (days == 0)
        return QObject::tr("Your password expires today. Please update your password.");
    return QObject::tr("Your password expires in %1 day(s). Please update your password.").arg(days);
}

QString StringHelper::servicesText()
{
    return QObject::tr("Services");
}

// Units step by 1024 and the limits are exclusive: 1023 gives "1023 B", 1024 gives "1.0 KB" and
// 1536 gives "1.5 KB". Gigabytes are the largest unit, and the decimal point does not follow the
// locale.
QString StringHelper::sizeText(qint64 bytes)
{
    const qint64 kb = 1024;
    const qint64 mb = kb * 1024;
    const qint64 gb = mb * 1024;
    if (bytes < kb)
        return QObject::tr("%1 B").arg(bytes);
    if (bytes < mb)
        return QObject::tr("%1 KB").arg(QString::number(double(bytes) / kb, 'f', 1));
    if (bytes < gb)
        return QObject::tr("%1 MB").arg(QString::number(double(bytes) / mb, 'f', 1));
    return QObject::tr("%1 GB").arg(QString::number(double(bytes) / gb, 'f', 1));
}

QString StringHelper::unsupportedFeatureText()
{
    return QObject::tr("This message contains a feature that is not supported.");
}

QString StringHelper::videoSizeName(int size)
{
    switch (size) {
    case 12: return QObject::tr("Small");
    case 20: return QObject::tr("Medium");
    case 30: return QObject::tr("Large");
    case 31: return QObject::tr("HD");
    default: return QString();
    }
}

QString StringHelper::formatTime(const QTime& time)
{
    const QString format =
        timeFormatWithoutSeconds(QLocale::system().timeFormat(QLocale::ShortFormat));
    return QLocale::system().toString(time, format);
}

QString StringHelper::timeFormatWithoutSeconds(const QString& format)
{
    // "HH:mm:ss" has its first 's' at 6, so two characters go from 5, leaving "HH:mms"; the second
    // removal takes the other 's' and gives "HH:mm". A format without 's' comes back unchanged.
    QString result = format;
    const int first = result.indexOf(QLatin1Char('s'));
    if (first < 0)
        return result;
    // The separator before the seconds goes with them.
    const int from = first > 0 ? first - 1 : 0;
    result.remove(from, first - from + 1);
    result.remove(QLatin1Char('s'));
    return result;
}

QString StringHelper::htmlToPlainText(const QString& html)
{
    // The temporary document does the parsing, so entities are decoded and block elements become
    // line breaks.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString StringHelper::shareInitiateErrorText(int code)
{
    // The cast shows a negative code as a large unsigned number, -1 as 4294967295. The other share
    // texts do the same.
    return QObject::tr("Error initiating share. (%1)", "ERROR").arg(static_cast<uint>(code));
}

QString StringHelper::shareConnectErrorText(int code)
{
    if (code == 409)
        return QObject::tr("You are already in the share. Please log out from your other clients. (%1)",
                  "ERROR")
            .arg(static_cast<uint>(code));
    return QObject::tr("Unable to connect to share session. (%1)", "ERROR").arg(static_cast<uint>(code));
}

QString StringHelper::shareStartErrorText(int code)
{
    return QObject::tr("Error starting share. (%1)", "ERROR").arg(static_cast<uint>(code));
}

QString StringHelper::qorxErrorText(int type)
{
    // Type 0 yields an empty string, so callers can take empty as nothing to show; unlisted types
    // read as a network error.
    switch (type) {
    case 0: return QString();
    case 1: return QObject::tr("Please set your credentials", kQorxComment);
    case 2: return QObject::tr("Authentication failed", kQorxComment);
    case 8:
        return QObject::tr("Field is empty. Please enter a valid email address.",
                  "ERROR DESCRIPTION GENERIC ERROR for voicemail");
    case 100019:
        return QObject::tr("Client encountered an error when trying to add participant. Maximum active "
                  "call count reached.",
                  kQorxComment);
    case 101002:
        return QObject::tr("Client encountered an error when trying locate participant. "
                  "Call/Participant not found.",
                  kQorxComment);
    case 110649:
        return QObject::tr("Client encountered an error when trying to add participant. Maximum "
                  "participant count reached.",
                  kQorxComment);
    default: return QObject::tr("Network error", kQorxComment);
    }
}

} // namespace Utils
