#pragma once

#include <QList>
#include <QObject>
#include <QQmlError>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QMessageLogContext;

namespace Zelq {
namespace Utils {
class SettingsValueBool;
}
} // namespace Zelq

namespace QML {

// The log of the QML documents and web pages: the QML singleton "Logger".
class Logger : public QObject
{
    Q_OBJECT
public:
    // 0 to 5 are the levels of the application log.
    enum Level { ETrace = 0, EDebug = 1, EInfo = 2, EWarning = 3, EError = 4, EFatal = 5, EUndefined = 6 };
    Q_ENUM(Level)

    // What decode() found in a tagged message.
    class Context
    {
    public:
        // An undefined level is logged and read as EInfo.
        Level getLevel() const;
        void setLevel(Level level);
        QString getMessage() const { return m_Message; }
        void setMessage(const QString& message) { m_Message = message; }

    private:
        Level m_Level = EUndefined;
        QString m_Message;
    };

    explicit Logger(QObject* parent = nullptr);
    ~Logger() override;

    Q_INVOKABLE void stackTrace();
    Q_INVOKABLE bool isEnabled(QML::Logger::Level level) const;
    Q_INVOKABLE void jsLog(QML::Logger::Level level, const QString& message);
    Q_INVOKABLE static QString encode(QML::Logger::Level level, const QString& message);
    Q_INVOKABLE QString toJson(QObject* item, int deepness = 3, bool forLogger = true) const;
    // Only secrets change: the password of a URL and its secret query items become hashes.
    Q_INVOKABLE static QVariant toLoggable(const QVariant& property);
    // The enumeration key of the property when it has one, else its masked value.
    Q_INVOKABLE static QVariant toLoggable(QObject* item, const QString& propertyName);

    static bool canDecode(const QString& message);
    static Context decode(const QString& message);
    static QString enumToString(QObject* item, const QString& propertyName);
    // Called by the Qt message handler: true when the message was tagged and is logged.
    static bool logQmlMessage(const QString& message, const QMessageLogContext& context);

signals:
    void qmlWarningMessageAdded(QString message);

public slots:
    void onQmlWarnings(const QList<QQmlError>& warnings);

private:
    static QVariantMap toMap(QObject* item, int depth, bool forLogger);

    std::unique_ptr<Zelq::Utils::SettingsValueBool> m_BasicLogging;
    std::unique_ptr<Zelq::Utils::SettingsValueBool> m_AdvancedLogging;
};

} // namespace QML
