#pragma once

#include <Kwo/Core/Refcounting/SmartPtr.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/ApiProvider/CommandHandler.h>
#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QVariantList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUuid>

class QAbstractItemModel;
class QStandardItemModel;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace ApiProvider {

// Local API for third-party connectors. The simulation opens no socket: commands come only
// from Simulation::Service::apiCommand, and connectors are always confirmed by the user.
class Controller : public CommandHandler
{
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr);

    // What the client adds to a web view's user agent to make itself known to the portal.
    static QString getIdentification();

    void InitializeController();
    // Binds the API to a signed-in session; false when the simulation refuses
    // (Simulation::Service::setApiInitializeResult) or the session is null.
    bool Initialize(Zelq::Utils::SharedPointer<Contacts::Contacts> contacts,
                    Sessions::SessionManagerBase* session, Configuration::Config* config);
    void Uninitialize();
    bool isInitialized() const;
    // 0: the installed connectors (the connector object of a row under role 362);
    // 1: the add-in connector list, offered only when the simulation says so; null otherwise.
    QAbstractItemModel* getModel(int type);
    // Local servers the API listens on; the simulation opens none.
    int serverCount() const;
    // Removes the logs of the local API.
    void clearLogs();
    // The user-interface language changed.
    void languageChanged();

    // Last values handed over by the program.
    QMap<QString, QString> settingCache() const { return m_SettingCache; }
    Actions::Action::Id defaultDialService() const { return m_DefaultDialService; }
    bool advancedAuthentication() const { return m_AdvancedAuthentication; }

public slots:
    void onCustomVestoUrlClicked(const QString& url);
    void onVestoAdvancedAuthenticationEnabled(bool enabled);
    void onVestoLoginDestroyed();
    void setSettingCache(const QMap<QString, QString>& settings);
    // One exported preference changed after the cache was handed over.
    void settingChanged(const QString& key, const QString& value);
    void updateSettingCacheForDefaultDialService(Zelq::Actions::Action::Id id);
    void onWebTabOpened(int clientId, const QUuid& tabId, const QString& url);
    void guestJoinLinkReceived(const QString& link);

signals:
    void callVoicemail();
    void showClientWindowCommand(bool show);
    void createCall(const QList<Zelq::Contacts::ContactPtr>& contacts,
                    Zelq::Contacts::Properties::Key key, Zelq::Actions::Action::Id action,
                    bool video, bool confirmed);
    void communicationAttempt();
    void createChat(const QList<Zelq::Contacts::ContactPtr>& contacts, bool group,
                    const QString& subject, const QString& message, const QString& roomJid,
                    bool activate, bool confirmed);
    void createMyRoomSession(Zelq::Contacts::ContactPtr contact, const QString& ids);
    void createMyRoomSession(const QString& ids);
    void createShareSession(const QStringList& participants);
    void activateSession(Kwo::Core::Refcounting::SmartPtr<Zelq::MediaEngine::CallBasePtr> call);
    void initiatingCommunication(bool initiating);
    void requestGuestJoinLink();
    void setPresence(Zelq::Presence::PresenceState::IMPState state, bool manual, int duration);
    void setFreeText(const QString& text, bool manual);

private:
    void onLocalCommand(const QString& name, const QVariantList& args);
    void addConnector(const QVariantMap& connector);
    // Installed connectors, kept in step with the simulated host.
    QStandardItemModel* installedConnectors();
    void installConnector(const QVariantMap& connector);
    void updateInstalledConnector(const QString& id, const QVariantMap& connector);
    void removeInstalledConnector(const QString& id);
    void syncInstalledConnectors();
    QStandardItemModel* m_Installed = nullptr;
    bool m_ApplyingHost = false;
    QPointer<Sessions::SessionManagerBase> m_Session;
    QStandardItemModel* m_Connectors = nullptr;
    QMap<QString, QString> m_SettingCache;
    Actions::Action::Id m_DefaultDialService = Actions::Action::None;
    bool m_AdvancedAuthentication = false;
};

} // namespace ApiProvider
} // namespace Zelq
