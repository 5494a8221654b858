#pragma once

#include "libqml/window/window.h"

#include <Zelq/Actions/Action.h>

#include <QPointer>
#include <QString>
#include <QVariant>

namespace Zelq {
class Client;
}

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class CommunicationsWindowManager;
class MenuActionStore;
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace Models {
class ErrorInfoModel;
}

namespace QML {

// The window of a signed-in session.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool settingsVisible READ isSettingsVisible NOTIFY settingsVisibleChanged)
    Q_PROPERTY(bool dialpadVisible READ isDialpadVisible NOTIFY dialpadVisibleChanged)
    Q_PROPERTY(QString dialpadText READ getDialpadText NOTIFY dialpadVisibleChanged)
    Q_PROPERTY(bool myRoomReady READ isMyRoomReady NOTIFY myRoomReadyChanged)
    Q_PROPERTY(int defaultCallAction READ getDefaultCallAction NOTIFY defaultCallActionChanged)
public:
    MainWindow(Zelq::Client* client, Providers::Factory* factory,
               Providers::MenuActionProvider* menuActionProvider,
               Utils::CommunicationsWindowManager* commsWindowManager,
               Utils::Settings::SettingsModel* settingsModel, bool alwaysOnTop,
               QWindow* parent = nullptr);
    ~MainWindow() override;

    // Sets the view's context properties and loads the view; does not show the window.
    bool activate();

    bool needsToMinimize() const;
    void setNeedsToMinimize(bool needsToMinimize);

    Models::ErrorInfoModel* getErrorInfoModel() const { return m_ErrorInfoModel; }
    bool isSettingsVisible() const { return m_SettingsVisible; }
    bool isDialpadVisible() const { return m_DialpadVisible; }
    QString getDialpadText() const { return m_DialpadText; }
    bool isMyRoomReady() const { return m_MyRoomReady; }
    int getDefaultCallAction() const { return m_DefaultCallAction; }
    bool isBlfWindowAvailable() const { return m_BlfAvailable; }

signals:
    void openSettingsPage(int page);
    void openSettingsPage(int page, int section);
    void openSettingsPage(int page, int section, int item);
    void zulkLinkClicked(const QString& url);
    void startMyRoom(const QString& s);
    void crossLaunchRoom();
    void singleClickModeChanged(bool enabled);
    void mainWindowFocusedChanged(bool focused);
    void hasGroupsChanged();
    void settingsVisibleChanged();
    void dialpadVisibleChanged();
    void myRoomReadyChanged();
    void defaultCallActionChanged();
    // A guest-invitation link was asked for (by the user or the local API).
    void invitationRequested();
    void voiceMessagesChanged(const QVariant& voice, const QVariant& video);

public slots:
    void onShortcutCallTriggered(const QString& addr, bool& accepted, bool confirmationRequired);
    void preferencesChanged();
    void onFuriganaSelectedChanged();
    void customVestoUrlClicked(const QString& url);
    void createBlfWindow(bool blfAvailable);
    void onMyRoomReady(bool ready);
    void onMessages(const QVariant& voice, const QVariant& video);
    void cbSessionClosed();
    void setDefaultCallAction(Zelq::Actions::Action::Id id);
    void handleAboutToMakeLyncCall(const QString& jid, bool& canSucceed);
    void getInvitation();
    void showSettings();
    void showDialpad();
    void showDialpadWithText(const QString& text);

private:
    // The banner's requests and its core sources besides the session.
    void connectErrorInfoModel();

    QPointer<Zelq::Client> m_Client;
    QPointer<Providers::Factory> m_Factory;
    Providers::MenuActionProvider* m_MenuActionProvider;
    QPointer<Utils::CommunicationsWindowManager> m_CommsWindowManager;
    Utils::Settings::SettingsModel* m_SettingsModel;
    Models::ErrorInfoModel* m_ErrorInfoModel;
    Utils::MenuActionStore* m_MenuActionStore;
    bool m_NeedsToMinimize = false;
    bool m_SettingsVisible = false;
    bool m_DialpadVisible = false;
    QString m_DialpadText;
    bool m_MyRoomReady = false;
    bool m_BlfAvailable = false;
    int m_DefaultCallAction = 0;
};

} // namespace QML
