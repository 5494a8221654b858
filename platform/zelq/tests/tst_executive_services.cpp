// Call services, the personal assistant and advanced presence of a session.
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using TestSupport::simService;
using Services::CallSettingsObject;

class TestExecutiveServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/callservices.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }

    void callServicesFromTheAccount()
    {
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        QSignalSpy ready(handler, &Services::CallSettingsHandler::servicesReady);
        QVERIFY(handler->isReady() || ready.wait());
        for (int type = CallSettingsObject::DoNotDisturb; type <= CallSettingsObject::AutomaticCallback; ++type)
            QVERIFY2(handler->getCallSettingsObject(CallSettingsObject::Type(type)), qPrintable(QString::number(type)));
        auto* cfna = qobject_cast<Services::CallForwardingNoAnswerObject*>(
            handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer));
        QVERIFY(cfna);
        QCOMPARE(cfna->getNumberOfRings(), 3);
        QCOMPARE(cfna->getForwardToPhoneNumber(), QStringLiteral("+1 555 0199"));
        QVERIFY(cfna->getActive());
        // A service without rings says so.
        QCOMPARE(handler->getCallSettingsObject(CallSettingsObject::ForwardAlways)->getNumberOfRings(), -1);
        QCOMPARE(handler->getCallSettingsObject(CallSettingsObject::RemoteOffice)->getForwardToPhoneNumber(), QString());
    }

    void servicesComeAndGo()
    {
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        QPointer<CallSettingsObject> dnd = handler->getCallSettingsObject(CallSettingsObject::DoNotDisturb);
        QVERIFY(dnd);
        QSignalSpy destroyed(dnd.data(), &QObject::destroyed);
        simService()->unassignService(CallSettingsObject::DoNotDisturb);
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(!handler->getCallSettingsObject(CallSettingsObject::DoNotDisturb));

        simService()->assignService(CallSettingsObject::ForwardNoAnswer,
                                    {{"active", true}, {"number", "+1 555 0142"}, {"rings", 5}});
        auto* cfna = qobject_cast<Services::CallForwardingNoAnswerObject*>(
            handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer));
        QVERIFY(cfna);
        QCOMPARE(cfna->getNumberOfRings(), 5);
        QCOMPARE(cfna->getForwardToPhoneNumber(), QStringLiteral("+1 555 0142"));
        // A type outside the list is ignored.
        simService()->assignService(13, {{"active", true}});
        QVERIFY(!handler->getCallSettingsObject(CallSettingsObject::Type(13)));
    }

    void personalAssistantStatus()
    {
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        Controllers::ExecutiveHandler* executive = session->getExecutiveHandler();
        QVERIFY(executive);
        QVERIFY(!session->getPersonalAssistantEnabled());
        QSignalSpy received(executive, &Controllers::ExecutiveHandler::personalAssistantStatusReceived);

        simService()->setPersonalAssistantStatus(true);
        QTRY_COMPARE(received.count(), 1);
        QVERIFY(session->getPersonalAssistantEnabled());

        // A fetch brings the server's answer back after a round trip.
        simService()->setPersonalAssistantStatus(false);
        QTRY_COMPARE(received.count(), 2);
        session->fetchPersonalAssistantQorxStatus();
        QVERIFY(received.wait());
        QVERIFY(!executive->getPersonalAssistantQorxStatus());
    }

    void advancedPresenceStates()
    {
        for (int state = 0; state <= 33; ++state) {
            const bool advanced = state == 20 || (state >= 25 && state <= 32);
            QCOMPARE(Controllers::IPresenceController::isAdvancedPresenceState(state), advanced);
            QCOMPARE(Presence::PresenceData::isPresencePAPresence(state), advanced);
        }
    }

    void refusedAdvancedPresence()
    {
        TestSupport::SignedIn signedIn;
        simService()->enableFeature(QStringLiteral("presence"), true);
        signedIn.reopen();
        Controllers::IPresenceController* presence = signedIn.session()->presenceController();
        QVERIFY(presence);
        QSignalSpy failed(presence, &Controllers::IPresenceController::settingAdvancedPresenceFailed);
        simService()->failAdvancedPresence(true);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toBool(), true);
    }

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
};

QTEST_MAIN(TestExecutiveServices)
#include "tst_executive_services.moc"
