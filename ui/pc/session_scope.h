#pragma once

#include <QObject>
#include <QPointer>

class MediaEngineConfigurator;

namespace Zelq {
namespace Sessions { class SessionManagerBase; }
} // namespace Zelq

namespace Providers {
class DefaultCallActionProvider;
class Factory;
} // namespace Providers

namespace Utils {
class CommunicationsWindowManager;
class ExternalServiceVerification;
namespace ContactNotification { class ContactOnlinePlayer; }
namespace Ondrel { class CommsWindowHelper; }
} // namespace Utils

// Everything that lives for one signed-in session. The application makes one when a session
// opens and deletes it when the session closes or the application goes, always before the
// core client deletes the session these objects work on.
//
// Each object is a child: a setter adopts the object and deletes the one it replaces.
// Connections made for the session between objects that outlive it take the scope as their
// context, so that they end with the session instead of piling up from one sign-in to the next.
class SessionScope : public QObject
{
    Q_OBJECT
public:
    explicit SessionScope(Zelq::Sessions::SessionManagerBase& session, QObject* parent = nullptr);
    // Deletes in a fixed order, then the remaining children: the meeting helper and the
    // communications window manager first (their windows store their geometry and still reach
    // their state objects and the factory), then the factory, the contact-online player, the
    // media-engine configurator, the default call-action provider and external verification.
    ~SessionScope() override;

    // Null once the core has deleted the session.
    Zelq::Sessions::SessionManagerBase* session() const;

    Utils::CommunicationsWindowManager* commWindowManager() const;
    void setCommWindowManager(Utils::CommunicationsWindowManager* manager);
    Providers::Factory* providersFactory() const;
    void setProvidersFactory(Providers::Factory* factory);
    Providers::DefaultCallActionProvider* defaultCallProvider() const;
    void setDefaultCallProvider(Providers::DefaultCallActionProvider* provider);
    MediaEngineConfigurator* mediaEngineConfigurator() const;
    void setMediaEngineConfigurator(MediaEngineConfigurator* configurator);
    Utils::ContactNotification::ContactOnlinePlayer* contactOnlinePlayer() const;
    void setContactOnlinePlayer(Utils::ContactNotification::ContactOnlinePlayer* player);
    Utils::ExternalServiceVerification* extServiceVerification() const;
    void setExtServiceVerification(Utils::ExternalServiceVerification* verification);
    // The meeting-only edition's window helper.
    Utils::Ondrel::CommsWindowHelper* commsWindowHelper() const;
    void setCommsWindowHelper(Utils::Ondrel::CommsWindowHelper* helper);

private:
    template <typename T>
    void adopt(QPointer<T>& slot, T* object);

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Utils::Ondrel::CommsWindowHelper> m_CommsWindowHelper;
    QPointer<Utils::CommunicationsWindowManager> m_CommWindowManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Utils::ContactNotification::ContactOnlinePlayer> m_ContactOnlinePlayer;
    QPointer<MediaEngineConfigurator> m_MediaEngineConfigurator;
    QPointer<Providers::DefaultCallActionProvider> m_DefaultCallProvider;
    QPointer<Utils::ExternalServiceVerification> m_ExtServiceVerification;
};
