#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Controllers {

// The session's file-transfer rules: which files may be sent.
class FtController : public QObject
{
    Q_OBJECT
public:
    explicit FtController(Configuration::Config* config, QObject* parent = nullptr);

    // False when the file's extension is one that configuration 212 forbids (letter case
    // ignored); a file without extension is accepted.
    bool isAcceptedFile(const QString& localPath) const;
    // The forbidden extensions as configured, lower case, without dots.
    QStringList forbiddenExtensions() const;

private:
    QPointer<Configuration::Config> m_Config;
};

} // namespace Controllers
} // namespace Zelq
