// Call-service settings the client changes live in the account: after sign-out and sign-in the
// next session starts with them and snapshot() shows them; a refused change is not kept.
#include "sim_session.h"

#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Services/CallSettingsObject.h>
#include <Zelq/Services/PresenceRulesStore.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Zelq::Services::CallSettingsObject;
using TestSupport::simService;

namespace {

// Gives null when there is no session or no handler. change() and read() use the result straight
// away, so they need a signed-in session whose handler knows the type.
CallSettingsObject* service(Zelq::Sessions::SessionManagerBase* session, CallSettingsObject::Type type)
{
    Zelq::Services::CallSettingsHandler* handler = session ? session->getCallSettingsHandler() : nullptr;
    return handler ? handler->getCallSettingsObject(type) : nullptr;
}

// The client's change of one setting, by the row's name.
void change(Zelq::Sessions::SessionManagerBase* session, const QString& setting)
{
    // A name that matches no branch changes nothing here and gives an invalid value in read(), so
    // a misspelt row fails at its first comparison in keptAcrossSignIn().
    if (setting == "do not disturb")
        service(session, CallSettingsObject::DoNotDisturb)->setActive(true);
    else if (setting == "forward always")
        service(session, CallSettingsObject::ForwardAlways)->setActive(true);
    else if (setting == "forward busy number")
        service(session, CallSettingsObject::ForwardBusy)->setForwardToPhoneNumber("+1 555 0177");
    else if (setting == "forward no answer rings")
        service(session, CallSettingsObject::ForwardNoAnswer)->setNumberOfRings(6);
    else if (setting == "block my caller id")
        service(session, CallSettingsObject::HideNumber)->setActive(true);
    else if (setting == "simultaneous ring")
        session->simultaneousRingController()->setActive(true);
    else if (setting == "simultaneous ring number")
        session->simultaneousRingController()->addNewLocation("+1 555 0161", false);
    else if (setting == "anywhere alert all")
        session->anywhereController()->setAlertAll(true);
    else if (setting == "anywhere location")
        session->anywhereController()->addLocation("+1 555 0162", true);
    else if (setting == "voicemail busy calls")
        session->getVoicemailSettingsHandler()->setBusyRedirectToVoiceMail(true);
    else if (setting == "voicemail unified messaging")
        session->getVoicemailSettingsHandler()->setUseUnifiedVoiceAndEmailMessaging(false);
    else if (setting == "away rule") {
        // The rules are edited in a local list and handed back as a whole, so the rules for other
        // states go back with the content they came with.
        Zelq::Services::PresenceRulesStore* store = Zelq::Services::PresenceRulesStore::ofSession(session);
        QVariantList rules = store->rules();
        for (QVariant& entry : rules) {
            QVariantMap rule = entry.toMap();
            // The away rule is found by its state, 7, and not by its place in the list. Its action
            // goes from 2 to 0 in the test below.
            if (rule.value("state").toInt() == 7)
                rule.insert("action", 0);
            // toMap() gives a copy, so the edited map has to be put back into the list; without
            // this the store would receive the old action.
            entry = rule;
        }
        store->store(rules);
    }
}

// What the session shows of that setting.
QVariant read(Zelq::Sessions::SessionManagerBase* session, const QString& setting)
{
    // The invalid value equals none of the expected ones, so a lost session shows as a failed
    // comparison and not as a crash.
    if (!session)
        return QVariant();
    if (setting == "do not disturb")
        return service(session, CallSettingsObject::DoNotDisturb)->getActive();
    if (setting == "forward always")
        return service(session, CallSettingsObject::ForwardAlways)->getActive();
    if (setting == "forward busy number")
        return service(session, CallSettingsObject::ForwardBusy)->getForwardToPhoneNumber();
    if (setting == "forward no answer rings")
        return service(session, CallSettingsObject::ForwardNoAnswer)->getNumberOfRings();
    if (setting == "block my caller id")
        return service(session, CallSettingsObject::HideNumber)->getActive();
    if (setting == "simultaneous ring")
        return session->simultaneousRingController()->getActive();
    // This reads just the number of locations: the seed's one plus the added one makes 2. Which
    // number was added is checked in the account, at locations/1/number.
    if (setting == "simultaneous ring number")
        return session->simultaneousRingController()->getLocations()->rowCount();
    if (setting == "anywhere alert all")
        return session->anywhereController()->alertAll();
    if (setting == "anywhere location")
        return session->anywhereController()->getLocations()->rowCount();
    if (setting == "voicemail busy calls")
        return session->getVoicemailSettingsHandler()->getBusyRedirectToVoiceMail();
    if (setting == "voicemail unified messaging")
        return session->getVoicemailSettingsHandler()->getUseUnifiedVoiceAndEmailMessaging();
    if (setting == "away rule") {
        for (const QVariant& entry : Zelq::Services::PresenceRulesStore::ofSession(session)->rules())
            if (entry.toMap().value("state").toInt() == 7)
                return entry.toMap().value("action");
    }
    return QVariant();
}

// A value of snapshot() by its path ("callServices/1/active").
QVariant snapshotAt(const QString& path)
{
    // Each part of the path goes one level down. A missing key or an index out of range gives an
    // invalid value, and the remaining steps keep it invalid.
    QVariant value = simService()->snapshot();
    for (const QString& key : path.split('/')) {
        // A list takes the key as an index counted from 0, so "locations/1" is the second
        // location; a map takes the same key as text.
        if (value.type() == QVariant::List)
            value = value.toList().value(key.toInt());
        else
            value = value.toMap().value(key);
    }
    return value;
}

} // namespace

