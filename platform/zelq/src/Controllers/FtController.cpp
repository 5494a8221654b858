#include <Zelq/Controllers/FtController.h>

#include <Zelq/Configuration/Config.h>

#include <QFileInfo>

namespace Zelq {
namespace Controllers {

namespace {
const int kForbiddenFileTypes = 212;

// "exe", ".exe" and "*.exe" name the same type.
QString normalised(QString entry)
{
    entry = entry.trimmed().toLower();
    while (entry.startsWith(QLatin1Char('*')) || entry.startsWith(QLatin1Char('.')))
        entry.remove(0, 1);
    return entry;
}
} // namespace

FtController::FtController(Configuration::Config* config, QObject* parent) : QObject(parent), m_Config(config) {}

QStringList FtController::forbiddenExtensions() const
{
    if (!m_Config)
        return {};
    const QVariant value = m_Config->value(kForbiddenFileTypes);
    QStringList entries = value.type() == QVariant::String ? value.toString().split(QLatin1Char(','))
                                                           : value.toStringList();
    QStringList extensions;
    for (const QString& entry : qAsConst(entries)) {
        const QString extension = normalised(entry);
        if (!extension.isEmpty())
            extensions << extension;
    }
    return extensions;
}

bool FtController::isAcceptedFile(const QString& localPath) const
{
    // Every suffix counts, so "report.pdf.exe" is an executable.
    const QString suffix = QFileInfo(localPath).suffix().toLower();
    return suffix.isEmpty() || !forbiddenExtensions().contains(suffix);
}

} // namespace Controllers
} // namespace Zelq
