// The voicemail settings of a signed-in session: each value as the seed gives it, its round
// trip through its setter, a change made on the server, and fetches, which need the services
// sub-session.
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>

#include <QSignalSpy>
#include <QTest>

#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <functional>
#include <memory>
#include <sim_part.h>

using Zelq::Services::VoicemailSettingsHandler;
using Zelq::Sessions::SubSession;
using TestSupport::simService;
using Handler = VoicemailSettingsHandler;

namespace {

// One value of the handler: its getter and setter as the test reaches them.
struct VoicemailAccess
{
    // Values pass as QVariant, so that one test body can handle flags, texts and the ring count
    // alike.
    std::function<QVariant(const Handler*)> get;
    // Returns what the handler's setter returns: true when the change was sent, false when the
    // value is the one already held.
    std::function<bool(Handler*, const QVariant&)> set;
    // The signature as the SIGNAL() macro writes it. Text is used because the signals differ in
    // argument type (bool, int or QString), so no single member pointer type would fit them.
    const char* signal;
};

// Wraps a bool getter and setter. The lambdas capture the member pointers by value, so the result
// stays usable after this call has returned.
VoicemailAccess flag(bool (Handler::*get)() const, bool (Handler::*set)(bool), const char* signal)
{
    return {[get](const Handler* h) { return QVariant((h->*get)()); },
            [set](Handler* h, const QVariant& v) { return (h->*set)(v.toBool()); }, signal};
}

// The same for a QString value, which the setter takes by const reference from the converted
// QVariant.
VoicemailAccess text(QString (Handler::*get)() const, bool (Handler::*set)(const QString&), const char* signal)
{
    return {[get](const Handler* h) { return QVariant((h->*get)()); },
            [set](Handler* h, const QVariant& v) { return (h->*set)(v.toString()); }, signal};
}

// By the value's name, as setVoicemailSetting names it.
VoicemailAccess access(const QString& name)
{
    // The match is exact, including the capital M in "VoiceMail". values() also builds the
    // request's name and its argument key from the same string.
    if (name == "Active")
        return flag(&Handler::getActive, &Handler::setActive, SIGNAL(activeChanged(bool)));
    if (name == "AlwaysRedirectToVoiceMail")
        return flag(&Handler::getAlwaysRedirectToVoiceMail, &Handler::setAlwaysRedirectToVoiceMail,
                    SIGNAL(alwaysRedirectToVoiceMailChanged(bool)));
    if (name == "BusyRedirectToVoiceMail")
        return flag(&Handler::getBusyRedirectToVoiceMail, &Handler::setBusyRedirectToVoiceMail,
                    SIGNAL(busyRedirectToVoiceMailChanged(bool)));
    if (name == "NoAnswerRedirectToVoiceMail")
        return flag(&Handler::getNoAnswerRedirectToVoiceMail, &Handler::setNoAnswerRedirectToVoiceMail,
                    SIGNAL(noAnswerRedirectToVoiceMailChanged(bool)));
    if (name == "UseUnifiedVoiceAndEmailMessaging")
        return flag(&Handler::getUseUnifiedVoiceAndEmailMessaging, &Handler::setUseUnifiedVoiceAndEmailMessaging,
                    SIGNAL(useUnifiedVoiceAndEmailMessagingChanged(bool)));
    if (name == "UsePhoneMessageWaitingIndicator")
        return flag(&Handler::getUsePhoneMessageWaitingIndicator, &Handler::setUsePhoneMessageWaitingIndicator,
                    SIGNAL(usePhoneMessageWaitingIndicatorChanged(bool)));
    if (name == "DeliveryEmailAddress")
        return text(&Handler::getDeliveryEmailAddress, &Handler::setDeliveryEmailAddress,
                    SIGNAL(deliveryEmailAddressChanged(QString)));
    if (name == "SendNotifyEmail")
        return flag(&Handler::getSendNotifyEmail, &Handler::setSendNotifyEmail, SIGNAL(sendNotifyEmailChanged(bool)));
    if (name == "NotifyEmailAddress")
        return text(&Handler::getNotifyEmailAddress, &Handler::setNotifyEmailAddress,
                    SIGNAL(notifyEmailAddressChanged(QString)));
    if (name == "SendCarbonCopy")
        return flag(&Handler::getSendCarbonCopy, &Handler::setSendCarbonCopy, SIGNAL(sendCarbonCopyChanged(bool)));
    if (name == "CarbonCopyEmailAddress")
        return text(&Handler::getCarbonCopyEmailAddress, &Handler::setCarbonCopyEmailAddress,
                    SIGNAL(carbonCopyEmailAddressChanged(QString)));
    if (name == "UseTransferOnZero")
        return flag(&Handler::getUseTransferOnZero, &Handler::setUseTransferOnZero,
                    SIGNAL(useTransferOnZeroChanged(bool)));
    if (name == "TransferPhoneNumber")
        return text(&Handler::getTransferPhoneNumber, &Handler::setTransferPhoneNumber,
                    SIGNAL(transferPhoneNumberChanged(QString)));
    // The one int among the values, so it is written out: flag() fits only bool members and text()
    // only QString ones.
    if (name == "NoAnswerNumberOfRings")
        return {[](const Handler* h) { return QVariant(h->getNoAnswerNumberOfRings()); },
                [](Handler* h, const QVariant& v) { return h->setNoAnswerNumberOfRings(v.toInt()); },
                SIGNAL(noAnswerNumberOfRingsChanged(int))};
    if (name == "DisableMessageDeposit")
        return flag(&Handler::getDisableMessageDeposit, &Handler::setDisableMessageDeposit,
                    SIGNAL(disableMessageDepositChanged(bool)));
    if (name == "DisconnectAfterGreeting")
        return flag(&Handler::getDisconnectAfterGreeting, &Handler::setDisconnectAfterGreeting,
                    SIGNAL(disconnectAfterGreetingChanged(bool)));
    // Every name not matched above ends here, a misspelt one too. A new row in values_data()
    // therefore needs its own branch, or it would be run against GreetingOnlyForwardNumber.
    return text(&Handler::getGreetingOnlyForwardNumber, &Handler::setGreetingOnlyForwardNumber,
                SIGNAL(greetingOnlyForwardNumberChanged(QString)));
}

} // namespace

