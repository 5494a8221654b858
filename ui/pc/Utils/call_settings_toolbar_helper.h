#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class MediaAudioHelper;
}

namespace Utils {
class AggregationEnabler;
namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// The quick call-settings menu of the main window's settings button: the audio device, and
// each server call service switched at once, its check mark following the service; plus the
// settings button's badge conditions and tooltip.
class CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool sessionOffline READ isSessionOffline NOTIFY sessionOfflineChanged)
    Q_PROPERTY(bool toolbarEnabled READ isToolbarEnabled CONSTANT)
    Q_PROPERTY(bool remoteOfficeActive READ isRemoteOfficeActive NOTIFY remoteOfficeActiveChanged)
    Q_PROPERTY(bool remoteOfficeNumberEmpty READ isRemoteOfficeNumberEmpty NOTIFY remoteOfficeNumberChanged)
    Q_PROPERTY(bool callForwardAlwaysActive READ isCallForwardAlwaysActive NOTIFY callForwardingAlwaysActiveChanged)
    Q_PROPERTY(bool doNotDisturbActive READ isDoNotDisturbActive NOTIFY doNotDisturbActiveChanged)
    Q_PROPERTY(bool hideNumberActive READ isHideNumberActive NOTIFY hideNumberActiveChanged)
    Q_PROPERTY(bool voiceMessagingActive READ isVoiceMessagingActive NOTIFY voiceMessagingActiveChanged)
    Q_PROPERTY(bool noAnswerNumberOfRingsAreInvalid READ getNoAnswerNumberOfRingsAreInvalid NOTIFY noAnswerNumberOfRingsAreInvalidChanged)
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel CONSTANT)
public:
    CallSettingsToolbarHelper(Zelq::Sessions::SessionManagerBase* session,
                              Providers::MediaAudioHelper* mediaAudioHelper, QObject* parent);
    // A conversation's quick menu: only the audio devices matter there.
    CallSettingsToolbarHelper(Providers::MediaAudioHelper* mediaAudioHelper, QObject* parent);
    ~CallSettingsToolbarHelper() override;

    Menu::MenuModel* getMenuModel() const;
    bool isSessionOffline() const;
    bool isToolbarEnabled() const;
    bool isRemoteOfficeActive() const;
    bool isRemoteOfficeNumberEmpty() const;
    bool isCallForwardAlwaysActive() const;
    bool isDoNotDisturbActive() const;
    bool isHideNumberActive() const;
    bool isVoiceMessagingActive() const;
    bool getNoAnswerNumberOfRingsAreInvalid() const;
    // One line per service that keeps calls away, then the warning of calls not received.
    Q_INVOKABLE QString getCallSettingsTooltip() const;
    // Appends the helper's own entries, in its order, to the end of menu: the same objects,
    // so they keep their texts current there too.
    void populateMenu(Menu::MenuModel* menu);

public slots:
    void updateMenuTexts();
    void callSettingsHandlerReady();
    void callSettingsObjectReady();
    void cbReconnectionStateChanged(Zelq::Sessions::SessionManagerBase* session, bool reconnecting);
    void rebuildVarnholtAnywhereMenu();
    void varnholtAnywhereLocationChanged();
    void varnholtAnywhereLocationClicked();
    void varnholtAnywhereConfigureClicked();
    void remoteOfficeClicked();
    void remoteOfficeConfigureClicked();
    void callForwardingConfigureClicked();
    void rebuildSimultaneousRingingMenu();
    void simultaneousRingConfigureClicked();
    void simultaneousRingEnablerClicked();
    void setNumberOfRingsToPA(int numberOfRings);

signals:
    // A preferences page, its section and item (-1 for none).
    void openCallSettings(int page, int section, int item = -1);
    void sessionOfflineChanged(bool reconneting);
    void remoteOfficeActiveChanged(bool active);
    void remoteOfficeNumberChanged(const QString& value);
    void callForwardingAlwaysActiveChanged();
    void doNotDisturbActiveChanged(bool active);
    void hideNumberActiveChanged(bool active);
    void voiceMessagingActiveChanged(bool active);
    void noAnswerNumberOfRingsAreInvalidChanged();

private:
    // A checkable top-level service entry, hidden until the services are known.
    Menu::MenuItem* addServiceItem(const QString& text);
    Menu::MenuItem* addConfigureItem(Menu::MenuModel* menu, void (CallSettingsToolbarHelper::*slot)());
    void chainSessionEnabler(Menu::MenuItem* item);
    void voteVisible(Menu::MenuItem* item, bool visible);
    void voteEnabled(Menu::MenuItem* item, bool enabled);
    bool isAnyCallForwardingChecked() const;
    bool isAnyAnywhereLocationActive() const;
    bool isSimultaneousRingOn() const;
    bool isAnyRingNumberSet() const;

    AggregationEnabler* m_SessionEnabler = nullptr;
    Menu::MenuModel* m_MenuModel = nullptr;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Menu::MenuItem> m_DoNotDisturbItem;
    QPointer<Menu::MenuItem> m_CallForwardingItem;
    QPointer<Menu::MenuItem> m_VarnholtAnywhereItem;
    QPointer<Menu::MenuItem> m_RemoteOfficeItem;
    QPointer<Menu::MenuItem> m_SimultaneousRingItem;
    QPointer<Menu::MenuItem> m_HideNumberItem;
    QPointer<Menu::MenuItem> m_IncomingCallsItem;
    QPointer<Menu::MenuItem> m_OutgoingCallsItem;
    QPointer<Providers::MediaAudioHelper> m_MediaAudioHelper;
    QList<int> m_CallForwardingTypes;
    bool m_SessionOffline = false;
    bool m_ToolbarEnabled = false;
    bool m_SettingsPageItemsEnabled = true;
};

} // namespace Utils
