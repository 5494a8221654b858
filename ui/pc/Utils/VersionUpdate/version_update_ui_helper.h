#pragma once

#include <QObject>

namespace Utils {

// Owns the software-update dialogs and turns the core client's update notices into them.
class VersionUpdateUIHelper : public QObject
{
    Q_OBJECT
public:
    explicit VersionUpdateUIHelper(QObject* parent = nullptr);
    ~VersionUpdateUIHelper() override;

public slots:
    void onNoNewUpdate();
    void onDownloadInProgress(qint64 received, qint64 total);
    void onUpdateDownloadError(bool mandatory);
    void onUpdateDownloadStarted();
    void onErrorInStartingUpdater();

signals:
    void automaticUpdateAccepted();
    void closeApplication();
    void updateRejected();
    void versionUpdateSkipped();
    void versionUpdateDialogClosed();
};

} // namespace Utils
