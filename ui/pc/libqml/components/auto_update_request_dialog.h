/*
 * Declares the window that puts an update decision to the user, split between what the view reads
 * and what the updater hears. The view binds to the properties and calls the slots; the code that
 * opened the window listens to the signals and feeds the download progress back in. The kind of
 * update is fixed at construction, so a new situation needs a new dialog.
 */
#pragma once

#include "libqml/window/window.h"

namespace QML {

// The window in which the user answers an automatic update (or learns there is none).
class AutoUpdateRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString contentTextTitle READ getContentTextTitle NOTIFY contentTextTitleChanged)
    Q_PROPERTY(QString contentText READ getContentText NOTIFY contentTextChanged)
    Q_PROPERTY(QString buttonText READ getButtonText NOTIFY buttonTextChanged)
    Q_PROPERTY(bool mandatory READ isMandatory CONSTANT)
    Q_PROPERTY(bool triggeredByMenu READ isTriggeredByMenu CONSTANT)
    Q_PROPERTY(bool updateAvailable READ isUpdateAvailable CONSTANT)
    Q_PROPERTY(bool showProgressBar READ isProgressBarShown NOTIFY showDownloadProgressChanged)
    Q_PROPERTY(float downloadProgress READ getDownloadProgress NOTIFY downloadProgressChanged)

public:
    AutoUpdateRequestDialog(bool mandatory, bool isAlreadyDownloaded, bool triggeredByMenu,
                            bool updateAvailable, QWindow* parent = nullptr);
    ~AutoUpdateRequestDialog() override;

    QString getContentTextTitle() const { return m_ContentTextTitle; }
    QString getContentText() const { return m_ContentText; }
    QString getButtonText() const { return m_ButtonText; }
    bool isMandatory() const { return m_Mandatory; }
    bool isTriggeredByMenu() const { return m_TriggeredByMenu; }
    bool isUpdateAvailable() const { return m_UpdateAvailable; }
    bool isProgressBarShown() const { return m_ShowProgressBar; }
    float getDownloadProgress() const { return m_DownloadProgress; }

    void showDownloadProgressBar(bool show);
    // 0 to 100, or -1 while the total size is unknown.
    void setDownloadProgress(int percentage);
    // Closes without reporting a rejection.
    void closeQuietly();

    // Also reached when the user closes the window by its frame, so the rejection is decided here
    // and not in reject().
    bool handleClose() override;
    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;

public slots:
    void showAndActivate() override;
    void accept();
    void reject();
    void skipVersion();
    void downloadFailed();

signals:
    void accepted();
    // Sent at most once per window, by handleClose().
    void rejected();
    void mandatoryUpdateAccepted();
    void skipThisVersionUpdate();
    void contentTextTitleChanged();
    void contentTextChanged();
    void buttonTextChanged();
    void showDownloadProgressChanged(bool show);
    void downloadProgressChanged(float percentage);

private slots:
    void retranslate();

private:
    void updateTexts();
    void updateTitle();
    void closeWindow();

    const bool m_Mandatory;
    // Not a property: the view learns of it only through the button's label and the texts.
    const bool m_IsAlreadyDownloaded;
    const bool m_TriggeredByMenu;
    const bool m_UpdateAvailable;
    bool m_ShowProgressBar = false;
    float m_DownloadProgress = 0;
    // Goes from true to false and never back, on the first reported rejection or on a quiet close.
    bool m_ReportRejectionOnClose = true;
    bool m_VersionSkipped = false;
    // Last results of updateTexts(), kept to detect changes and to answer the getters.
    QString m_ContentTextTitle;
    QString m_ContentText;
    QString m_ButtonText;
};

} // namespace QML
