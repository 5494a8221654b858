#pragma once

#include "libqml/window/window.h"

#include <Zelq/LoginHandler.h>

#include <QAction>
#include <QPointer>

namespace Utils {
class LoginUiHelper;
class MenuBarHandler;
} // namespace Utils

namespace QML {

// Sign-in window: a thin shell around the core's sign-in state machine.
class LoginWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool showHelpLink READ getShowHelpLink NOTIFY showHelpLinkChanged)
    Q_PROPERTY(bool showPreferencesLink READ getShowPreferencesLink NOTIFY showPreferencesLinkChanged)
    Q_PROPERTY(bool showPwHelpLink READ getShowPwHelpLink CONSTANT)
    Q_PROPERTY(bool settingsVisible READ isSettingsVisible NOTIFY settingsVisibleChanged)
    Q_PROPERTY(bool settingsOnlyMode READ isSettingsOnlyMode NOTIFY settingsOnlyModeChanged)
    Q_PROPERTY(QObject* settingsModel READ getSettingsModel CONSTANT)
public:
    LoginWindow(Zelq::LoginHandler* handler, QObject* settingsModel,
                Utils::LoginUiHelper* loginUiHelper, QWindow* parent = nullptr);
    ~LoginWindow() override;

    bool activate();
    void restoreWindowPosition();
    void setPreferencesAction(QAction* action);
    void setSettingsOnlyMode();
    Zelq::LoginHandler* getLoginHandler() const;

    bool getShowHelpLink() const;
    bool getShowPreferencesLink() const;
    bool getShowPwHelpLink() const;
    bool isSettingsVisible() const;
    bool isSettingsOnlyMode() const;
    QObject* getSettingsModel() const;

    bool handleClose() override;
    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;
    QString getHelpContext() const override;

    Q_INVOKABLE QString getTranslatedNameFor(int loginMode);
    Q_INVOKABLE void triggerPreferencesAction();
    Q_INVOKABLE QString getTranslatedStringForIntendedPurpose(const QVariant& intendedCode);
    Q_INVOKABLE void resizeLoginWindow(bool pivLoginSize);

signals:
    void windowClosed();
    void raiseDialogs();
    void showHelpLinkChanged();
    void showPreferencesLinkChanged();
    void showHelpClicked();
    void settingsVisibleChanged(bool settingsVisible);
    void settingsOnlyModeChanged();
    void editAccessCode();

public slots:
    void showPwHelp();
    void showAndInitLoginDialog(bool showingOnSessionClosed);
    void cbActionSignout();
    void preferencesChanged();
    void showSettings();
    void hideSettings();
    void onEditAccessCodeTriggered();
    void onLoginStateChanged(Zelq::LoginHandler::LoginState state);
    void onSignin();
    bool onDesktopVisibleChanged(bool desktopVisible) override;

private:
    int heightLimit(int preferred) const;

    bool m_SettingsVisible = false;
    QPointer<QAction> m_PreferencesAction;
    QPointer<QObject> m_SettingsModel;
    Zelq::LoginHandler* m_LoginHandler;
    Utils::LoginUiHelper* m_LoginUiHelper;
    bool m_SettingsOnlyMode = false;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
};

} // namespace QML
