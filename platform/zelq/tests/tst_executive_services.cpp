// Call services, the personal assistant and advanced presence of a session.
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <manual_time.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::simService;
using Services::CallSettingsObject;

// The client is started once from a seed file, and each test that needs a session signs in with
// its own local object. The tests change services, assistant status or presence on the simulated
// side, then check what the session's handlers hold and which signals they emit.
class TestExecutiveServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        // SEEDS_DIR has to be a string literal, because it is joined with the file name at compile
        // time.
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/callservices.json"));
    }
    void cleanupTestCase()
    {
        // The client is taken down while its sandbox still exists.
        m_Sim.reset();
        m_Sandbox.reset();
    }

    void callServicesFromTheAccount()
    {
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        QSignalSpy ready(handler, &Services::CallSettingsHandler::servicesReady);
        // The services may have become ready before the spy was connected, and waiting for a
        // signal already emitted would time out. The wait is therefore skipped when the handler is
        // ready.
        QVERIFY(handler->isReady() || ready.wait());
        // Walks the enum by number, so the types between the two ends must have consecutive values
        // and each needs an object. The failing number is printed.
        for (int type = CallSettingsObject::DoNotDisturb; type <= CallSettingsObject::AutomaticCallback; ++type)
            QVERIFY2(handler->getCallSettingsObject(CallSettingsObject::Type(type)), qPrintable(QString::number(type)));
        // The cast gives null for an object of another class, so the check below covers both a
        // missing service and one of the wrong kind.
        auto* cfna = qobject_cast<Services::CallForwardingNoAnswerObject*>(
            handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer));
        QVERIFY(cfna);
        // The test assigns nothing itself, so these values have to come from the account the
        // client was started with.
        QCOMPARE(cfna->getNumberOfRings(), 3);
        QCOMPARE(cfna->getForwardToPhoneNumber(), QStringLiteral("+1 555 0199"));
        QVERIFY(cfna->getActive());
        // A service without rings says so.
        QCOMPARE(handler->getCallSettingsObject(CallSettingsObject::ForwardAlways)->getNumberOfRings(), -1);
        // The remote office's number has its own getter and does not show up as a forwarding
        // number.
        QCOMPARE(handler->getCallSettingsObject(CallSettingsObject::RemoteOffice)->getForwardToPhoneNumber(), QString());
    }

    void servicesComeAndGo()
    {
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        // The QPointer turns null when the object is deleted, so it cannot dangle after the
        // service is taken away.
        QPointer<CallSettingsObject> dnd = handler->getCallSettingsObject(CallSettingsObject::DoNotDisturb);
        QVERIFY(dnd);
        QSignalSpy destroyed(dnd.data(), &QObject::destroyed);
        TestSupport::simSession().unassignService(CallSettingsObject::DoNotDisturb);
        // Read without returning to the event loop, so the object has to be deleted during
        // unassignService() and not through deleteLater().
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(!handler->getCallSettingsObject(CallSettingsObject::DoNotDisturb));

        // The values given here must be the ones the object shows afterwards: 5 rings and the new
        // number.
        TestSupport::simSession().assignService(CallSettingsObject::ForwardNoAnswer,
                                                {{"active", true}, {"number", "+1 555 0142"}, {"rings", 5}});
        auto* cfna = qobject_cast<Services::CallForwardingNoAnswerObject*>(
            handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer));
        QVERIFY(cfna);
        QCOMPARE(cfna->getNumberOfRings(), 5);
        QCOMPARE(cfna->getForwardToPhoneNumber(), QStringLiteral("+1 555 0142"));
        // A type outside the list is ignored.
        TestSupport::simSession().assignService(13, {{"active", true}});
        QVERIFY(!handler->getCallSettingsObject(CallSettingsObject::Type(13)));
    }

    void ringRangeFromTheService_data()
    {
        QTest::addColumn<QVariantMap>("values");
        // The range columns are unsigned, as are the row literals. Qt Test checks a value's type
        // against its column, so a plain 2 would be rejected.
        QTest::addColumn<uint>("min");
        QTest::addColumn<uint>("max");
        // Without limits from the service, the range is 2 to 20.
        QTest::newRow("not given") << QVariantMap{{"rings", 3}} << 2u << 20u;
        QTest::newRow("2..5") << QVariantMap{{"rings", 3}, {"ringsMin", 2}, {"ringsMax", 5}} << 2u << 5u;
        // A minimum of 0 is a real value and must not be treated as missing, which would give 2.
        QTest::newRow("0..3") << QVariantMap{{"rings", 0}, {"ringsMin", 0}, {"ringsMax", 3}} << 0u << 3u;
    }
    void ringRangeFromTheService()
    {
        QFETCH(QVariantMap, values);
        QFETCH(uint, min);
        QFETCH(uint, max);
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        // Assigned after sign-in, so the object is fetched only once the row's values are in
        // place.
        TestSupport::simSession().assignService(CallSettingsObject::ForwardNoAnswer, values);
        auto* cfna = qobject_cast<Services::CallForwardingNoAnswerObject*>(
            handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer));
        QVERIFY(cfna);
        QCOMPARE(cfna->getNumberOfRingsRangeMin(), min);
        QCOMPARE(cfna->getNumberOfRingsRangeMax(), max);
    }

    // A change made on the server keeps the object and reports every value, without a request.
    void serviceChangedOnTheServer()
    {
        TestSupport::SignedIn signedIn;
        Services::CallSettingsHandler* handler = signedIn.session()->getCallSettingsHandler();
        QVERIFY(handler);
        TestSupport::ManualTime time;
        // Every starting value differs from the one set later (inactive to active, 0100 to 0142, 3
        // to 5), so each change signal has a reason to fire exactly once.
        TestSupport::simSession().assignService(CallSettingsObject::ForwardNoAnswer,
                                                {{"active", false}, {"number", "+1 555 0100"}, {"rings", 3}});
        TestSupport::simSession().assignService(CallSettingsObject::RemoteOffice, {{"active", false}, {"number", "100"}});
        QPointer<CallSettingsObject> cfna = handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer);
        QPointer<CallSettingsObject> office = handler->getCallSettingsObject(CallSettingsObject::RemoteOffice);
        QVERIFY(cfna && office);
        // Clears what the setup may have recorded, so the zero checked below speaks for the
        // server's change alone.
        simService()->clearRequests();
        QSignalSpy active(cfna.data(), &CallSettingsObject::activeChanged);
        QSignalSpy number(cfna.data(), &CallSettingsObject::forwardToPhoneNumberChanged);
        QSignalSpy rings(cfna.data(), &CallSettingsObject::numberOfRingsChanged);
        QSignalSpy officeNumber(office.data(), &CallSettingsObject::remoteOfficeNumberChanged);
        // These two watch for signs of a change made by the client, which a server change must not
        // give.
        QSignalSpy done(cfna.data(), &CallSettingsObject::doneChanged);
        QSignalSpy error(cfna.data(), &CallSettingsObject::errorChanged);

        TestSupport::simSession().changeService(CallSettingsObject::ForwardNoAnswer,
                                                {{"active", true}, {"number", "+1 555 0142"}, {"rings", 5}});
        // Only the number is passed, so this is a partial change, from 100 to 200.
        TestSupport::simSession().changeService(CallSettingsObject::RemoteOffice, {{"number", "200"}});

        // The existing object is updated in place. A replacement would leave the spies, and
        // anything else bound to the object, attached to the old one.
        QCOMPARE(handler->getCallSettingsObject(CallSettingsObject::ForwardNoAnswer), cfna.data());
        QCOMPARE(active.count(), 1);
        // The signals carry the new value as their first argument.
        QCOMPARE(active.at(0).at(0).toBool(), true);
        QCOMPARE(number.count(), 1);
        QCOMPARE(number.at(0).at(0).toString(), QStringLiteral("+1 555 0142"));
        QCOMPARE(rings.count(), 1);
        QCOMPARE(rings.at(0).at(0).toInt(), 5);
        QCOMPARE(cfna->getActive(), true);
        QCOMPARE(cfna->getNumberOfRings(), 5);
        QCOMPARE(officeNumber.count(), 1);
        QCOMPARE(office->getRemoteOfficeNumber(), QStringLiteral("200"));
        // Changing the remote office's number leaves the forwarding number empty.
        QCOMPARE(office->getForwardToPhoneNumber(), QString());
        QCOMPARE(done.count(), 0);
        QCOMPARE(error.count(), 0);
        QCOMPARE(simService()->requests().size(), 0);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
        // The bound switch hands the state back: equal to the confirmed one, so no request.
        QVERIFY(!cfna->setActive(true));
        QCOMPARE(simService()->requests().size(), 0);

        // A service that is not assigned stays so.
        TestSupport::simSession().unassignService(CallSettingsObject::DoNotDisturb);
        // A change must not create the object: only an assignment does that.
        TestSupport::simSession().changeService(CallSettingsObject::DoNotDisturb, {{"active", true}});
        QVERIFY(!handler->getCallSettingsObject(CallSettingsObject::DoNotDisturb));
    }

    void personalAssistantStatus()
    {
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        Controllers::ExecutiveHandler* executive = session->getExecutiveHandler();
        QVERIFY(executive);
        // The status starts off, so the true seen below must come from the change.
        QVERIFY(!session->getPersonalAssistantEnabled());
        QSignalSpy received(executive, &Controllers::ExecutiveHandler::personalAssistantStatusReceived);

        TestSupport::simSession().setPersonalAssistantStatus(true);
        // The status arrives through the event loop, so the count is polled and not read at once.
        QTRY_COMPARE(received.count(), 1);
        QVERIFY(session->getPersonalAssistantEnabled());

        // A fetch brings the server's answer back after a round trip.
        TestSupport::simSession().setPersonalAssistantStatus(false);
        // Waits for this notice before the fetch. If it were still on its way, the wait after the
        // fetch could end on it instead of on the answer.
        QTRY_COMPARE(received.count(), 2);
        session->fetchPersonalAssistantQorxStatus();
        QVERIFY(received.wait());
        // The fetched answer is kept by the executive handler, and it matches the false set on the
        // server.
        QVERIFY(!executive->getPersonalAssistantQorxStatus());
    }

    void advancedPresenceStates()
    {
        // The advanced states are 20 and 25 to 32. The loop covers both sides of each edge, such
        // as 19, 21, 24 and 33, and holds both helpers to the same answer.
        for (int state = 0; state <= 33; ++state) {
            const bool advanced = state == 20 || (state >= 25 && state <= 32);
            QCOMPARE(Controllers::IPresenceController::isAdvancedPresenceState(state), advanced);
            QCOMPARE(Presence::PresenceData::isPresencePAPresence(state), advanced);
        }
    }

    void refusedAdvancedPresence()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::simSession().enableFeature(QStringLiteral("presence"), true);
        // The feature is switched on after the first sign-in, so the session is reopened before
        // its presence controller is asked for.
        signedIn.reopen();
        Controllers::IPresenceController* presence = signedIn.session()->presenceController();
        QVERIFY(presence);
        QSignalSpy failed(presence, &Controllers::IPresenceController::settingAdvancedPresenceFailed);
        TestSupport::simSession().failAdvancedPresence(true);
        // The refusal is reported later, so the spy is polled. Its first argument has to carry the
        // true passed above.
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toBool(), true);
    }

private:
    // The sandbox is declared first, so it outlives the client even if the cleanup slot does not
    // run.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
};

QTEST_MAIN(TestExecutiveServices)
#include "tst_executive_services.moc"
