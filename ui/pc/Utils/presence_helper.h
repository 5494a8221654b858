/*
 * Declares the object that QML views and menus use for presence and location. Views read its
 * properties and call the Q_INVOKABLE text functions, which take states as plain int. User
 * choices, session changes and location answers come in through the public slots, and requests to
 * other components go out as signals, some carrying the menu item they concern. Core objects are
 * held through QPointer, while received locations have their own storage with one slot for each
 * source.
 */
#pragma once

#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/Location/Info.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <memory>

// Forward declarations are enough because the header only handles pointers to these types; code
// that calls into them has to include their headers.
class QMenu;

namespace Zelq {
namespace Presence {
class PresenceData;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Dialogs {
class LocationPublish;
}

namespace Utils {

class AggregationVoter;

namespace Menu {
class MenuAdapter;
class MenuItem;
class MenuModel;
} // namespace Menu

// The user's own availability menu, presence texts for every view, and the publication of
// the own location. One per signed-in session.
class PresenceHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(QMenu* availabilityMenu READ getAvailabilityMenu CONSTANT)
    Q_PROPERTY(Zelq::Presence::PresenceState::IMPState advancedPresenceState READ
                   getAdvancedPresenceState NOTIFY advancedPresenceStateChanged)
    Q_PROPERTY(bool showPersonalAssistantSilentAlert READ showPersonalAssistantSilentAlert CONSTANT)
    Q_PROPERTY(bool usePluvoPresence READ usePluvoPresence CONSTANT)
public:
    // With no parent given, the caller owns the helper and has to delete it.
    PresenceHelper(Zelq::Sessions::SessionManagerBase* session,
                   Zelq::Presence::PresenceData* ownPresence, QObject* parent = nullptr);
    ~PresenceHelper() override;

    // The property is CONSTANT and has no notify signal, so a QML binding is not told of a later
    // change; the model has to be in place before views read it.
    Menu::MenuModel* getMenuModel() const;
    QMenu* getAvailabilityMenu() const { return m_AvailabilityMenu; }
    // Returns the stored value, Unknown at first. Bindings re-read it only on
    // advancedPresenceStateChanged, so code that changes the member has to emit that signal as
    // well.
    Zelq::Presence::PresenceState::IMPState getAdvancedPresenceState() const
    {
        return m_AdvancedPresenceState;
    }
    bool showPersonalAssistantSilentAlert() const;
    bool usePluvoPresence() const;

    // The factory follows the own presence's readiness and the offline mode.
    void setAvailabilityMenuEnabled(bool enabled);
    // The location dialog follows the application's always-on-top preference.
    void setAlwaysOnTop(bool onTop);
    // Null until the root item has been created, so callers have to check it.
    Menu::MenuItem* getMenuRootItem() const { return m_Menu; }
    // Asks the menu-bar store to tie every choice to the chat connection.
    void connectEnablersForAvailabilityMenu();
    // Adds "Availability Rules" once presence rules are available.
    void createConfigureAction();
    QString getOwnPresenceTransferNumber() const;
    Dialogs::LocationPublish* getLocationPublishDialog() const { return m_LocationPublishDialog; }

    // QObject::event also delivers queued slot calls, timers and deferred deletion, so events not
    // handled here have to reach the base class or these stop working for the helper.
    bool event(QEvent* event) override;

