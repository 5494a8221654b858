#pragma once

#include "Widgets/popup_window.h"

#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Utils/Credentials/UserCredentials.h>

class QLineEdit;

namespace Ui {
class passwordChange;
}

namespace Dialogs {

// The password expiry notice and the password change form, with the server's answer.
// Deletes itself when closed; each close reports once.
class PasswordChangeNotification : public PopupWindow
{
    Q_OBJECT
public:
    // 0 notice, 1 form, 2 sending, 3 changed, 4 refused by the server, 5 network error.
    enum State { Notice = 0, Form = 1, Sending = 2, Changed = 3, Refused = 4, NetworkError = 5 };

    PasswordChangeNotification(const Zelq::Utils::Credentials::UserCredentials& credentials,
                               Zelq::Utils::Credentials::Type credentialsType, bool hasSession,
                               bool alwaysOnTop, bool isUsingLoginServices, bool registerWindow);
    ~PasswordChangeNotification() override;

    int state() const { return m_State; }

    void showExpiryNotification();
    void showPasswordChangeRequired();

signals:
    void saveCredentials(const Zelq::Utils::Credentials::UserCredentials& credentials);
    void sendCredentials(const QString& oldPassword, const QString& newPassword);
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();
    void expiryNotifyCancelled();
    void openSettings(int page, int section, int item);

public slots:
    void passwordChangeResult(bool succeeded, const Zelq::Qorx::QorxErrorInfo& error);
    void pwdUpdateNetworkError();

protected slots:
    void okClicked();
    void onCancelled();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setMessage(const QString& text);
    void setState(int state);
    void clearWarnings();
    void showWarning(QLineEdit* field, const QString& text);
    QString expiryText() const;
    void applyTexts();
    void report();

    Ui::passwordChange* m_Ui;
    QWidget* m_ContentWidget;
    Zelq::Utils::Credentials::UserCredentials m_Credentials;
    Zelq::Utils::Credentials::Type m_CredentialsType;
    int m_State = Notice;
    bool m_HasSession;
    QString m_CheckPasswordText;
    QString m_CannotBeEmptyText;
    bool m_IsUsingLoginServices;
    // The report of this dialog went out; a close after it adds none.
    bool m_Reported = false;
};

} // namespace Dialogs
