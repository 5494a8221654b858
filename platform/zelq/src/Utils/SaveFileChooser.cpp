/*
 * Asks for a save path without blocking, one question at a time, and reports the outcome as chosen
 * or cancelled. open() raises the asking flag, then queues a scripted answer from the simulation
 * host or shows a file dialog. Both ways, and close(), end in answer(), which lowers the flag
 * before it emits the result.
 */
#include <Zelq/Utils/SaveFileChooser.h>

#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Utils/Path.h>

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

namespace Zelq {
namespace Utils {

SaveFileChooser::SaveFileChooser(QObject* parent) : QObject(parent) {}

SaveFileChooser::~SaveFileChooser()
{
    if (m_Dialog) {
        // Disconnected first so that the dying dialog cannot call back. It was created without a
        // parent, so it has to be deleted here.
        m_Dialog->disconnect(this);
        m_Dialog->deleteLater();
    }
}

void SaveFileChooser::setTitle(const QString& title)
{
    if (title == m_Title)
        return;
    m_Title = title;
    emit titleChanged();
}

void SaveFileChooser::open(const QUrl& folder, const QString& fileName)
{
    if (m_Asking)
        return;
    // Never the working folder, which is the program's data folder: the downloads folder
    // stands in for a folder that is missing or not a local one.
    QString start = folder.isLocalFile() ? folder.toLocalFile() : QString();
    if (start.isEmpty())
        start = Path::writableDownloadsPath();
    const QString name = Data::FTAdapter::baseName(fileName);
    m_Asking = true;
    // Tells a late scripted answer from a current one: if question 1 is closed and question 2
    // opened before the timer fires, the timer finds 2 here and does nothing.
    const quint64 question = ++m_Question;
    emit askingChanged();
    if (Simulation::Host* host = Simulation::host()) {
        if (const std::optional<QString> scripted = host->answerSaveDialog(name, start)) {
            // Answered as the user would answer the dialog: after the request has returned.
            const QString path = *scripted;
            QTimer::singleShot(0, this, [this, path, question] {
                if (question == m_Question)
                    answer(path);
            });
            return;
        }
    }
    auto* dialog = new QFileDialog(nullptr, m_Title, start);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(name);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { answer(path); });
    connect(dialog, &QDialog::rejected, this, [this] { answer(QString()); });
    m_Dialog = dialog;
    dialog->open();
}

void SaveFileChooser::close()
{
    if (!m_Asking)
        return;
    if (m_Dialog) {
        // Closing a dialog rejects it, which would answer the question from inside close().
        m_Dialog->disconnect(this);
        m_Dialog->close();
    }
    answer(QString());
}

void SaveFileChooser::answer(const QString& path)
{
    if (!m_Asking)
        return;
    // Reset before the signals go out, so a slot of chosen or cancelled can call open() again.
    m_Asking = false;
    m_Dialog = nullptr;
    emit askingChanged();
    if (path.isEmpty())
        emit cancelled();
    else
        emit chosen(QUrl::fromLocalFile(path));
}

} // namespace Utils
} // namespace Zelq
