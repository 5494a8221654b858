/*
 * Picks the path for a file to be saved: a scripted answer from the simulation host is returned as
 * it is, otherwise the call blocks in a file dialog until the user decides.
 */
#include "Utils/SaveDialog.h"

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace Zelq {
namespace Utils {

QString chooseSaveFile(const QString& suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (Simulation::Host* host = Simulation::host())
        if (const std::optional<QString> scripted = host->answerSaveDialog(suggestedName, folder))
            return *scripted;
    return QFileDialog::getSaveFileName(nullptr, QCoreApplication::translate("Zelq::Utils", "Save As"),
                                        QDir(folder).filePath(suggestedName));
}

} // namespace Utils
} // namespace Zelq
