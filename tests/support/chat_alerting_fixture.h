/*
 * Lets a test observe how arriving chats alert the user: chats injected into the simulated service
 * reach the bound window manager, and its toasts, conversation state and sound requests are then
 * read through the accessors. Between chats, forgetArrival() returns to a quiet baseline.
 */
#pragma once

// A signed-in session with the communications window manager bound to it as the application
// binds it, a notification manager for its toasts, and the message tone switched on; the
// simulated service brings the chats.

#include "configured_session.h"
#include "sim_requests.h"
#include "user_setting_guard.h"

#include "Providers/factory.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Utils/window_manager_chat_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QVariant>

namespace TestSupport {

class ChatAlertingFixture
{
public:
    explicit ChatAlertingFixture(const QMap<int, QVariant>& configuration = {}, const QString& variant = QString())
        : m_Session(configuration, {}, variant),
          m_Factory(m_Session.session(), m_Session.session()->contactsManager(), nullptr),
          m_Manager(&m_Notifications, m_Session.session()->contactsManager(), nullptr),
          m_Tone(m_Session.session(), 75)
    {
        m_Notifications.setProviderFactory(&m_Factory);
        // The setting is on before the manager is bound, and the requests are cleared last, so
        // that nothing recorded during set-up is left for tones() to count.
        m_Tone.set(true);
        m_Manager.Initialize(m_Session.session(), &m_Factory);
        simService()->clearRequests();
    }
    // Runs while the manager, factory and session still exist; deferred deletes are delivered here
    // at once, without waiting for an event loop.
    ~ChatAlertingFixture()
    {
        m_Notifications.removeNotifications();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ChatAlertingFixture(const ChatAlertingFixture&) = delete;
    ChatAlertingFixture& operator=(const ChatAlertingFixture&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    Utils::CommunicationsWindowManager& manager() { return m_Manager; }
    NotificationManager& notifications() { return m_Notifications; }

    // Takes the first session whose jid matches regardless of case, so "Ann@x" finds "ann@x"; null
    // when none does, and uiData() passes that null on.
    Zelq::Controllers::CommunicationSession* conversation(const QString& jid) const
    {
        for (Zelq::Controllers::CommunicationSession* made : session()->commsSessionController()->getSessions())
            if (made->jid().compare(jid, Qt::CaseInsensitive) == 0)
                return made;
        return nullptr;
    }
    Utils::CommunicationSessionUiData* uiData(const QString& jid) { return m_Manager.getUiData(conversation(jid)); }

    // Drops the toasts and requests of the chats so far, and stops the tone.
    void forgetArrival()
    {
        m_Notifications.removeNotifications();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The player may be null. The requests are cleared after the stop, so one that stopping
        // causes goes too.
        if (Utils::Sounds::IncomingMessagePlayer* tone = m_Manager.getChatHelper()->getIncomingMessagePlayer())
            tone->stop();
        simService()->clearRequests();
    }

    // How often the message tone started.
    static int tones()
    {
        int count = 0;
        // The comparison adds 0 or 1: three sound requests, two of them naming this file, give 2.
        for (const QVariantMap& args : requestsNamed(QStringLiteral("sound.play")))
            count += args.value(QStringLiteral("file")).toString() == QLatin1String(":/sounds/incoming_message.wav");
        return count;
    }

private:
    // Declaration order is construction order: the session comes first because the others are
    // built from it, and the notification manager precedes the window manager that takes its
    // address.
    ConfiguredSession m_Session;
    Providers::Factory m_Factory;
    NotificationManager m_Notifications;
    Utils::CommunicationsWindowManager m_Manager;
    UserSettingGuard m_Tone;
};

} // namespace TestSupport
