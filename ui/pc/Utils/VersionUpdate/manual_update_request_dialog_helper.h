#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// The message boxes of a manual update; the flow ends by opening the download address in
// the browser and quitting.
class ManualUpdateRequestDialogHelper : public QObject
{
    Q_OBJECT
public:
    ManualUpdateRequestDialogHelper(bool mandatory, const QUrl& url, bool migrationUpdate);
    ~ManualUpdateRequestDialogHelper() override;

    // Shows the new-version question, or raises it while it is open.
    void showDialog();
    void uninitialize();
    bool isAnyDialogOpen() const;

public slots:
    void onUpdateAccepted();
    void onUpdateRejected();
    void onAdditionalInformationAccepted();

signals:
    void mandatoryVersionUpdateRejected();
    void closeApplication();
    void updateDialogClosed();

private:
    bool m_Mandatory;
    bool m_MigrationUpdate;
    QUrl m_Url;
    QPointer<Dialogs::MessageWindow> m_NewVersionFoundDialog;
    QPointer<Dialogs::MessageWindow> m_AdditionalInfoDialog;
};

} // namespace Utils
