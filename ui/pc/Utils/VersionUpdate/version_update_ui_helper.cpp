/*
 * Keeps at most one window or box per kind of update notice and passes the user's answers on as
 * signals. initialize stores the mandatory and automatic flags, then builds either the automatic
 * request window or the manual dialog helper; a repeated call raises the one already there. The
 * information boxes go through showOwnBox, which closes the other windows before it opens a new
 * one. Later calls find the windows through QPointer members, so one that has been destroyed reads
 * as null. The two request paths connect their signals before showing anything, and the helper
 * cuts the connections before it closes a window itself.
 */
#include "Utils/VersionUpdate/version_update_ui_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/VersionUpdate/manual_update_request_dialog_helper.h"
#include "Utils/connect_check.h"
#include "libqml/components/auto_update_request_dialog.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>
#include <QTimer>

namespace Utils {

using Dialogs::MessageWindow;
using QML::AutoUpdateRequestDialog;

namespace {
// The full client brings a still open download-failed box to the front again after this.
const int kRaiseUpdateFailedMs = 2097152;
} // namespace

VersionUpdateUIHelper::VersionUpdateUIHelper() = default;

// The QPointer members do not delete what they point to, so the windows have to be closed here or
// they could outlive the object that handles their answers.
VersionUpdateUIHelper::~VersionUpdateUIHelper()
{
    uninitialize();
}

// url and migrationUpdate matter for a manual update alone, isAlreadyDownloaded and
// triggeredByMenu for an automatic one alone.
void VersionUpdateUIHelper::initialize(bool isAlreadyDownloaded, bool mandatory,
                                       bool isAutomaticUpdate, bool triggeredByMenu,
                                       const QUrl& url, bool migrationUpdate)
{
    KWO_LOG(2) << "initializing the version update ui helper";
    // Both flags must be set before the branch: the two initializers read m_Mandatory, and
    // raiseUpdateRequestDialog reads m_IsAutomaticUpdate.
    m_Mandatory = mandatory;
    m_IsAutomaticUpdate = isAutomaticUpdate;
    if (isAutomaticUpdate)
        initializeAutomaticUpdate(isAlreadyDownloaded, triggeredByMenu);
    else
        initializeManualUpdate(url, migrationUpdate);
}

void VersionUpdateUIHelper::reinitializeUpdateDialog(bool isAlreadyDownloaded, bool mandatory,
                                                     bool isAutomaticUpdate, bool triggeredByMenu,
                                                     const QUrl& url, bool migrationUpdate)
{
    KWO_LOG(2) << "re-initializing the version update ui helper";
    // A request window receives the mandatory flag when it is built, and initialize merely raises
    // one that exists. A change from optional to mandatory therefore needs the old window gone
    // first, or the optional question would stay on screen.
    if (mandatory != m_Mandatory)
        uninitialize();
    initialize(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu, url,
               migrationUpdate);
}

void VersionUpdateUIHelper::initializeAutomaticUpdate(bool isAlreadyDownloaded,
                                                      bool triggeredByMenu)
{
    // While a window exists, the new isAlreadyDownloaded and triggeredByMenu values are dropped,
    // since the window took its values at construction.
    if (m_AutoUpdateRequestDialog) {
        raiseUpdateRequestDialog();
        return;
    }
    KWO_LOG(2) << "Initializing the automatic update dialog";
    m_AutoUpdateRequestDialog =
        new AutoUpdateRequestDialog(m_Mandatory, isAlreadyDownloaded, triggeredByMenu, true);
    AutoUpdateRequestDialog* dialog = m_AutoUpdateRequestDialog;
    // Both kinds of acceptance end in automaticUpdateAccepted but treat the window differently,
    // hence two slots. Skipping and rejecting need no work here and are forwarded signal to
    // signal.
    CHECKED_CONNECT(dialog, &AutoUpdateRequestDialog::accepted, this,
                    &VersionUpdateUIHelper::onVersionUpdateAccepted);
    CHECKED_CONNECT(dialog, &AutoUpdateRequestDialog::mandatoryUpdateAccepted, this,
                    &VersionUpdateUIHelper::onMandatoryUpdateAccepted);
    CHECKED_CONNECT(dialog, &AutoUpdateRequestDialog::skipThisVersionUpdate, this,
                    &VersionUpdateUIHelper::versionUpdateSkipped);
    CHECKED_CONNECT(dialog, &AutoUpdateRequestDialog::rejected, this,
                    &VersionUpdateUIHelper::updateRejected);
    // A new window has to be given the remembered setting here, because setAlwaysOnTop returns
    // early when the value has not changed.
    dialog->setAlwaysOnTop(m_AlwaysOnTop);
    dialog->showAndActivate();
}

void VersionUpdateUIHelper::initializeManualUpdate(const QUrl& url, bool migrationUpdate)
{
    // The existing helper keeps the url and migrationUpdate it was built with; those of this call
    // are ignored.
    if (m_ManualUpdateRequestDialog) {
        KWO_LOG(2) << "Raising already present manual update dialog";
        m_ManualUpdateRequestDialog->showDialog();
        return;
    }
    KWO_LOG(2) << "Initializing the manual update dialog helper";
    m_ManualUpdateRequestDialog = new ManualUpdateRequestDialogHelper(m_Mandatory, url, migrationUpdate);
    ManualUpdateRequestDialogHelper* manual = m_ManualUpdateRequestDialog;
    CHECKED_CONNECT(manual, &ManualUpdateRequestDialogHelper::closeApplication, this,
                    &VersionUpdateUIHelper::closeApplication);
    CHECKED_CONNECT(manual, &ManualUpdateRequestDialogHelper::mandatoryVersionUpdateRejected, this,
                    &VersionUpdateUIHelper::onMandatoryUpdateRejected);
    CHECKED_CONNECT(manual, &ManualUpdateRequestDialogHelper::updateDialogClosed, this,
                    &VersionUpdateUIHelper::versionUpdateDialogClosed);
    // Shown after the connections are made, so that an answer cannot arrive without a receiver.
    manual->showDialog();
}

void VersionUpdateUIHelper::uninitialize()
{
    KWO_LOG(2) << "Closing all version update dialogs";
    // Windows closed here answer nothing: their signals are cut first.
    for (QPointer<AutoUpdateRequestDialog>* window : {&m_AutoUpdateRequestDialog, &m_NoUpdateDialog}) {
        if (!*window)
            continue;
        disconnect(window->data(), nullptr, this, nullptr);
        (*window)->closeQuietly();
        window->clear();
    }
    if (m_ManualUpdateRequestDialog) {
        disconnect(m_ManualUpdateRequestDialog, nullptr, this, nullptr);
        m_ManualUpdateRequestDialog->uninitialize();
        // Deleting the object resets the QPointer by itself, so no clear() is needed here.
        delete m_ManualUpdateRequestDialog.data();
    }
    for (QPointer<MessageWindow>* box :
         {&m_UpdateFailedDialog, &m_DownloadInProgressDialog, &m_UpdaterErrorDialog}) {
        if (!*box)
            continue;
        disconnect(box->data(), nullptr, this, nullptr);
        (*box)->close();
        (*box)->deleteLater();
        // deleteLater frees the box after control is back in the event loop. Clearing the pointer
        // now lets showOwnBox build a new box at once instead of raising the one that is going
        // away.
        box->clear();
    }
}

// The manual helper can exist without showing anything, so it is asked. The other windows count as
// open for as long as their pointers are set.
bool VersionUpdateUIHelper::isAnyUpdateDialogOpen() const
{
    return m_AutoUpdateRequestDialog
        || (m_ManualUpdateRequestDialog && m_ManualUpdateRequestDialog->isAnyDialogOpen())
        || m_NoUpdateDialog || m_UpdateFailedDialog || m_DownloadInProgressDialog;
}

// Creates nothing: the flag from the last initialize picks the window, and the call has no effect
// if that window does not exist.
void VersionUpdateUIHelper::raiseUpdateRequestDialog()
{
    if (m_IsAutomaticUpdate) {
        if (m_AutoUpdateRequestDialog) {
            KWO_LOG(2) << "Raising already present automatic update dialog";
            m_AutoUpdateRequestDialog->showAndActivate();
        }
    } else if (m_ManualUpdateRequestDialog) {
        m_ManualUpdateRequestDialog->showDialog();
    }
}

// Cutting the connections keeps a later close of the window from being reported as a rejection on
// top of the acceptance. The window is not closed here.
void VersionUpdateUIHelper::onVersionUpdateAccepted()
{
    KWO_LOG(2) << "Version Recommended update was accepted";
    if (AutoUpdateRequestDialog* dialog = m_AutoUpdateRequestDialog)
        disconnect(dialog, nullptr, this, nullptr);
    emit automaticUpdateAccepted();
}

// The window stays and becomes the progress display that onDownloadInProgress feeds. Removing the
// three answer connections keeps a repeated acceptance from emitting automaticUpdateAccepted
// again.
void VersionUpdateUIHelper::onMandatoryUpdateAccepted()
{
    AutoUpdateRequestDialog* dialog = m_AutoUpdateRequestDialog;
    if (!m_IsAutomaticUpdate || !dialog)
        return;
    // The rejection stays connected: closing the window later still reports it.
    disconnect(dialog, &AutoUpdateRequestDialog::accepted, this,
               &VersionUpdateUIHelper::onVersionUpdateAccepted);
    disconnect(dialog, &AutoUpdateRequestDialog::mandatoryUpdateAccepted, this,
               &VersionUpdateUIHelper::onMandatoryUpdateAccepted);
    disconnect(dialog, &AutoUpdateRequestDialog::skipThisVersionUpdate, this,
               &VersionUpdateUIHelper::versionUpdateSkipped);
    KWO_LOG(2) << "Mandatory update was accepted";
    dialog->showDownloadProgressBar(true);
    emit automaticUpdateAccepted();
}

void VersionUpdateUIHelper::onMandatoryUpdateRejected()
{
    KWO_LOG(2) << "Mandatory update rejected";
    emit closeApplication();
}

void VersionUpdateUIHelper::onDownloadInProgress(qint64 received, qint64 total)
{
    if (!m_IsAutomaticUpdate || !m_AutoUpdateRequestDialog)
        return;
    // 50 of 200 bytes gives 50 * 100 / 200 = 25; dividing first would give 0 in integer
    // arithmetic. A total of zero or less skips the division and is handed on as it is.
    const qint64 progress = total > 0 ? received * 100 / total : total;
    m_AutoUpdateRequestDialog->setDownloadProgress(static_cast<int>(progress));
}

void VersionUpdateUIHelper::onNoNewUpdate()
{
    if (m_NoUpdateDialog) {
        m_NoUpdateDialog->showAndActivate();
        return;
    }
    if (AutoUpdateRequestDialog* request = m_AutoUpdateRequestDialog) {
        // The pending question is withdrawn by the helper, so closing it must not reach
        // updateRejected.
        disconnect(request, nullptr, this, nullptr);
        request->closeQuietly();
        request->deleteLater();
        m_AutoUpdateRequestDialog.clear();
    }
    m_NoUpdateDialog = new AutoUpdateRequestDialog(false, false, false, false);
    m_NoUpdateDialog->setAlwaysOnTop(m_AlwaysOnTop);
    m_NoUpdateDialog->showAndActivate();
}

// Existing request and no-update windows change at once; the stored value serves the ones built
// later. The message boxes do not follow this setting.
void VersionUpdateUIHelper::setAlwaysOnTop(bool onTop)
{
    if (onTop == m_AlwaysOnTop)
        return;
    if (m_NoUpdateDialog)
        m_NoUpdateDialog->setAlwaysOnTop(onTop);
    if (m_AutoUpdateRequestDialog)
        m_AutoUpdateRequestDialog->setAlwaysOnTop(onTop);
    m_AlwaysOnTop = onTop;
}

// box refers to one of the helper's own members, so the caller finds the new window there
// afterwards.
void VersionUpdateUIHelper::showOwnBox(QPointer<MessageWindow>& box, const QString& title,
                                       const QString& text)
{
    if (box) {
        box->showAndActivate();
        return;
    }
    // Must come before the assignment, because uninitialize also closes the boxes and would take
    // the new one down with the rest.
    uninitialize();
    box = MessageWindow::showInformation(title, text, false, 0, QDialogButtonBox::Ok, false, true);
}

// The Ondrel variant alone announces the start of a download; opening the box closes a request
// window that is still there.
void VersionUpdateUIHelper::onUpdateDownloadStarted()
{
    if (!Zelq::Setting::Settings::isOndrelVariant())
        return;
    showOwnBox(m_DownloadInProgressDialog, tr("Update download in progress..."),
               tr("Newer version download is in progress. You will be notified once the download "
                  "is complete"));
}

void VersionUpdateUIHelper::onUpdateDownloadError(bool mandatory)
{
    const bool ondrel = Zelq::Setting::Settings::isOndrelVariant();
    // The full client goes on quietly when an optional download fails.
    if (!mandatory && !ondrel)
        return;
    // Read before showOwnBox fills the member. A box that was merely raised already has its
    // connection and timer; adding them again would emit closeApplication twice for one answer.
    const bool existed = m_UpdateFailedDialog;
    const QString text = mandatory
        ? tr("Downloading of the update failed. Please restart %1 to try again.")
              .arg(QCoreApplication::applicationName())
        : tr("There was an issue downloading the update.\nPlease try again at another time by "
             "going to %1 > Check for Updates...")
              .arg(tr("File"));
    showOwnBox(m_UpdateFailedDialog, tr("Update download Failed"), text);
    if (existed || !m_UpdateFailedDialog)
        return;
    MessageWindow* box = m_UpdateFailedDialog;
    // Accepting the box after a failed mandatory update ends the application; after an optional
    // one it has no further effect here.
    if (mandatory)
        CHECKED_CONNECT(box, &MessageWindow::messageAccepted, this,
                        &VersionUpdateUIHelper::closeApplication);
    // Optional failures have already returned in this variant, so the box is a mandatory one here.
    // Passing it as the context object cancels the call if the box is destroyed first, which keeps
    // the captured pointer valid.
    if (!ondrel)
        QTimer::singleShot(kRaiseUpdateFailedMs, box, [box] { box->showAndActivate(); });
}

// Shown in both variants. Nothing is connected to this box, so accepting it triggers nothing in
// the helper.
void VersionUpdateUIHelper::onErrorInStartingUpdater()
{
    showOwnBox(m_UpdaterErrorDialog, tr("Error in Updater"), tr("Error in starting the updater"));
}

} // namespace Utils
