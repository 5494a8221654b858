#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace Dialogs {
class MessageWindow;
}
namespace QML {
class AutoUpdateRequestDialog;
}

namespace Utils {

class ManualUpdateRequestDialogHelper;

// Turns the core client's update notices into the update windows and boxes and reports the
// user's answers. The application owns the one instance.
class VersionUpdateUIHelper : public QObject
{
    Q_OBJECT
public:
    VersionUpdateUIHelper();
    ~VersionUpdateUIHelper() override;

    void initialize(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                    bool triggeredByMenu, const QUrl& url, bool migrationUpdate);
    void reinitializeUpdateDialog(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, const QUrl& url, bool migrationUpdate);
    // Closes and deletes every update window and box.
    void uninitialize();
    bool isAnyUpdateDialogOpen() const;
    void raiseUpdateRequestDialog();

public slots:
    void onDownloadInProgress(qint64 received, qint64 total);
    void onUpdateDownloadError(bool mandatory);
    void onNoNewUpdate();
    void onUpdateDownloadStarted();
    void onErrorInStartingUpdater();
    void onVersionUpdateAccepted();
    void setAlwaysOnTop(bool onTop);
    void onMandatoryUpdateAccepted();
    void onMandatoryUpdateRejected();

signals:
    void closeApplication();
    void automaticUpdateAccepted();
    void versionUpdateSkipped();
    void updateRejected();
    void versionUpdateDialogClosed();

private:
    void initializeAutomaticUpdate(bool isAlreadyDownloaded, bool triggeredByMenu);
    void initializeManualUpdate(const QUrl& url, bool migrationUpdate);
    // Shows a box of the helper itself, or raises it while it is open.
    void showOwnBox(QPointer<Dialogs::MessageWindow>& box, const QString& title,
                    const QString& text);

    bool m_Mandatory = false;
    bool m_IsAutomaticUpdate = false;
    bool m_AlwaysOnTop = false;
    QPointer<QML::AutoUpdateRequestDialog> m_AutoUpdateRequestDialog;
    QPointer<QML::AutoUpdateRequestDialog> m_NoUpdateDialog;
    QPointer<ManualUpdateRequestDialogHelper> m_ManualUpdateRequestDialog;
    QPointer<Dialogs::MessageWindow> m_UpdateFailedDialog;
    QPointer<Dialogs::MessageWindow> m_DownloadInProgressDialog;
    QPointer<Dialogs::MessageWindow> m_UpdaterErrorDialog;
};

} // namespace Utils