// One simulated service with the voicemail seed serves all rows, and each test signs in for
// itself. values() finishes by putting the seeded value back.
class TestVoicemailSettings : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase()
    {
        // SEEDS_DIR is joined to the file name by the compiler, so the build has to define it as a
        // string literal.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/voicemail.json"));
    }
    void cleanupTestCase() { m_Sim.reset(); }

    void values_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("seeded");
        // Must differ from the seeded value: setting an equal one returns false and sends no
        // request, and the row would fail.
        QTest::addColumn<QVariant>("other");
        // What seeds/voicemail.json holds, and a value it does not.
        QTest::newRow("active") << "Active" << QVariant(true) << QVariant(false);
        QTest::newRow("always") << "AlwaysRedirectToVoiceMail" << QVariant(true) << QVariant(false);
        QTest::newRow("busy") << "BusyRedirectToVoiceMail" << QVariant(true) << QVariant(false);
        QTest::newRow("no answer") << "NoAnswerRedirectToVoiceMail" << QVariant(true) << QVariant(false);
        // The only flag seeded as false, so its other value is true.
        QTest::newRow("unified (sendToEmail)") << "UseUnifiedVoiceAndEmailMessaging" << QVariant(false)
                                               << QVariant(true);
        QTest::newRow("phone lamp") << "UsePhoneMessageWaitingIndicator" << QVariant(true) << QVariant(false);
        // A QVariant made from a plain literal holds a QString, the type the text getters return.
        QTest::newRow("delivery address") << "DeliveryEmailAddress" << QVariant("inbox@kestrov.invalid")
                                          << QVariant("other@kestrov.invalid");
        QTest::newRow("notify") << "SendNotifyEmail" << QVariant(true) << QVariant(false);
        // The other value is empty on purpose of the check: clearing an address has to be sent and
        // reported like any other change.
        QTest::newRow("notify address") << "NotifyEmailAddress" << QVariant("notify@kestrov.invalid")
                                        << QVariant("");
        QTest::newRow("carbon copy") << "SendCarbonCopy" << QVariant(true) << QVariant(false);
        QTest::newRow("carbon copy address") << "CarbonCopyEmailAddress" << QVariant("copy@kestrov.invalid")
                                             << QVariant("cc@kestrov.invalid");
        QTest::newRow("transfer on 0") << "UseTransferOnZero" << QVariant(true) << QVariant(false);
        QTest::newRow("transfer number") << "TransferPhoneNumber" << QVariant("+1 555 0170") << QVariant("+1 555 0199");
        QTest::newRow("rings") << "NoAnswerNumberOfRings" << QVariant(5) << QVariant(2);
        QTest::newRow("no deposit") << "DisableMessageDeposit" << QVariant(true) << QVariant(false);
        QTest::newRow("disconnect") << "DisconnectAfterGreeting" << QVariant(true) << QVariant(false);
        QTest::newRow("greeting forward") << "GreetingOnlyForwardNumber" << QVariant("+1 555 0171")
                                          << QVariant("+1 555 0172");
    }
    // Read from the seed; a set is one request whose answer the signal carries; a change on the
    // server is reported without a request.
    void values()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, seeded);
        QFETCH(QVariant, other);
        // The handler comes from this session and is used to the end of the test, so signedIn has
        // to stay in scope as long.
        TestSupport::SignedIn signedIn;
        // The test never advances this clock; the answer to the set is brought by completeAll()
        // below.
        TestSupport::ManualTime time;
        Handler* handler = signedIn.session()->getVoicemailSettingsHandler();
        QVERIFY(handler);
        const VoicemailAccess value = access(name);
        QCOMPARE(value.get(handler), seeded);

        // Attached before the first set, so the counts below cover the whole exchange.
        QSignalSpy changed(handler, value.signal);
        // Setting the value already held is turned down. The single request found below shows that
        // this call sent nothing.
        QVERIFY(!value.set(handler, seeded));
        QVERIFY(value.set(handler, other));
        // The getter keeps the server's value until the answer arrives. In the "rings" row it
        // still gives 5 while 2 has been requested.
        QCOMPARE(value.get(handler), seeded);
        // For "rings" this looks for voicemailSettings.setNoAnswerNumberOfRings, whose argument
        // NoAnswerNumberOfRings must be 2.
        const QList<QVariantMap> sets = TestSupport::requestsNamed("voicemailSettings.set" + name);
        QCOMPARE(sets.size(), 1);
        QCOMPARE(sets.first().value(name), other);
        // Only now does the value change, from 5 to 2 for "rings", with one signal carrying the 2.
        TestSupport::simCompletions().completeAll();
        QCOMPARE(value.get(handler), other);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first(), other);

        // Drops the record of the set, so the empty list expected at the end speaks for the
        // server's change alone.
        simService()->clearRequests();
        // The server moves the value back, from 2 to 5 for "rings". The getter follows at once,
        // with no completion to run, and a second signal carries the 5.
        TestSupport::simSession().setVoicemailSetting(name, seeded);
        QCOMPARE(value.get(handler), seeded);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first(), seeded);
        QCOMPARE(simService()->requests(), QVariantList());
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
    }

    // A name the handler does not hold changes nothing.
    void unknownSettingChangesNothing()
    {
        TestSupport::SignedIn signedIn;
        Handler* handler = signedIn.session()->getVoicemailSettingsHandler();
        QVERIFY(handler);
        // Active stands in for the other values. It is seeded true and the unknown name is sent
        // with false, so mixing the two up would show in both checks below.
        QSignalSpy active(handler, &Handler::activeChanged);
        TestSupport::simSession().setVoicemailSetting(QStringLiteral("Greeting"), false);
        QCOMPARE(active.size(), 0);
        QVERIFY(handler->getActive());
    }

    void fetch_data()
    {
        // The state travels as an int, the form in which it is handed to setSubSessionState()
        // below.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("connected") << int(SubSession::Connected) << false << true;
        QTest::newRow("down") << int(SubSession::None) << false << false;
        QTest::newRow("connecting") << int(SubSession::Connecting) << false << false;
        // Connected alone is not enough: while the session is reconnecting, the fetch must not go
        // out either.
        QTest::newRow("reconnecting") << int(SubSession::Connected) << true << false;
    }
    // A fetch asks the server only while the services sub-session can answer; the answer
    // reports every value.
    void fetch()
    {
        QFETCH(int, state);
        QFETCH(bool, reconnecting);
        QFETCH(bool, fetched);
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Handler* handler = signedIn.session()->getVoicemailSettingsHandler();
        QVERIFY(handler);
        // Set after signing in and before the fetch, since fetchSettings() decides by the state it
        // finds when called.
        TestSupport::simSession().setSubSessionState(SubSession::Qorx, state);
        TestSupport::simSession().setReconnecting(reconnecting);
        // Whatever was recorded up to here is dropped, so only the fetch can account for a
        // request.
        simService()->clearRequests();
        QSignalSpy done(handler, &Handler::doneChanged);
        // Two of the values, a number and a text, are watched as samples of the full report.
        QSignalSpy rings(handler, &Handler::noAnswerNumberOfRingsChanged);
        QSignalSpy address(handler, &Handler::deliveryEmailAddressChanged);
        handler->fetchSettings();
        QCOMPARE(TestSupport::requestsNamed("voicemailSettings.fetchSettings").size(), fetched ? 1 : 0);
        // Runs in the refused rows as well, so an answer wrongly left pending would still show up
        // in the counts.
        TestSupport::simCompletions().completeAll();
        // A fetch that goes out changes this twice by the time its answer is in; a refused one
        // leaves it alone.
        QCOMPARE(done.size(), fetched ? 2 : 0);
        // The handler already held the seeded 5, yet the answer reports it again. A fetch signals
        // values that did not change, unlike a set of an equal value, which does nothing.
        QCOMPARE(rings.size(), fetched ? 1 : 0);
        QCOMPARE(address.size(), fetched ? 1 : 0);
        if (fetched)
            QCOMPARE(rings.first().first().toInt(), 5);
        // Taken back while signedIn still exists, so the session does not end in the reconnecting
        // state that the last row sets.
        TestSupport::simSession().setReconnecting(false);
    }
};

QTEST_GUILESS_MAIN(TestVoicemailSettings)
#include "tst_voicemail_settings.moc"
