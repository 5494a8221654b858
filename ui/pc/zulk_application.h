#pragma once

#include "application.h"

#include <QPointer>

namespace Dialogs {
class MessageWindow;
class PasswordChangeNotification;
} // namespace Dialogs

// The full client.
class ZULKApplication : public Application
{
    Q_OBJECT
public:
    ZULKApplication(int& argc, char** argv);
    ~ZULKApplication() override;

    QML::LoginWindow* createLoginWindow();
    void showAndInitLoginWindow(bool atStartup, bool onSessionClosed);
    void showLoginWindow();
    void attachPreferencesAction();

    // The open dialogs of the checks after sign-in, or null.
    Dialogs::PasswordChangeNotification* passwordChangeDialog() const;
    Dialogs::MessageWindow* configureUpdateDialog() const;

signals:
    void disclaimerAccepted();
    void disclaimerRejected();

public slots:
    void onShowDisclaimerDialog();
    void checkIfPasswordUpdateNeeded(int days, bool onlyNotify);
    void onLicenseAccepted(bool result);
    void startLogout(bool isQuitting);
    void onFailedToFetchLoginToken(int errorCode);
    void onLoginInitializationFinished();
    void showConfigureUpdateDialog();

protected:
    bool createInitialWindow() override;
    void applicationActivated() override;
    void returnToLoginWindow() override;
    void initLoginWindow() override;

private:
    QPointer<Dialogs::PasswordChangeNotification> m_PwdChangeDialog;
    QPointer<Dialogs::MessageWindow> m_ConfigureUpdateDialog;
    bool m_EulaShown = false;
};
