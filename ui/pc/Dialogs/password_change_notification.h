#pragma once

#include "Widgets/window.h"

#include <Zelq/Utils/Credentials/UserCredentials.h>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Dialogs {

// The password change and expiry dialog.
class PasswordChangeNotification : public Widgets::Window
{
    Q_OBJECT
public:
    enum Mode { ExpiryNotification = 0, PasswordChangeRequired = 1 };

    PasswordChangeNotification(const Zelq::Utils::Credentials::UserCredentials& credentials,
                               int credentialKind, bool hasSession, bool alwaysOnTop,
                               bool isUsingLoginServices, QWidget* parent = nullptr);
    ~PasswordChangeNotification() override;

    Mode mode() const { return m_Mode; }
    QString text() const;
    QDialogButtonBox* buttonBox() const { return m_Buttons; }

    void showPasswordChangeRequired();
    void showExpiryNotification();

signals:
    void saveCredentials(const Zelq::Utils::Credentials::UserCredentials& credentials);
    void sendCredentials(const QString& oldPassword, const QString& newPassword);
    void pwdUpdateFailedOrCancelled();
    void pwdUpdateSuccessful();
    void expiryNotifyCancelled();
    void openSettings(int page, int section, int item);

public slots:
    void passwordChangeResult(bool succeeded);
    void pwdUpdateNetworkError();

private:
    void showInMode(Mode mode);
    void onAccepted();
    void onRejected();

    Zelq::Utils::Credentials::UserCredentials m_Credentials;
    Zelq::Utils::Credentials::CredentialsData m_Pending;
    int m_CredentialKind;
    Mode m_Mode = ExpiryNotification;
    bool m_WaitingForResult = false;
    QLabel* m_Text = nullptr;
    QLineEdit* m_OldPassword = nullptr;
    QLineEdit* m_NewPassword = nullptr;
    QLineEdit* m_ConfirmPassword = nullptr;
    QDialogButtonBox* m_Buttons = nullptr;
};

} // namespace Dialogs
