#pragma once

// A communications window manager bound to a signed-in session of the test's own
// configuration, with its toasts, as the application binds it.

#include "configured_session.h"

#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <QMap>
#include <QVariant>

#include <memory>

namespace TestSupport {

struct BoundWindowManager
{
    explicit BoundWindowManager(const QMap<int, QVariant>& configuration = {}, bool bindNow = true,
                                const QString& variant = QString(), const QStringList& features = {})
        : signedIn(configuration, features, variant),
          factory(signedIn.session(), signedIn.session()->contactsManager(), nullptr),
          notifications(std::make_unique<::NotificationManager>()),
          manager(notifications.get(), signedIn.session()->contactsManager(), nullptr)
    {
        notifications->setProviderFactory(&factory);
        if (bindNow)
            manager.Initialize(signedIn.session(), &factory);
    }
    // The toasts go before the conversations they show.
    ~BoundWindowManager() { notifications.reset(); }
    BoundWindowManager(const BoundWindowManager&) = delete;
    BoundWindowManager& operator=(const BoundWindowManager&) = delete;

    Zelq::Controllers::CommsSessionController* controller() const
    {
        return signedIn.session()->commsSessionController();
    }
    // The conversation the session holds with jid, or null.
    Zelq::Controllers::CommunicationSession* conversation(const QString& jid) const
    {
        for (Zelq::Controllers::CommunicationSession* made : controller()->getSessions())
            if (made->jid() == jid)
                return made;
        return nullptr;
    }

    ConfiguredSession signedIn;
    Providers::Factory factory;
    std::unique_ptr<::NotificationManager> notifications;
    Utils::CommunicationsWindowManager manager;
};

} // namespace TestSupport
