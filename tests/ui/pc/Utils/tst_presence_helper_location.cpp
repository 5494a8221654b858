/*
 * Drives a real PresenceHelper against a simulated service and checks when a location report is
 * published, when the user is asked first and which answers are stored. A case builds its helper
 * with makeHelper, writes stored answers if it needs them, then calls the helper's entry points
 * directly with automatic reports or manual records. Results are read from three places: the
 * helper's signals, the user's settings and the requests the simulated service recorded. The
 * answers have to be in the settings before the report goes in, since the helper decides on them
 * when it handles the report.
 */
#include "Dialogs/location_publish.h"
#include "Utils/presence_helper.h"

#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;
using Utils::PresenceHelper;
using Zelq::Utils::Location::Info;
namespace Key = Zelq::Setting;

namespace {
// Builds a report as the automatic lookup delivers it. The street part is the same by default, so
// two reports differ in their address key through the city: "Helsinki" gives "Helsinki,Main St 1"
// and "Tampere" gives "Tampere,Main St 1".
Info automatic(const QString& city, const QString& part = QStringLiteral("Main St 1"))
{
    Info info;
    info.kind = 1;
    info.timeZone = QStringLiteral("+01:00");
    info.city = city;
    info.country = QStringLiteral("Finland");
    info.addressPart = part;
    return info;
}

// Sets just the free text and the time zone and leaves city, country and street empty, so a
// published request shows by its fields which of the two records it came from.
Info manualRecord(const QString& text, const QString& timeZone)
{
    Info info;
    info.manualLocation = text;
    info.timeZone = timeZone;
    return info;
}

// The dialog shows itself on the next pass of the event loop.
bool shownAfterEvents(QWidget* dialog)
{
    // Two passes, so that work queued while the first one runs is also done before the visibility
    // is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return dialog->isVisible();
}

// Counts from the last clearRequests, which makeHelper calls at its end; a size of 1 therefore
// means one request within the case.
QList<QVariantMap> published() { return TestSupport::requestsNamed(QStringLiteral("presence.setLocation")); }

// The location keys of the signed-in user's store, cleared as a case starts and ends.
class LocationSettings
{
public:
    // The session has to outlive this object, because the destructor still removes keys from the
    // session's user data.
    explicit LocationSettings(Zelq::Sessions::SessionManagerBase* session)
        : m_Settings(0, session->userLocalData())
    {
        // Answers left behind by an earlier case would change whether the dialog opens, so the
        // store is emptied before the helper is created.
        clear();
    }
    ~LocationSettings() { clear(); }
    // Gives an invalid QVariant for a key that was not stored, which lets a case tell "not stored"
    // from "stored as empty".
    QVariant value(int key) const { return m_Settings.value(Key::SettingKey(0, key)); }
    void set(int key, const QVariant& value) { m_Settings.setValue(Key::SettingKey(0, key), value); }

private:
    void clear()
    {
        // Walks the whole numeric range with both ends included, 8 to 13 by the numbers given in
        // storedAnswers_data. The manual location keys have to lie between these two; a location
        // key numbered outside the range would survive into the next case.
        for (int key = Key::DoNotAskBeforePublishingLocation; key <= Key::LastAutoLocationKey; ++key)
            m_Settings.remove(Key::SettingKey(0, key));
    }
    Zelq::Setting::Settings m_Settings;
};
} // namespace