    // A call with the state alone means no manual indication and allStates set to true.
    Q_INVOKABLE QString availabilityText(int state, bool indicateIfManual = false,
                                         bool isManual = false, bool allStates = true) const;
    // Leaving out expirationTime passes an invalid QDateTime, which stands for no expiry.
    Q_INVOKABLE QString pluvoAvailabilityText(int state, const QDateTime& lastActiveTime,
                                              const QDateTime& expirationTime = QDateTime()) const;
    Q_INVOKABLE QString formatExpirationTime(const QDateTime& expirationTime) const;
    Q_INVOKABLE bool isPluvoDnDEnabled(int state) const;
    Q_INVOKABLE bool isPluvoOoOEnabled(int state) const;
    Q_INVOKABLE QString customStateToText(int state) const;
    // The shortcut of a basic state; sPresenceAutomatic stands for none.
    static int getShortcutForPresenceState(int state);
    static QString formatDNDDuration(int minutes);

signals:
    void ownLocationChanged();
    void locationsReceived(const Zelq::Utils::Location::Info& automatic,
                           const Zelq::Utils::Location::Info& manual);
    void configureActionTriggered();
    void openAdvancedPresenceDialog();
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type,
                                    Utils::Menu::MenuItem* menuItem);
    void connectPresenceStateWatcher(Utils::Menu::MenuItem* menuItem);
    void advancedPresenceStateChanged(Zelq::Presence::PresenceState::IMPState state);
    void ownPresenceTransferNumberChanged(const QString& transferNumber);
    void superPresenceEnabledChanged(bool enabled);

public slots:
    void showLocationPublish();
    void onAvailabilityMenuItemTriggered(Utils::Menu::MenuItem* item);
    void onDNDMenuItemTriggered(Utils::Menu::MenuItem* item);
    void sessionReconnectionStateChanged(Zelq::Sessions::SessionManagerBase* session,
                                         bool reconnecting);
    void onSubSessionStateChanged(Zelq::Sessions::SessionManagerBase* session,
                                  const Zelq::Sessions::SubSession* subSession,
                                  Zelq::Sessions::SubSession::State state);
    void onOwnLocationReceived(const Zelq::Utils::Location::Info& info);
    void cbSoapActionLocationReceived(const Zelq::Utils::Location::Info& info);
    void cbXmppLocationReceived(const Zelq::Utils::Location::Info& info);
    void onPersonalAssistantStatusReceived();
    void onPersonalAssistantStatusSettingFailed(bool isDelete);
    // The two adjacent bool parameters can be swapped without a compiler error, and a bool also
    // converts silently to the ring count, so check the argument order at each call.
    void publishAdvancedPresence(const QDateTime& expirationTime, const QString& transferNumber,
                                 bool silentAlert, bool alertMeFirst, int numberOfRingsForAlerting);

private slots:
    // accepted comes as an argument, so a call alone does not mean that the location was
    // confirmed.
    void cbSetLocation(const Zelq::Utils::Location::Info& info, bool dontAskAgain, bool accepted);

private:
    void createLocationPublish();
    void createAvailabilityMenu();
    void createDNDMenu();
    void finishMenu(bool dnd);
    Menu::MenuItem* addPresenceItem(int state, const QString& icon, bool withShortcut);
    void addDNDItem(int minutes);
    void retranslate();
    void setCFNARingsIfPA();
    // Takes no arguments, so what it works on has to be stored in the members before the call.
    void handleLocations();
    void setLocation(const Zelq::Utils::Location::Info& info, bool force);
    static QString lastActiveText(const QDateTime& lastActiveTime);

    // A QPointer turns null by itself when its object is destroyed, so test both of these before
    // each use, even late in the session.
    QPointer<Zelq::Presence::PresenceData> m_OwnPresence;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    // The raw pointers from here on free nothing when the helper goes; their objects need a
    // QObject parent or an explicit delete.
    AggregationVoter* m_Voter = nullptr;
    Menu::MenuItem* m_Menu = nullptr;
    Menu::MenuItem* m_ConfigureItem = nullptr;
    Menu::MenuItem* m_AutomaticItem = nullptr;
    Menu::MenuItem* m_StandardOptionsItem = nullptr;
    Menu::MenuItem* m_ConfigurableOptionsItem = nullptr;
    QMenu* m_AvailabilityMenu = nullptr;
    Menu::MenuAdapter* m_MenuAdapter = nullptr;
    bool m_UseSuperPresence = false;
    // Both location flags start false with each new helper, so a new session begins its location
    // handling afresh.
    bool m_LocationHandled = false;
    bool m_OwnLocationReceived = false;
    Dialogs::LocationPublish* m_LocationPublishDialog = nullptr;
    // Null means that nothing has been stored from this source yet, which differs from a stored
    // but empty location.
    std::unique_ptr<Zelq::Utils::Location::Info> m_SoapLocation;
    std::unique_ptr<Zelq::Utils::Location::Info> m_XmppLocation;
    Zelq::Presence::PresenceState::IMPState m_AdvancedPresenceState =
        Zelq::Presence::PresenceState::Unknown;
};

} // namespace Utils
