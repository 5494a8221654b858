#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Utils {
namespace CrashHandling {

// Records its configuration; no handler is ever installed on Linux.
class CrashReporter : public QObject
{
    Q_OBJECT
public:
    explicit CrashReporter(QObject* parent = nullptr);
    ~CrashReporter() override;

    void setCrashReporterExe(const QString& path);
    void setRestartOptions(const QString& program, const QStringList& arguments);
    void setBuildVersion(const QString& version);
    // False unless servicePath is an executable file.
    bool installExceptionHandler(const QString& servicePath, const QString& text);

    QString getCrashReporterExe() const;
    QString getRestartProgram() const;
    QStringList getRestartArguments() const;
    QString getBuildVersion() const;
    QString getServicePath() const;
    QString getHandlerText() const;
    bool isHandlerInstalled() const;

    // The last one created, or null once it is gone.
    static CrashReporter* instance();

private:
    QString m_Exe;
    QString m_RestartProgram;
    QStringList m_RestartArguments;
    QString m_BuildVersion;
    QString m_ServicePath;
    QString m_HandlerText;
    bool m_Installed = false;
};

} // namespace CrashHandling
} // namespace Utils
} // namespace Zelq
