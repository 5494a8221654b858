/*
 * Declares the application object of the desktop client, which adds sign-in, sign-out and window
 * handling to the Application base. Control arrives two ways: the base reaches this class through
 * the protected and public overrides, while signals and slots carry events such as a license
 * answer or a failed login token. The dialogs for post-sign-in checks and sign-out are tracked in
 * members that several steps share, next to flags that persist between calls.
 */
#pragma once

#include "application.h"

#include <QPointer>

class NotificationManager;

namespace Dialogs {
class MessageWindow;
class PasswordChangeNotification;
} // namespace Dialogs

// The full client.
class ZULKApplication : public Application
{
    Q_OBJECT
public:
    // Qt application classes keep using argc and argv after construction, so both must stay valid
    // for as long as this object lives.
    ZULKApplication(int& argc, char** argv);
    ~ZULKApplication() override;

    QML::LoginWindow* createLoginWindow();
    void showAndInitLoginWindow(bool atStartup, bool onSessionClosed);
    void createAndShowMainWindow();
    void showLoginWindow();
    void attachPreferencesAction();
    void reportCommunicationFeatures();

    // True when no conversation has an active call or share that asks before closing.
    bool canLogoutWithoutConfirmation() const;
    void showActiveCommsDialog(bool isQuitting);

    // The open dialogs of the checks after sign-in and of sign-out, or null.
    Dialogs::PasswordChangeNotification* passwordChangeDialog() const;
    Dialogs::MessageWindow* configureUpdateDialog() const;
    Dialogs::MessageWindow* activeCommsDialog() const;
    QML::LoginWindow* loginWindow() const;
    QML::MainWindow* mainWindow() const;
    QML::About* aboutWindow() const;
    NotificationManager* notificationManager() const;
    Utils::CommunicationsWindowManager* commsWindowManager() const;
    QML::SessionDebugWindow* sessionDebugWindow() const;
    Utils::ExternalServiceVerification* externalServiceVerification() const;
    QML::PresenceRequestDialog* presenceRequestDialog() const;
    QML::ConnectorNotification* connectorNotification() const;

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
    // Easily confused with startLogout(bool): this one overrides a virtual of Application, so its
    // signature must stay in step with the base.
    void startingLogout() override;
    void forceQuit() override;

protected:
    bool createInitialWindow() override;
    void applicationActivated() override;
    void returnToLoginWindow() override;
    Utils::CommunicationsWindowManager* createCommunicationsWindowManager(
        Zelq::Sessions::SessionManagerBase& session) override;
    // Kept apart from creation, which returns the manager itself; this step reports its outcome as
    // a bool.
    bool initializeCommunicationsWindowManager(Zelq::Sessions::SessionManagerBase& session) override;
    void setupDefaultCallAction(Zelq::Sessions::SessionManagerBase& session) override;
    void showMainWindow() override;
    void initLoginWindow() override;

private:
    // A raw pointer, so unlike the QPointers below it does not become null when its object is
    // destroyed.
    NotificationManager* m_NotificationManager = nullptr;
    // QPointer does not own the dialog: it resets to null once the dialog is deleted, so test it
    // before each use.
    QPointer<Dialogs::PasswordChangeNotification> m_PwdChangeDialog;
    QPointer<Dialogs::MessageWindow> m_ConfigureUpdateDialog;
    QPointer<Dialogs::MessageWindow> m_ActiveCommsDialog;
    bool m_EulaShown = false;
    // A quit has started: later Sign Out or Exit requests do nothing.
    bool m_QuitStarted = false;
};
