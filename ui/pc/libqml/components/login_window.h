/*
 * Declares the sign-in window, the properties and invokable methods its QML page uses, and the
 * slots that the login handler and menu actions drive. Placement and height rules are static
 * functions over plain values, so they can be evaluated without a window or a screen. The window
 * holds the login handler and UI helper as plain pointers and does not own them.
 */
#pragma once

#include "libqml/window/window.h"

#include <Zelq/LoginHandler.h>

#include <QAction>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>

namespace Utils {
class LoginUiHelper;
class MenuBarHandler;
} // namespace Utils

namespace Utils {
namespace Settings {
class SettingsModel;
}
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
    LoginWindow(Zelq::LoginHandler* handler, Utils::Settings::SettingsModel* settingsModel,
                Utils::LoginUiHelper* loginUiHelper, QWindow* parent = nullptr);

    // Where restoreWindowPosition puts the window, decided over the screens' geometries:
    // screen is the index to move to (-1 keeps the window's screen), a null position centres.
    struct Placement
    {
        int screen = -1;
        QPoint position;
    };
    static Placement planPlacement(const QPoint& saved, int lastWindowKind,
                                   const QPoint& agreementPosition, const QPoint& mainPosition,
                                   const QVector<QRect>& screens);
    // The smaller of the preferred height and what the screen leaves below the title bar.
    static int heightLimit(int availableHeight, int titleBarHeight, int preferred);

    // Returns false if the page fails to load; login data is then not requested.
    bool activate();
    void restoreWindowPosition();
    void setPreferencesAction(QAction* action);
    // One-way switch: no method here leaves the mode again.
    void setSettingsOnlyMode();
    Zelq::LoginHandler* getLoginHandler() const;

    bool getShowHelpLink() const;
    bool getShowPreferencesLink() const;
    bool getShowPwHelpLink() const;
    bool isSettingsVisible() const;
    bool isSettingsOnlyMode() const;
    QObject* getSettingsModel() const;

    // Returns false when the close was turned into quitting the application.
    bool handleClose() override;
    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;
    QString getHelpContext() const override;

    Q_INVOKABLE QString getTranslatedNameFor(int loginMode);
    Q_INVOKABLE void triggerPreferencesAction();
    Q_INVOKABLE QString getTranslatedStringForIntendedPurpose(const QVariant& intendedCode);
    Q_INVOKABLE void resizeLoginWindow(bool pivLoginSize);

signals:
    // Emitted when the window really closes, not when closing it quits the application.
    void windowClosed();
    void raiseDialogs();
    void showHelpLinkChanged();
    void showPreferencesLinkChanged();
    void showHelpClicked();
    void settingsVisibleChanged(bool settingsVisible);
    void settingsOnlyModeChanged();
    void editAccessCode();

public slots:
    // Keeps the window's position for the next start.
    void storePosition();
    void showPwHelp();
    // Pass true to show the window without activating it.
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
    // The position of the window shown last (kind 0 agreement, 2 main), else (0, 0).
    static QPoint otherWindowPosition(int lastWindowKind, const QPoint& agreementPosition,
                                      const QPoint& mainPosition);
    // Applies heightLimit to the window's current screen, so the result can change when the window
    // moves to another one.
    int screenHeightLimit(int preferred) const;

    bool m_SettingsVisible = false;
    // Guarded because the action belongs to others; once it is deleted the preferences link counts
    // as absent.
    QPointer<QAction> m_PreferencesAction;
    // May be null or deleted early, so uses of it are checked.
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    // Must not be null: the constructor and the slots use it unchecked.
    Zelq::LoginHandler* m_LoginHandler;
    // May be null; purpose codes are then shown untranslated.
    Utils::LoginUiHelper* m_LoginUiHelper;
    bool m_SettingsOnlyMode = false;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
};

} // namespace QML
