/*
 * Carries log text from QML and JavaScript into the application log and turns QObjects into JSON
 * for logging. encode() packs level and text into a tagged string; logQmlMessage() recognises the
 * tag, has decode() unpack it and writes the result as "QmlLogger", while jsLog() writes directly.
 * toJson() walks an object's properties through toMap(), which names enumeration values and, for
 * the log, replaces secrets with hashes. Warnings of the shared QML engine take a separate path
 * and leave as a signal, once per distinct text.
 */
#include "libqml/utils/logger.h"

#include "Utils/connect_check.h"
#include "Utils/shared_qml_engine_helper.h"

#include <Kwo/Core/Logging/Backtrace.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Utils/JsonBuilder.h>
#include <Zelq/Utils/JsonHelper.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <climits>

namespace QML {

namespace {

// Put in front of every encoded console message; ordinary console texts never start with it.
const char kMessageTag[] = "Qz7LgTg4Xk";
// sizeof counts the terminating zero, hence 11 - 1 = 10. decode() cuts this many bytes from UTF-8
// text, which matches the character count because the tag is plain ASCII.
constexpr int kTagLength = sizeof(kMessageTag) - 1;
static_assert(kTagLength == 10, "the tag has ten characters");

// Caps the depth a caller may ask for. toMap() does not remember visited objects, so the depth
// limit is also what ends a cycle of objects that refer to each other.
constexpr int kMaxDepth = 5;

// Compares the whole key without regard to case: "PWD" matches, "userpwd" does not.
bool isSecretQueryKey(const QString& key)
{
    static const QStringList keys{QStringLiteral("pwd"), QStringLiteral("password"),
                                  QStringLiteral("vestologintoken"), QStringLiteral("token")};
    return keys.contains(key, Qt::CaseInsensitive);
}

// Names of properties that hold a password or token as plain text.
bool isSecretPropertyName(const QString& name)
{
    return isSecretQueryKey(name) || name.endsWith(QLatin1String("password"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String("token"), Qt::CaseInsensitive);
}

// Works on its own copy of the URL and covers two places: the password of the user info and the
// values of secret query items.
QUrl maskedUrl(QUrl url)
{
    // The decoded password is hashed, so the way it was percent-encoded does not affect the hash.
    const QString password = url.password(QUrl::FullyDecoded);
    if (!password.isEmpty())
        url.setPassword(Zelq::Utils::toHashedHex(password), QUrl::DecodedMode);
    if (!url.hasQuery())
        return url;

    // Work on the encoded text so that every other item keeps its exact form and place.
    QStringList items = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    bool changed = false;
    for (QString& item : items) {
        // In "user=a&Token=b%21&x" only the second item changes: its key ends at index 5, the
        // decoded value "b!" is hashed and "Token=" is kept in front. "x" has no "=" and so no
        // value to hide.
        const int equals = item.indexOf(QLatin1Char('='));
        const QString key = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
        if (equals < 0 || !isSecretQueryKey(key))
            continue;
        const QString value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
        item = item.left(equals + 1) + Zelq::Utils::toHashedHex(value);
        changed = true;
    }
    // Without a secret item the query is not set again and stays exactly as it came.
    if (changed)
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QVariant maskedProperty(const QString& name, const QVariant& value)
{
    if (isSecretPropertyName(name)) {
        // An empty text stays empty, so the log still shows that no secret was set. Other types
        // under such a name, a bool for instance, go on to toLoggable().
        if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray) {
            const QString text = value.toString();
            return text.isEmpty() ? value : QVariant(Zelq::Utils::toHashedHex(text));
        }
    }
    return Logger::toLoggable(value);
}

// One set for the whole process, created on first use and shared by all Logger objects; entries
// are never removed.
QSet<QString>& reportedWarnings()
{
    static QSet<QString> warnings;
    return warnings;
}

} // namespace

Logger::Level Logger::Context::getLevel() const
{
    GUARD_RETURN_VALUE(m_Level != Logger::EUndefined, EInfo);
    return m_Level;
}

void Logger::Context::setLevel(Level level)
{
    // EUndefined is reported but still stored; getLevel() is what turns it into EInfo.
    if (level == Logger::EUndefined)
        KWO_LOG(4) << "level != Logger::EUndefined" << " failed";
    m_Level = level;
}

Logger::Logger(QObject* parent)
    : QObject(parent)
    , m_BasicLogging(std::make_unique<Zelq::Utils::SettingsValueBool>(
          1, Zelq::Setting::SettingKey(Zelq::Setting::BasicLogging), true))
    , m_AdvancedLogging(std::make_unique<Zelq::Utils::SettingsValueBool>(
          1, Zelq::Setting::SettingKey(Zelq::Setting::AdvancedLogging), false))
{
    // Checked first: connecting a null sender would add a Qt warning of its own.
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    if (!engine || !connect(engine, &QQmlEngine::warnings, this, &Logger::onQmlWarnings))
        KWO_LOG(4) << "QObject::connect( (Utils::SharedQmlEngineHelper::getSharedQmlEngine()), "
                      "(&QQmlEngine::warnings), (this), (&Logger::onQmlWarnings) )"
                   << " failed";
}

Logger::~Logger() = default;

void Logger::stackTrace()
{
    do_backtrace();
}

// The basic setting overrules the configured level. With 20000 configured, EWarning passes (3 >=
// 2) and EDebug does not (1 >= 2); a number without a case is reported and counts as disabled.
bool Logger::isEnabled(Level level) const
{
    if (!m_BasicLogging->value())
        return false;
    const int configured = Zelq::Logging::ApacheLogger::getLevel(QStringLiteral("QmlLogger"));
    switch (configured) {
    case 5000: return level >= ETrace;
    case 10000: return level >= EDebug;
    case 20000: return level >= EInfo;
    case 30000: return level >= EWarning;
    case 40000: return level >= EError;
    case 50000: return level >= EFatal;
    case INT_MAX: return false;
    case INT_MIN: return true;
    default:
        KWO_LOG(4) << "false" << " failed";
        return false;
    }
}

void Logger::jsLog(Level level, const QString& message)
{
    if (!m_AdvancedLogging->value())
        return;
    // The level is handed to the application log unchanged, so EUndefined is refused here too.
    if (level < ETrace || level > EFatal) {
        KWO_LOG(4) << "false" << " failed";
        return;
    }
    Kwo::Core::Logging::Logger("", 0, "", level, "JSConsoleLogger") << message;
}

QString Logger::encode(Level level, const QString& message)
{
    // The level is stored as a number because decode() reads it back with toInt(): EWarning
    // travels as 3.
    const QVariantMap map{{QStringLiteral("Level"), int(level)},
                          {QStringLiteral("Message"), message}};
    return QLatin1String(kMessageTag) + Zelq::Utils::JsonBuilder(map).toString();
}

bool Logger::canDecode(const QString& message)
{
    return message.startsWith(QLatin1String(kMessageTag), Qt::CaseSensitive);
}

Logger::Context Logger::decode(const QString& message)
{
    Context context;
    if (!canDecode(message)) {
        KWO_LOG(4) << "canDecode( message ) failed. Returning from failed assertion with return value";
        return context;
    }
    // If the rest is not readable JSON, the context keeps its defaults: an empty message and a
    // level that reads as EInfo.
    const Zelq::Utils::JsonHelper json(message.toUtf8().mid(kTagLength));
    if (!json)
        return context;
    if (json.contains(QStringLiteral("Level"))) {
        bool ok = false;
        const int level = json[QStringLiteral("Level")].toInt(&ok);
        // A level outside the enumeration would reach the log as a made-up severity.
        if (ok && level >= ETrace && level <= EUndefined)
            context.setLevel(Level(level));
        else
            KWO_LOG(4) << "Logger: ignoring the level of a malformed QML log message";
    }
    if (json.contains(QStringLiteral("Message")))
        context.setMessage(json[QStringLiteral("Message")].toString());
    return context;
}

bool Logger::logQmlMessage(const QString& message, const QMessageLogContext& context)
{
    if (!canDecode(message))
        return false;
    const Context decoded = decode(message);
    const Level level = decoded.getLevel();
    // File, line and function come from the message's own context, so the entry points to the
    // place that logged it and not to this method.
    Kwo::Core::Logging::Logger(context.file, context.line, context.function, level, "QmlLogger")
        << decoded.getMessage();
    return true;
}

void Logger::onQmlWarnings(const QList<QQmlError>& warnings)
{
    for (const QQmlError& warning : warnings) {
        const QString text = warning.toString();
        if (reportedWarnings().contains(text))
            continue;
        // Recorded before the signal goes out, so a directly connected slot that causes the same
        // warning again does not start a loop.
        reportedWarnings().insert(text);
        emit qmlWarningMessageAdded(text);
    }
}

QString Logger::enumToString(QObject* item, const QString& propertyName)
{
    GUARD_RETURN_VALUE(item, QString());
    const QMetaObject* meta = item->metaObject();
    // Finds declared properties only; a dynamic one gives -1. Callers take the empty result as
    // "not an enumeration" and fall back to the value.
    const int index = meta->indexOfProperty(propertyName.toLatin1().constData());
    if (index < 0)
        return QString();
    const QMetaProperty property = meta->property(index);
    if (!property.isEnumType())
        return QString();
    const QMetaEnum enumerator = property.enumerator();
    // The enumerator has no name when the meta-object system does not know the type; there is no
    // key to show then.
    if (!enumerator.name() || !*enumerator.name())
        return QString();
    const int value = property.read(item).toInt();
    // A flag value can combine several keys, which valueToKeys() joins with "|"; valueToKey()
    // looks up a single value.
    const QByteArray key =
        enumerator.isFlag() ? enumerator.valueToKeys(value) : QByteArray(enumerator.valueToKey(value));
    return QStringLiteral("%1::%2").arg(QString::fromLatin1(enumerator.scope()),
                                        QString::fromLatin1(key));
}

QVariant Logger::toLoggable(const QVariant& property)
{
    if (property.userType() != QMetaType::QUrl)
        return property;
    return maskedUrl(property.toUrl());
}

QVariant Logger::toLoggable(QObject* item, const QString& propertyName)
{
    GUARD_RETURN_VALUE(item, QVariant());
    const QString text = enumToString(item, propertyName);
    if (!text.isEmpty())
        return text;
    return maskedProperty(propertyName, item->property(propertyName.toLatin1().constData()));
}

QString Logger::toJson(QObject* item, int deepness, bool forLogger) const
{
    GUARD_RETURN_VALUE(item, QString());
    return Zelq::Utils::JsonBuilder(toMap(item, qMin(deepness, kMaxDepth), forLogger)).toString();
}

// Needs a non-null item, which toJson() checks for the root and the child test below for the rest.
// Declared properties include inherited ones, and a name is listed once.
QVariantMap Logger::toMap(QObject* item, int depth, bool forLogger)
{
    QStringList names;
    for (const QByteArray& name : item->dynamicPropertyNames())
        names << QString::fromLatin1(name);
    const QMetaObject* meta = item->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!names.contains(name))
            names << name;
    }

    QVariantMap map;
    map.insert(QStringLiteral("__class__"), QString::fromLatin1(meta->className()));
    for (const QString& name : qAsConst(names)) {
        const QString enumText = enumToString(item, name);
        if (!enumText.isEmpty()) {
            map.insert(name, enumText);
            continue;
        }
        const QVariant value = item->property(name.toLatin1().constData());
        // A null object pointer is not treated as a child; it is inserted as an ordinary value
        // further down.
        QObject* child = value.canConvert<QObject*>() ? value.value<QObject*>() : nullptr;
        if (child) {
            // With depth 2 a child is expanded at depth 1, and its own children appear as
            // addresses of at least eight hex digits. "parent" is never expanded, as it would lead
            // back up the tree and to this item again.
            if (depth > 1 && name != QLatin1String("parent"))
                map.insert(name, toMap(child, depth - 1, forLogger));
            else
                map.insert(name, QStringLiteral("0x%1").arg(quintptr(child), 8, 16, QLatin1Char('0')));
            continue;
        }
        // With forLogger false the values go in raw, secrets included.
        map.insert(name, forLogger ? maskedProperty(name, value) : value);
    }
    return map;
}

} // namespace QML