// Each row checks a setting twice, through read() for the session's view and through snapshotAt()
// for the account's. One client serves all the tests, while each test function signs in through a
// SignedIn of its own.
class TestCallServicesKept : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void keptAcrossSignIn_data()
    {
        // The columns before and after hold values of read(), path and stored belong to
        // snapshotAt(). They are separate because the account can keep a setting in another form
        // than the session shows.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("stored");
        // The tests' seed: every service off, forwarding to +1 555 0199 after 4 rings, one
        // simultaneous-ring number and one Anywhere location.
        QTest::newRow("do not disturb") << "do not disturb" << QVariant(false) << QVariant(true)
                                        << "callServices/1/active" << QVariant(true);
        QTest::newRow("forward always") << "forward always" << QVariant(false) << QVariant(true)
                                        << "callServices/2/active" << QVariant(true);
        QTest::newRow("forward busy number")
            << "forward busy number" << QVariant("+1 555 0199") << QVariant("+1 555 0177")
            << "callServices/3/values/number" << QVariant("+1 555 0177");
        QTest::newRow("forward no answer rings") << "forward no answer rings" << QVariant(4) << QVariant(6)
                                                 << "callServices/5/values/rings" << QVariant(6);
        QTest::newRow("block my caller id") << "block my caller id" << QVariant(false) << QVariant(true)
                                            << "callServices/9/active" << QVariant(true);
        QTest::newRow("simultaneous ring") << "simultaneous ring" << QVariant(false) << QVariant(true)
                                           << "simultaneousRing/active" << QVariant(true);
        QTest::newRow("simultaneous ring number") << "simultaneous ring number" << QVariant(1) << QVariant(2)
                                                  << "simultaneousRing/locations/1/number"
                                                  << QVariant("+1 555 0161");
        QTest::newRow("anywhere alert all") << "anywhere alert all" << QVariant(false) << QVariant(true)
                                            << "anywhere/alertAll" << QVariant(true);
        QTest::newRow("anywhere location") << "anywhere location" << QVariant(1) << QVariant(2)
                                           << "anywhere/locations/1/number" << QVariant("+1 555 0162");
        // Voicemail: busy calls not sent to voicemail, messages to the e-mail address; the
        // account keeps the seed's own spelling. Away alerts silently (the second rule).
        QTest::newRow("voicemail busy calls") << "voicemail busy calls" << QVariant(false) << QVariant(true)
                                              << "voicemailSettings/busyRedirect" << QVariant(true);
        // The two sides run opposite ways here: unified messaging set to false in the client is
        // expected as sendToEmail true in the account.
        QTest::newRow("voicemail unified messaging") << "voicemail unified messaging" << QVariant(true)
                                                     << QVariant(false) << "voicemailSettings/sendToEmail"
                                                     << QVariant(true);
        QTest::newRow("away rule") << "away rule" << QVariant(2) << QVariant(0) << "presenceRules/1/action"
                                   << QVariant(0);
    }
    // The client changes a setting; sign-out and sign-in keep it, in the account and the session.
    void keptAcrossSignIn()
    {
        QFETCH(QString, setting);
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        QFETCH(QString, path);
        QFETCH(QVariant, stored);
        TestSupport::SignedIn signedIn;
        QVERIFY(signedIn.session());
        // A change left over from an earlier row would show up here, before this row's own change
        // could hide it.
        QCOMPARE(read(signedIn.session(), setting), before);

        change(signedIn.session(), setting);
        // The session's value is polled while events are processed, as the change may need an
        // answer first. The account is compared once, after the session shows the new value.
        QTRY_COMPARE(read(signedIn.session(), setting), after);
        QCOMPARE(snapshotAt(path), stored);

        signedIn.reopen();
        QVERIFY(signedIn.session());
        // There is no polling after the new sign-in: the next session has to start with the kept
        // value, not receive it later.
        QCOMPARE(read(signedIn.session(), setting), after);
        QCOMPARE(snapshotAt(path), stored);

        // The seed gives the first values again only when the account is loaded again.
        simService()->reset();
        simService()->openTestSession();
        QCOMPARE(read(signedIn.session(), setting), before);
    }

    // A change the server refuses is not kept for the next session.
    void refusedChangeIsNotKept()
    {
        TestSupport::SignedIn signedIn;
        CallSettingsObject* dnd = service(signedIn.session(), CallSettingsObject::DoNotDisturb);
        QVERIFY(dnd);
        // The refusal has to be queued before setActive() is called, since it is meant for the
        // next such call.
        TestSupport::simCompletions().failNext("callSettings1", "setActive", 7, 500, "refused");
        // setActive() gives true although this change is about to be refused, so its result does
        // not tell the outcome. That can be read once getDone() turns true.
        QVERIFY(dnd->setActive(true));
        QTRY_VERIFY(dnd->getDone());
        QCOMPARE(dnd->getActive(), false);
        QCOMPARE(snapshotAt("callServices/1/active"), QVariant(false));
        signedIn.reopen();
        QCOMPARE(read(signedIn.session(), "do not disturb"), QVariant(false));
    }
};

// The macro supplies main(); the moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestCallServicesKept)
#include "tst_call_services_kept.moc"
