/*
 * Runs the dialog for the result of an update check, from the question through the download to the
 * close. The flags given at construction and the progress state decide title, texts and button,
 * which are worked out again on a language change and when the progress bar appears. The user's
 * answer leaves as a signal. Closing goes through closeWindow to handleClose, which reports a
 * rejection unless a flag silences it, so such a flag has to be set before closing.
 */
#include "libqml/components/auto_update_request_dialog.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>

namespace QML {

namespace {
const QSize kFixedSize(565, 125);
} // namespace

AutoUpdateRequestDialog::AutoUpdateRequestDialog(bool mandatory, bool isAlreadyDownloaded,
                                                 bool triggeredByMenu, bool updateAvailable,
                                                 QWindow* parent)
    : Window(false, false, false, parent)
    , m_Mandatory(mandatory)
    , m_IsAlreadyDownloaded(isAlreadyDownloaded)
    , m_TriggeredByMenu(triggeredByMenu)
    , m_UpdateAvailable(updateAvailable)
{
    KWO_LOG(2) << "Update request dialog created";
    // Filled before the view loads, so its first bindings read finished texts.
    updateTexts();
    loadQML(QStringLiteral("qrc:/windows/UpdateRequestDialog/UpdateRequestDialog.qml"), false);
    resize(kFixedSize);
    setMinimumSize(kFixedSize);
    setMaximumSize(kFixedSize);
    updateTitle();
    // A mandatory update blocks input to the application's other windows while this one is open.
    if (m_Mandatory)
        setModality(Qt::ApplicationModal);
    CHECKED_CONNECT(this, &Window::languageChanged, this, &AutoUpdateRequestDialog::retranslate);
}

AutoUpdateRequestDialog::~AutoUpdateRequestDialog() = default;

QSize AutoUpdateRequestDialog::computeMinimumSize() const { return kFixedSize; }
QSize AutoUpdateRequestDialog::computeMaximumSize() const { return kFixedSize; }

void AutoUpdateRequestDialog::showAndActivate()
{
    updateTexts();
    Window::showAndActivate();
}

void AutoUpdateRequestDialog::updateTitle()
{
    // Progress outranks the other states: a mandatory dialog opens as "Mandatory Update Available"
    // and turns to "Updating" with the application's name once the bar shows.
    if (m_ShowProgressBar)
        setTitle(tr("Updating %1").arg(QCoreApplication::applicationName()));
    else if (!m_UpdateAvailable)
        setTitle(tr("Update Status"));
    else if (m_Mandatory)
        setTitle(tr("Mandatory Update Available"));
    else
        setTitle(tr("Update Available"));
}

void AutoUpdateRequestDialog::updateTexts()
{
    QString title;
    QString text;
    QString button;
    if (!m_UpdateAvailable) {
        title = tr("You're up-to-date.");
        text = tr("%1 version %2 is the latest version.")
                   .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        button = tr("OK");
    } else if (!m_Mandatory) {
        title = tr("A new update is ready to install.");
        if (!m_TriggeredByMenu)
            text = tr("New update is ready to install. You can update now or update later by "
                      "selecting the menu item \"Check for Updates\". ");
        // An update still to be downloaded needs a named button too.
        button = m_IsAlreadyDownloaded ? tr("Update Now") : tr("Download and Install");
    } else if (m_IsAlreadyDownloaded) {
        title = tr("A new mandatory update is ready to install.");
        text = tr("You must install the update to continue.");
        button = tr("Update Now");
    } else if (m_ShowProgressBar) {
        title = tr("Downloading...");
        button = tr("Download and Install");
    } else {
        title = tr("A new mandatory update is ready to download.");
        text = tr("You should download and install the latest version to continue.");
        button = tr("Download and Install");
    }
    // Signals go out only for strings that changed, so repeated calls do not make the view refresh
    // for nothing.
    if (title != m_ContentTextTitle) {
        m_ContentTextTitle = title;
        emit contentTextTitleChanged();
    }
    if (text != m_ContentText) {
        m_ContentText = text;
        emit contentTextChanged();
    }
    if (button != m_ButtonText) {
        m_ButtonText = button;
        emit buttonTextChanged();
    }
}

void AutoUpdateRequestDialog::retranslate()
{
    updateTitle();
    updateTexts();
}

void AutoUpdateRequestDialog::showDownloadProgressBar(bool show)
{
    if (show == m_ShowProgressBar)
        return;
    m_ShowProgressBar = show;
    emit showDownloadProgressChanged(show);
    if (!show)
        return;
    KWO_LOG(2) << "Showing progress bar";
    updateTitle();
    updateTexts();
}

void AutoUpdateRequestDialog::setDownloadProgress(int percentage)
{
    // Small whole numbers are exact in float, so plain equality works; a first call with 0 equals
    // the starting value and emits nothing.
    const float value = static_cast<float>(percentage);
    if (value == m_DownloadProgress)
        return;
    m_DownloadProgress = value;
    emit downloadProgressChanged(value);
}

void AutoUpdateRequestDialog::accept()
{
    // Without an update, OK only closes: neither an acceptance nor a rejection is emitted.
    if (m_UpdateAvailable) {
        if (m_Mandatory)
            emit mandatoryUpdateAccepted();
        else
            emit accepted();
    }
    // A mandatory download stays open to show its progress.
    if (m_UpdateAvailable && m_Mandatory && !m_IsAlreadyDownloaded)
        return;
    closeQuietly();
}

void AutoUpdateRequestDialog::reject()
{
    // The reporting flag is untouched here, so handleClose emits rejected(), just as when the user
    // closes the window itself.
    closeWindow();
}

void AutoUpdateRequestDialog::skipVersion()
{
    // A mandatory update cannot be skipped; the call then ends as an ordinary rejection. For
    // others m_VersionSkipped must be set before closing, or rejected() would follow the skip
    // signal.
    if (!m_Mandatory) {
        m_VersionSkipped = true;
        emit skipThisVersionUpdate();
    }
    closeWindow();
}

void AutoUpdateRequestDialog::downloadFailed()
{
    closeQuietly();
}

void AutoUpdateRequestDialog::closeQuietly()
{
    m_ReportRejectionOnClose = false;
    closeWindow();
}

bool AutoUpdateRequestDialog::handleClose()
{
    if (m_ReportRejectionOnClose && !m_VersionSkipped) {
        // A later close of the same window reports nothing more.
        m_ReportRejectionOnClose = false;
        emit rejected();
    }
    hide();
    return Window::handleClose();
}

void AutoUpdateRequestDialog::closeWindow()
{
    // A window never shown has no platform window, and close() would not reach handleClose.
    if (handle()) {
        close();
    } else if (handleClose()) {
        // deleteLater waits for the event loop, because this object's own methods are still on the
        // stack.
        deleteLater();
    }
}

} // namespace QML
