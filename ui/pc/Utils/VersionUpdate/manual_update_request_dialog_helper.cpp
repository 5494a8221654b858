/*
 * Leads the user through an update that is downloaded in the browser, using at most two boxes in
 * turn. showDialog opens the first; a normal update needs a yes there and an OK in a second box,
 * while a migration needs one answer only. Acceptance ends in onAdditionalInformationAccepted,
 * which opens the address and emits closeApplication; refusal ends in onUpdateRejected, whose
 * signal depends on whether the update is mandatory. Both boxes are held in QPointers, which
 * become null when a box is destroyed.
 */
#include "Utils/VersionUpdate/manual_update_request_dialog_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>
#include <QDesktopServices>

namespace Utils {

using Dialogs::MessageWindow;

// Shows nothing yet and does not check the address; that happens once the user has accepted.
ManualUpdateRequestDialogHelper::ManualUpdateRequestDialogHelper(bool mandatory, const QUrl& url,
                                                                 bool migrationUpdate)
    : m_Mandatory(mandatory)
    , m_MigrationUpdate(migrationUpdate)
    , m_Url(url)
{
}

ManualUpdateRequestDialogHelper::~ManualUpdateRequestDialogHelper()
{
    uninitialize();
}

bool ManualUpdateRequestDialogHelper::isAnyDialogOpen() const
{
    return m_NewVersionFoundDialog || m_AdditionalInfoDialog;
}

void ManualUpdateRequestDialogHelper::showDialog()
{
    // A mandatory migration is the one case whose first box is kept in m_AdditionalInfoDialog, so
    // the test for an open box has to look there.
    const bool tracksAdditionalInfo = m_MigrationUpdate && m_Mandatory;
    MessageWindow* open = tracksAdditionalInfo ? m_AdditionalInfoDialog.data()
                                               : m_NewVersionFoundDialog.data();
    // Asking again brings the existing box forward rather than stacking a second one.
    if (open) {
        open->showAndActivate();
        return;
    }

    // The migration text already is the additional information, so acceptance goes straight to the
    // download step without passing onUpdateAccepted.
    if (m_MigrationUpdate) {
        const QString text = tr("You are migrating to Pluvo Crew application. Your contact list or "
                                "history will not be automatically migrated.");
        if (m_Mandatory) {
            m_AdditionalInfoDialog = MessageWindow::showInformation(
                tr("New Mandatory Version Available"), text, false, 0, QDialogButtonBox::Ok,
                false, true);
            // Only the OK button goes on to the download; closing the box does nothing.
            CHECKED_CONNECT(m_AdditionalInfoDialog.data(), &MessageWindow::messageAccepted, this,
                            &ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted);
        } else {
            m_NewVersionFoundDialog = MessageWindow::showQuestion(
                tr("New Version Available"), text, false,
                QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
            CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::messageAccepted, this,
                            &ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted);
            CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::messageRejected, this,
                            &ManualUpdateRequestDialogHelper::onUpdateRejected);
            // Closing the question without an answer counts as a refusal, as does the No button.
            CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::closed, this,
                            &ManualUpdateRequestDialogHelper::onUpdateRejected);
        }
        return;
    }

    // Only the wording and buttons differ here: Yes and Close for a mandatory update, Yes and No
    // for an optional one. The connections below serve both.
    if (m_Mandatory)
        m_NewVersionFoundDialog = MessageWindow::showQuestion(
            tr("New Mandatory Version Available"),
            tr("New mandatory version available. You have to update in order to continue using "
               "the application."),
            false, QDialogButtonBox::Yes | QDialogButtonBox::Close, false, true);
    else
        m_NewVersionFoundDialog = MessageWindow::showQuestion(
            tr("New Version Available"), tr("New version available, would you like to upgrade now?"),
            false, QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::messageAccepted, this,
                    &ManualUpdateRequestDialogHelper::onUpdateAccepted);
    CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::messageRejected, this,
                    &ManualUpdateRequestDialogHelper::onUpdateRejected);
    CHECKED_CONNECT(m_NewVersionFoundDialog.data(), &MessageWindow::closed, this,
                    &ManualUpdateRequestDialogHelper::onUpdateRejected);
}

