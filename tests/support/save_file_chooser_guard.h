#pragma once

// Answers the core's save dialogs while it lives, as a user choosing `answer` (empty: the user
// cancels); the system's dialog comes back after.

#include <Zelq/Simulation/Service.h>

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace TestSupport {

class SaveFileChooserGuard
{
public:
    explicit SaveFileChooserGuard(const QString& answer) { script(true, answer); }
    ~SaveFileChooserGuard() { script(false, QString()); }
    SaveFileChooserGuard(const SaveFileChooserGuard&) = delete;
    SaveFileChooserGuard& operator=(const SaveFileChooserGuard&) = delete;

    // The file names the dialogs suggested, in order.
    QStringList suggestedNames() const { return saveDialogs().value("suggested").toStringList(); }
    // The folders the dialogs started in, in order.
    QStringList startFolders() const { return saveDialogs().value("folders").toStringList(); }

private:
    static QVariantMap saveDialogs()
    {
        const QVariantMap host = Zelq::Simulation::Service::instance()->snapshot().value("parts").toMap().value("host").toMap();
        return host.value("saveDialogs").toMap();
    }
    static void script(bool scripted, const QString& path)
    {
        QMetaObject::invokeMethod(Zelq::Simulation::Service::instance()->part(QStringLiteral("host")),
                                  "scriptSaveDialogs", Q_ARG(bool, scripted), Q_ARG(QString, path));
    }
};

} // namespace TestSupport
