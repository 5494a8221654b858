/*
 * Runs the client with audio calls shown in their own window, answers a simulated call there, and
 * uses that window's menu bar to put the call on hold. The click sends a request to the simulated
 * service, and the call changes state once the manual clock has moved past the service's round
 * trip. The menu is then opened again to see the entry replaced.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>

#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <manual_time.h>
#include <menu_bar_view.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <QTest>

using TestSupport::AppCallSession;
using Zelq::MediaEngine::CallBasePtr;

// The conversation's own actions, used from the menu bar of its window in the running client.
class TestConversationWindowCallActions : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // "Hold Call" in the Communications menu holds the call; the entry then offers to resume it.
    void holdFromTheCommunicationMenu()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, true}});
        TestSupport::ManualTime clock;
        Zelq::Controllers::CommunicationSession* conversation = nullptr;
        QML::CommunicationsWindow* window =
            fixture.answeredInWindow(QStringLiteral("bob@kestrov.invalid"), clock, &conversation);
        QVERIFY(window);
        // The window can be there before the call is connected, so the state is waited for.
        QTRY_COMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::Connected));

        TestSupport::MenuBarView bar(window);
        QVERIFY2(bar.open({QStringLiteral("Communications")}), qPrintable(bar.shownTexts().join('|')));
        QTRY_VERIFY2(bar.isEnabled(QStringLiteral("Hold Call")), qPrintable(bar.shownTexts().join('|')));
        // Earlier requests are dropped so that the count of one below belongs to the click alone.
        TestSupport::simService()->clearRequests();
        QVERIFY(bar.click(QStringLiteral("Hold Call")));
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.toggleHold")).size(), 1);
        // The clock stands still by itself; without this step the answer to the hold request would
        // not fall due and the wait below would time out.
        clock.advance(TestSupport::simService()->timing().serverRoundTrip);
        QTRY_COMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::OnHold));

        QVERIFY2(bar.open({QStringLiteral("Communications")}), qPrintable(bar.shownTexts().join('|')));
        QTRY_VERIFY2(bar.isEnabled(QStringLiteral("Resume Call")), qPrintable(bar.shownTexts().join('|')));
        QVERIFY(!bar.isShown(QStringLiteral("Hold Call")));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationWindowCallActions, ZULKApplication, Initialized)
#include "tst_conversation_window_call_actions.moc"
