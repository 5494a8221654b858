#pragma once

// A session opened on the running application (KC_OFFSCREEN_TEST_MAIN, Initialized) with
// configuration values of the test's own and the ringer set to a known file; incoming calls
// rung through the simulated service reach the application's manager, call helper and toasts.
// At the end every box is closed, the settings and configuration values are put back and the
// session is closed.

#include "message_boxes.h"
#include "sim_requests.h"
#include "sim_session.h"
#include "manual_time.h"
#include "user_setting_guard.h"

#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "libqml/components/communications_window.h"
#include "Utils/notification_manager.h"
#include "zulk_application.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QCoreApplication>
#include <QMap>
#include <QTest>
#include <QVariant>

#include <memory>
#include <vector>
#include <sim_part.h>

namespace TestSupport {

class AppCallSession
{
public:
    static QString ringFile() { return QStringLiteral(":/sounds/dr3_ShortShortLong.wav"); }

    AppCallSession(ZULKApplication* app, const QMap<int, QVariant>& configuration) : m_App(app)
    {
        TestSupport::simSession().closeSession();
        for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        m_Configured = configuration.keys();
        // The media handlers report device and debug events.
        TestSupport::simSession().enableFeature(QStringLiteral("media"), true);
        simService()->openTestSession();
        if (!session())
            return;
        // The ringer plays a file of this fixture's choosing (settings 70 and 71).
        m_Settings.push_back(std::make_unique<UserSettingGuard>(session(), 70));
        m_Settings.back()->set(ringFile());
        m_Settings.push_back(std::make_unique<UserSettingGuard>(session(), 71));
        m_Settings.back()->set(true);
        if (helper())
            helper()->onPreferencesChanged();
        simService()->clearRequests();
    }
    ~AppCallSession()
    {
        MessageBoxCleaner boxes;
        m_Settings.clear();
        TestSupport::simSession().closeSession();
        // No value of this fixture reaches the next session.
        for (int key : m_Configured)
            TestSupport::simSession().setConfigValue(key, QVariant());
        TestSupport::simSession().enableFeature(QStringLiteral("media"), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AppCallSession(const AppCallSession&) = delete;
    AppCallSession& operator=(const AppCallSession&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_App->getCurrentSession(); }
    Utils::CommunicationsWindowManager* comms() const { return m_App->commsWindowManager(); }
    Utils::WindowManagerCallHelper* helper() const { return comms() ? comms()->getCallHelper() : nullptr; }
    NotificationManager* notifications() const { return m_App->notificationManager(); }
    UserSettingGuard* userSetting(int key)
    {
        m_Settings.push_back(std::make_unique<UserSettingGuard>(session(), key));
        return m_Settings.back().get();
    }

    // The conversation of a call rung from `from`, once the manager has its state object.
    Zelq::Controllers::CommunicationSession* ring(const QString& from, const QVariantMap& opts = {},
                                                  QString* callId = nullptr)
    {
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        const QString id = TestSupport::simCalls().incomingCall(from, opts);
        if (callId)
            *callId = id;
        Zelq::Controllers::CommunicationSession* found = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            for (Zelq::MediaEngine::CallBasePtr* call : calls->getCalls()) {
                if (call->serverId() != id)
                    continue;
                found = session()->commsSessionController()->getSession(call);
            }
            return found && comms()->getUiData(found);
        });
        return shown ? found : nullptr;
    }

    // The user answers the conversation's call through its actions provider's action (4 audio,
    // 5 video), as the toast's and the conversation's buttons do.
    bool answerFromActions(Zelq::Controllers::CommunicationSession* conversation,
                           Zelq::Actions::Action::Id id = Zelq::Actions::Action::AudioCall) const
    {
        Utils::CommunicationSessionUiData* uiData = comms() ? comms()->getUiData(conversation) : nullptr;
        Zelq::Actions::Action* answer = uiData ? uiData->getActionsProvider()->getActionById(id) : nullptr;
        if (!answer)
            return false;
        answer->trigger();
        return true;
    }

    // A call from `from` rung and answered on the test's clock, its conversation shown in a
    // window of its own (the session's window policy says "always"); null when a step fails.
    QML::CommunicationsWindow* answeredInWindow(const QString& from, ManualTime& clock,
                                                Zelq::Controllers::CommunicationSession** conversation = nullptr)
    {
        Zelq::Controllers::CommunicationSession* rung = ring(from);
        if (conversation)
            *conversation = rung;
        if (!rung)
            return nullptr;
        clock.advance(0);
        if (!answerFromActions(rung))
            return nullptr;
        clock.advance(simService()->timing().serverRoundTrip);
        QML::CommunicationsWindow* window = nullptr;
        if (!QTest::qWaitFor([&]() { return (window = comms()->getWindow(rung)) != nullptr; }))
            return nullptr;
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    bool hasCallToast(Zelq::Controllers::CommunicationSession* conversation) const
    {
        return notifications()->findNotification(conversation, QML::CommunicationNotification::CallNotification);
    }

    // The files the ringer started, looping, oldest first.
    static QStringList ringsPlayed()
    {
        QStringList files;
        for (const QVariantMap& args : requestsNamed(QStringLiteral("sound.play")))
            if (args.value(QStringLiteral("loop")).toBool())
                files << args.value(QStringLiteral("file")).toString();
        return files;
    }

private:
    ZULKApplication* m_App;
    QList<int> m_Configured;
    std::vector<std::unique_ptr<UserSettingGuard>> m_Settings;
};

} // namespace TestSupport