class TestPresenceHelperLocation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can record the Info arguments of locationsReceived only if the type is
        // registered.
        qRegisterMetaType<Info>();
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        // The reverse of the order of creation, so the client is gone before the sandbox it was
        // created in.
        m_Client.reset();
        m_Sandbox.reset();
    }
    void cleanup()
    {
        // The order matters: the helper works with the session and its own presence, and the
        // settings remove their keys from the session's user data when destroyed. Both have to go
        // before the sign-in that provides the session.
        m_Helper.reset();
        m_Settings.reset();
        m_SignedIn.reset();
    }

    // Nothing goes out before the user said yes once; then the dialog's answer holds.
    void firstReportAsksBeforePublishing()
    {
        makeHelper();
        QSignalSpy received(m_Helper.get(), &PresenceHelper::locationsReceived);
        QSignalSpy changed(m_Helper.get(), &PresenceHelper::ownLocationChanged);
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Helsinki")));
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).value<Info>().city, QStringLiteral("Helsinki"));
        // No manual record has come in during this case, so the second argument is empty.
        QVERIFY(received.first().at(1).value<Info>().isEmpty());
        Dialogs::LocationPublish* dialog = m_Helper->getLocationPublishDialog();
        QVERIFY(shownAfterEvents(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("My Location"));
        // Opening the dialog must not send or announce anything; the report waits for the answer.
        QVERIFY(published().isEmpty());
        QCOMPARE(changed.count(), 0);

        // Gives the dialog's "yes" directly instead of through a click. The request is recorded
        // before the call returns, so the checks below need no waiting.
        dialog->setLocation();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_Settings->value(Key::LocationPublishingAccepted).toBool(), true);
        // Accepting does not imply "don't ask again". That is why the new address further down
        // opens the dialog once more.
        QCOMPARE(m_Settings->value(Key::DoNotAskBeforePublishingLocation).toBool(), false);
        // The key is the city and the street part joined by a comma. Later reports are compared
        // with it to see whether the address is known.
        QCOMPARE(m_Settings->value(Key::LastAutoLocationKey).toString(),
                 QStringLiteral("Helsinki,Main St 1"));
        QCOMPARE(published().size(), 1);
        QCOMPARE(published().last().value("city").toString(), QStringLiteral("Helsinki"));
        QCOMPARE(ownPresence()->getLocation().city, QStringLiteral("Helsinki"));
        QCOMPARE(changed.count(), 1);

        // The same address again is not handled a second time.
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Helsinki")));
        QCOMPARE(received.count(), 1);
        // A new one is, and asks again.
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Tampere")));
        QCOMPARE(received.count(), 2);
        QVERIFY(shownAfterEvents(dialog));
        // Still the one request for Helsinki: Tampere is announced by the signal but waits for an
        // answer.
        QCOMPARE(published().size(), 1);
    }

    void decliningClearsThePublishedLocation()
    {
        makeHelper();
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Oulu")));
        // Declining sends a request marked as empty instead of staying silent, so a location
        // published earlier is withdrawn.
        m_Helper->getLocationPublishDialog()->clearLocation();
        QCOMPARE(m_Settings->value(Key::LocationPublishingAccepted).toBool(), false);
        QCOMPARE(published().size(), 1);
        QCOMPARE(published().last().value("empty").toBool(), true);
    }

    void storedAnswers_data()
    {
        QTest::addColumn<QVariant>("dontAsk");  // user setting 8; invalid: never stored
        QTest::addColumn<QVariant>("accepted"); // user setting 9
        QTest::addColumn<bool>("sameAddress");  // user setting 13 holds the report's key
        QTest::addColumn<bool>("superPresence");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("publishedCity"); // null: nothing; empty: cleared

        const QVariant unset;
        // A null string, unlike the "" in the "declined" row. The test separates the two with
        // isNull: null expects no request, "" expects a request without a city.
        const QString nothing;
        QTest::newRow("never answered") << unset << unset << false << false << true << nothing;
        // A known address does not replace the missing consent, so the dialog still opens.
        QTest::newRow("never answered, known address") << unset << unset << true << false << true << nothing;
        QTest::newRow("accepted, ask, new address") << QVariant(false) << QVariant(true) << false << false << true << nothing;
        QTest::newRow("accepted, don't ask, new address") << QVariant(true) << QVariant(true) << false << false << false << "Espoo";
        // The address was agreed to before, so it is published without a dialog even though "don't
        // ask" is false.
        QTest::newRow("accepted, known address") << QVariant(false) << QVariant(true) << true << false << false << "Espoo";
        QTest::newRow("declined") << QVariant(true) << QVariant(false) << false << false << false << "";
        // With super presence a declined location sends no request, where the row above expects a
        // clearing one.
        QTest::newRow("declined, super presence") << QVariant(true) << QVariant(false) << false << true << false << nothing;
    }
    void storedAnswers()
    {
        QFETCH(QVariant, dontAsk);
        QFETCH(QVariant, accepted);
        QFETCH(bool, sameAddress);
        QFETCH(bool, superPresence);
        QFETCH(bool, dialog);
        QFETCH(QString, publishedCity);

        makeHelper(superPresence);
        const Info report = automatic(QStringLiteral("Espoo"));
        // An invalid value is not written, so that the key is really missing in the "never
        // answered" rows.
        if (dontAsk.isValid())
            m_Settings->set(Key::DoNotAskBeforePublishingLocation, dontAsk);
        if (accepted.isValid())
            m_Settings->set(Key::LocationPublishingAccepted, accepted);
        // Stores "Espoo,Main St 1", exactly the key the report will produce.
        if (sameAddress)
            m_Settings->set(Key::LastAutoLocationKey, report.addressKey());
        // With super presence a report is handled once the own location has arrived. An empty own
        // location goes first here, and the report follows below.
        if (superPresence)
            m_Helper->onOwnLocationReceived(Info());
        else
            m_Helper->cbSoapActionLocationReceived(report);
        if (superPresence)
            m_Helper->cbSoapActionLocationReceived(report);

        QCOMPARE(shownAfterEvents(m_Helper->getLocationPublishDialog()), dialog);
        if (publishedCity.isNull()) {
            QVERIFY(published().isEmpty());
        } else {
            QCOMPARE(published().size(), 1);
            QCOMPARE(published().last().value("city").toString(), publishedCity);
        }
        // The key of a published address is kept, whether it was new or already stored.
        if (publishedCity == QLatin1String("Espoo"))
            QCOMPARE(m_Settings->value(Key::LastAutoLocationKey).toString(), report.addressKey());
    }

    // A manual record that arrives first is stored but not sent. The next automatic report
    // triggers the publication, which then carries the manual data.
    void manualXmppLocationIsPublishedInstead()
    {
        makeHelper();
        m_Settings->set(Key::LocationPublishingAccepted, true);
        m_Settings->set(Key::DoNotAskBeforePublishingLocation, true);
        m_Helper->cbXmppLocationReceived(manualRecord(QStringLiteral("Home office"), QStringLiteral("+02:00")));
        // Receiving a record with a text switches manual mode on, without a call to do so.
        QCOMPARE(m_Settings->value(Key::LocationManual).toBool(), true);
        QCOMPARE(m_Settings->value(Key::ManualLocationText).toString(), QStringLiteral("Home office"));
        QCOMPARE(m_Settings->value(Key::ManualTimeZone).toString(), QStringLiteral("+02:00"));
        QVERIFY(published().isEmpty());

        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Turku")));
        QCOMPARE(published().size(), 1);
        QCOMPARE(published().last().value("manualLocation").toString(), QStringLiteral("Home office"));
        QCOMPARE(published().last().value("timeZone").toString(), QStringLiteral("+02:00"));
        // Turku must not leak into the request: in manual mode the automatic address just starts
        // the publication.
        QCOMPARE(published().last().value("city").toString(), QString());
    }

    void xmppRecordBeforeAndAfterTheAutomaticOne_data()
    {
        QTest::addColumn<QString>("timeZone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a time zone") << "-05:00" << "-05:00";
        // A "-" from the server stands for no time zone and is stored as an empty text, not as the
        // dash.
        QTest::newRow("no time zone") << "-" << "";
    }
    void xmppRecordBeforeAndAfterTheAutomaticOne()
    {
        QFETCH(QString, timeZone);
        QFETCH(QString, stored);
        makeHelper();
        m_Settings->set(Key::LocationPublishingAccepted, true);
        m_Settings->set(Key::DoNotAskBeforePublishingLocation, true);
        // Consent, "don't ask" and a known address together keep the dialog out of this case.
        m_Settings->set(Key::LastAutoLocationKey, automatic(QStringLiteral("Vaasa")).addressKey());
        QSignalSpy received(m_Helper.get(), &PresenceHelper::locationsReceived);
        // Nothing handled yet: an XMPP record arriving after the automatic one handles both.
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Vaasa")));
        QCOMPARE(received.count(), 1);
        // The record comes after the handling. It is still written to the settings but does not
        // emit locationsReceived a second time.
        m_Helper->cbXmppLocationReceived(manualRecord(QStringLiteral("Desk 4"), timeZone));
        QCOMPARE(m_Settings->value(Key::ManualTimeZone).toString(), stored);
        QCOMPARE(received.count(), 1); // already handled
    }

    // With super presence the report is held back until the own location arrives; that arrival
    // stores the manual data and handles the waiting report in one go.
    void superPresenceWaitsForTheOwnLocation()
    {
        makeHelper(true);
        m_Settings->set(Key::LocationPublishingAccepted, true);
        QSignalSpy received(m_Helper.get(), &PresenceHelper::locationsReceived);
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Lahti")));
        QCOMPARE(received.count(), 0);
        m_Helper->onOwnLocationReceived(manualRecord(QStringLiteral("Lab"), QStringLiteral("+03:00")));
        QCOMPARE(received.count(), 1);
        QCOMPARE(m_Settings->value(Key::ManualLocationText).toString(), QStringLiteral("Lab"));
        QCOMPARE(m_Settings->value(Key::ManualTimeZone).toString(), QStringLiteral("+03:00"));
        // Only the first own location triggers the handling.
        m_Helper->onOwnLocationReceived(Info());
        QCOMPARE(received.count(), 1);
    }

    void ownLocationNeedsSuperPresence()
    {
        makeHelper(false);
        m_Helper->onOwnLocationReceived(manualRecord(QStringLiteral("Lab"), QString()));
        // Checks for a missing key rather than an empty text: without super presence the call must
        // leave the settings untouched.
        QVERIFY(!m_Settings->value(Key::ManualLocationText).isValid());
    }

    // After a reconnection or a restarted chat session the next report counts as the first.
    void resets_data()
    {
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("reconnection") << true;
        QTest::newRow("chat session initialised") << false;
    }
    void resets()
    {
        QFETCH(bool, reconnect);
        makeHelper();
        m_Settings->set(Key::LocationPublishingAccepted, true);
        m_Settings->set(Key::DoNotAskBeforePublishingLocation, true);
        QSignalSpy received(m_Helper.get(), &PresenceHelper::locationsReceived);
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Pori")));
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Pori")));
        // The second report has the same address and is dropped, so a later count of 2 can come
        // only from the reset.
        QCOMPARE(received.count(), 1);
        Zelq::Sessions::SessionManagerBase* session = m_SignedIn->session();
        // Both spies are created before the state changes, so a signal sent at once is not missed.
        QSignalSpy reconnection(session, &Zelq::Sessions::SessionManagerBase::reconnectionStateChanged);
        QSignalSpy subSession(session, &Zelq::Sessions::SessionManagerBase::subSessionStateChanged);
        if (reconnect)
            TestSupport::simSession().setReconnecting(true);
        else
            TestSupport::simSession().setSubSessionState(1, 1);
        QSignalSpy& seen = reconnect ? reconnection : subSession;
        // The signal may already have arrived during the call above. Waiting without the first
        // check would then time out.
        QVERIFY(!seen.isEmpty() || seen.wait());
        // The same address as before; it counts as new because the helper has forgotten that it
        // handled a report.
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Pori")));
        QCOMPARE(received.count(), 2);
    }

    void emptyLocationIsNotPublishedOverAnEmptyOne()
    {
        makeHelper();
        m_Settings->set(Key::LocationPublishingAccepted, true);
        m_Settings->set(Key::LocationManual, true);
        m_Settings->set(Key::ManualLocationText, QString());
        QSignalSpy changed(m_Helper.get(), &PresenceHelper::ownLocationChanged);
        m_Helper->cbSoapActionLocationReceived(automatic(QStringLiteral("Kotka")));
        QVERIFY(published().isEmpty());
        QCOMPARE(changed.count(), 0);
    }

