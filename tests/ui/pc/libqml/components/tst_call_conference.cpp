// A connected call grows into a conference on the running application when the user's other
// call is chosen under "Conference With": the parties join on the simulated service, and the
// call's window lists them in its participants pane.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <participants_pane.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using TestSupport::AppCallSession;
using TestSupport::participantRowNames;
using TestSupport::serverCall;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {

// Contacts of the test account, by the seed's address and display name.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kHugoName = QStringLiteral("Hugo Harrowby");

QMap<int, QVariant> configuration()
{
    return {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
            {Zelq::Configuration::KAudioCallsEnabled, true},
            {Zelq::Configuration::KOpenUiForAudioCall, true},
            {Zelq::Configuration::KTransferToMenu, true},
            {Zelq::Configuration::KConferenceButton, true}};
}

} // namespace

class TestCallConference : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // With a second call to Hugo, "Conference With" > Hugo in Ines's window merges Hugo's call
    // into hers on the server: his call ends as merged, and her window lists the three parties.
    void conferenceWithOtherCallMergesIt()
    {
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, configuration());
        TestSupport::ManualTime clock;
        Session* ines = nullptr;
        QML::CommunicationsWindow* window = fixture.answeredInWindow(kInes, clock, &ines);
        QVERIFY(window);
        const QString callId = ines->getCall()->serverId();
        QPointer<Session> hugo = TestSupport::simulatedConversation(
            fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
        QVERIFY(hugo);
        const QString hugoCallId = hugo->getCall()->serverId();
        QTRY_VERIFY(fixture.comms()->getUiData(hugo));

        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({QStringLiteral("Communications"), QStringLiteral("Conference With")}));
        QTRY_VERIFY(bar.isShown(kHugoName));
        QVERIFY(bar.click(kHugoName));
        QTRY_COMPARE(serverCall(callId).value(QStringLiteral("merging")).toStringList(), QStringList{hugoCallId});
        QVERIFY(!serverCall(callId).value(QStringLiteral("conference")).toBool());
        clock.advance(simService()->timing().serverRoundTrip);
        QVERIFY(serverCall(callId).value(QStringLiteral("conference")).toBool());
        QCOMPARE(serverCall(callId).value(QStringLiteral("parties")).toStringList(), (QStringList{kInes, kHugo}));
        QVERIFY(serverCall(hugoCallId).value(QStringLiteral("ended")).toBool());
        QTRY_VERIFY(!hugo || !hugo->getCall());
        QTRY_COMPARE(participantRowNames(window->contentItem()).size(), 3);
        QVERIFY(participantRowNames(window->contentItem()).contains(kHugoName));
        KC_VERIFY_NO_WARNINGS(warnings);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallConference, ZULKApplication, Initialized)

#include "tst_call_conference.moc"