void ManualUpdateRequestDialogHelper::onUpdateAccepted()
{
    // Without this, the question closing after a yes would reach onUpdateRejected and report a
    // refusal for an update just accepted.
    if (m_NewVersionFoundDialog)
        disconnect(m_NewVersionFoundDialog, nullptr, this, nullptr);
    KWO_LOG(2) << "Showing additional information before downloading the package externally";
    m_AdditionalInfoDialog = MessageWindow::showInformation(
        tr("New Version"),
        tr("A new version is available and must be installed to proceed. Select OK to shut down "
           "%1 and download the new version. After the download is complete, please install the "
           "new version.")
            .arg(QCoreApplication::applicationName()),
        false, 0, QDialogButtonBox::Ok, false, true);
    // Only acceptance is connected, so closing this second box neither starts the download nor
    // emits a rejection.
    CHECKED_CONNECT(m_AdditionalInfoDialog.data(), &MessageWindow::messageAccepted, this,
                    &ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted);
}

// Reached from either box, depending on the path taken, so both are disconnected if present.
void ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted()
{
    // The box still closes after this answer; that close is no rejection.
    if (m_NewVersionFoundDialog)
        disconnect(m_NewVersionFoundDialog, nullptr, this, nullptr);
    if (m_AdditionalInfoDialog)
        disconnect(m_AdditionalInfoDialog, nullptr, this, nullptr);

    // The address comes from the server: only a secure web address goes to the browser.
    const bool opened = m_Url.isValid() && m_Url.scheme() == QLatin1String("https")
        && QDesktopServices::openUrl(m_Url);
    // The conditions are tested in order, so an http address fails at the scheme and is never
    // passed to openUrl. It lands here just like a browser that would not start.
    if (!opened) {
        KWO_LOG(4) << "Could not start the download of the package externally";
        MessageWindow::execInformation(
            tr("Error Downloading New Version"),
            tr("Failed to launch default web browser with the following address: %1")
                .arg(m_Url.toString()),
            false, QDialogButtonBox::Ok, nullptr, false, true);
    }
    // Emitted after a failed launch too; in that case the user is first shown the address.
    emit closeApplication();
}

// Serves both the rejected and the closed signal of the question.
void ManualUpdateRequestDialogHelper::onUpdateRejected()
{
    // One refusal can raise both signals; dropping the connections at the first makes sure the
    // owner is told once.
    if (m_NewVersionFoundDialog)
        disconnect(m_NewVersionFoundDialog, nullptr, this, nullptr);
    // The owner gets a different signal for each case, so it can tell a refused mandatory update
    // from an optional one that was put off.
    if (m_Mandatory) {
        KWO_LOG(2) << "Mandatory Update for manual update was rejected or prompt was closed";
        emit mandatoryVersionUpdateRejected();
    } else {
        KWO_LOG(2) << "Version update (non mandatory) was rejected";
        emit updateDialogClosed();
    }
}

// Takes down whatever is open without emitting a result. A second call, such as the destructor's
// after an explicit one, finds both pointers null and only logs.
void ManualUpdateRequestDialogHelper::uninitialize()
{
    KWO_LOG(2) << "Manual update dialogs was uninitialized";
    if (m_NewVersionFoundDialog) {
        // Has to come before close(), whose closed signal would otherwise count as the user's
        // refusal.
        disconnect(m_NewVersionFoundDialog, nullptr, this, nullptr);
        m_NewVersionFoundDialog->close();
        // Deletion waits for the event loop, so this also works when called from within one of the
        // box's own signals.
        m_NewVersionFoundDialog->deleteLater();
        // The box still exists until that deferred deletion; clearing the pointer makes
        // isAnyDialogOpen() false at once.
        m_NewVersionFoundDialog.clear();
    }
    if (m_AdditionalInfoDialog) {
        disconnect(m_AdditionalInfoDialog, nullptr, this, nullptr);
        m_AdditionalInfoDialog->close();
        m_AdditionalInfoDialog->deleteLater();
        m_AdditionalInfoDialog.clear();
    }
}

} // namespace Utils