private:
    // The pointer belongs to the session's own contact, so it is valid only as long as m_SignedIn.
    // It is looked up again on each call instead of being kept.
    Zelq::Presence::PresenceData* ownPresence() const
    {
        return m_SignedIn->session()->contactsManager()->ownContact()->presence();
    }

    // Has to run first in a case, since the other members are created here. The feature is set
    // before the session is reopened, and the settings are emptied before the helper exists.
    void makeHelper(bool superPresence = false)
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        // Enables one of two features: superPresence makes the helper wait for the own location,
        // presence makes it handle reports directly.
        TestSupport::simSession().enableFeature(superPresence ? QStringLiteral("superPresence")
                                                  : QStringLiteral("presence"),
                                    true);
        m_SignedIn->reopen();
        m_Settings = std::make_unique<LocationSettings>(m_SignedIn->session());
        m_Helper = std::make_unique<PresenceHelper>(m_SignedIn->session(), ownPresence());
        // Comes last, so that requests sent while signing in and building the helper do not count
        // in published().
        simService()->clearRequests();
    }

    // Declared in the order of creation. Members are destroyed in reverse, which matches the order
    // used in the cleanup functions.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<LocationSettings> m_Settings;
    std::unique_ptr<PresenceHelper> m_Helper;
};

QTEST_MAIN(TestPresenceHelperLocation)
#include "tst_presence_helper_location.moc"
