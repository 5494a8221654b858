/*
 * Checks when SuperPresenceStateWatcherEnabler reports super presence as enabled and when it
 * signals a change. The rows of stanza() set two config values and the variant, reopen the session
 * and emit one own-presence stanza directly from the XMPP session; the state is compared before
 * and after it. serverSuperStatus() lets the simulated server send the presence instead, so it has
 * to wait for the signal. In both, the settings are made before reopen() and the watcher is
 * created after it.
 */
#include "Utils/presence_state_watcher_enabler.h"

#include <sim_session.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Services/Xmpp/SuperStatus.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>

#include <QSignalSpy>
#include <QTest>
#include <QXmppPresence.h>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::SuperPresenceStateWatcherEnabler;

namespace {
constexpr int kPersonalAssistant = 504;
constexpr int kAutomaticPresence = 13;

QXmppPresence ownStanza(const QString& from, const QString& source)
{
    QXmppPresence stanza;
    stanza.setFrom(from);
    // A null source leaves the element out; an empty one still adds it, with an empty attribute.
    // Testing isEmpty() here would merge the two cases.
    if (!source.isNull()) {
        QXmppElement element;
        element.setTagName(QString::fromLatin1(Zelq::Services::Xmpp::SuperStatus::elementName()));
        element.setAttribute(QStringLiteral("source"), source);
        stanza.setExtensions({element});
    }
    return stanza;
}
} // namespace

class TestPresenceStateWatcherEnabler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // A stanza is sent straight from the XMPP session, so the sender can be anyone.
    void stanza_data()
    {
        QTest::addColumn<bool>("ucaas");
        QTest::addColumn<bool>("assistant");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("ownSender");
        QTest::addColumn<QString>("source"); // null: no super status
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("after");

        const QString none;
        // With both config values off, even a "PA" source does not turn the state on.
        QTest::newRow("both off: never on") << false << false << false << true << "PA" << false << false;
        QTest::newRow("504, PA") << false << true << false << true << "PA" << true << true;
        QTest::newRow("504, SP") << false << true << false << true << "SP" << true << true;
        // With value 13 the state starts on, and an own stanza whose source is missing, unknown or
        // empty turns it off.
        QTest::newRow("13, no super status") << false << false << true << true << none << true << false;
        QTest::newRow("13, other source") << false << false << true << true << "XX" << true << false;
        QTest::newRow("13, empty source") << false << false << true << true << "" << true << false;
        // Same stanza as in the row "13, no super status" but from another sender, so the state
        // stays on.
        QTest::newRow("13, other sender ignored") << false << false << true << false << none << true << true;
        // In the ucaas variant the state is on with both values off, and a missing super status
        // does not switch it off.
        QTest::newRow("ucaas, both off") << true << false << false << true << none << true << true;
        QTest::newRow("ucaas, 13, no super status") << true << false << true << true << none << true << true;
    }
    void stanza()
    {
        QFETCH(bool, ucaas);
        QFETCH(bool, assistant);
        QFETCH(bool, automatic);
        QFETCH(bool, ownSender);
        QFETCH(QString, source);
        QFETCH(bool, initial);
        QFETCH(bool, after);

        TestSupport::SignedIn signedIn;
        TestSupport::simSession().setConfigValue(kPersonalAssistant, assistant);
        TestSupport::simSession().setConfigValue(kAutomaticPresence, automatic);
        if (ucaas)
            simService()->setVariant(QStringLiteral("ucaas"));
        signedIn.reopen();
        Zelq::Sessions::SessionManagerBase* session = signedIn.session();
        QVERIFY(session && session->xmppSession());
        const QString ownJid = session->contactsManager()->ownContact()->getJid();
        QVERIFY(!ownJid.isEmpty());

        SuperPresenceStateWatcherEnabler watcher(session);
        QCOMPARE(watcher.isSuperPresenceSetEnabled(), initial);
        QSignalSpy spy(&watcher, &SuperPresenceStateWatcherEnabler::superPresenceSetEnabled);

        // The upper-case JID with a resource must still be recognised as the own contact. A plain
        // string comparison would ignore the stanza, and the rows that go from true to false would
        // fail.
        const QString from = ownSender ? ownJid.toUpper() + QStringLiteral("/desk")
                                       : QStringLiteral("someone.else@example.test/desk");
        // The result is read right after the emit, so the watcher has to handle the stanza within
        // this call.
        emit session->xmppSession()->ownPresenceChanged(ownStanza(from, source));
        QCOMPARE(watcher.isSuperPresenceSetEnabled(), after);
        // One signal for a change, none for a confirmed state.
        QCOMPARE(spy.count(), after != initial ? 1 : 0);
        if (!spy.isEmpty())
            QCOMPARE(spy.first().at(0).toBool(), after);
    }

    // The server's own-presence echo carries the super status it sets.
    void serverSuperStatus()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::simSession().setConfigValue(kAutomaticPresence, true);
        signedIn.reopen();
        SuperPresenceStateWatcherEnabler watcher(signedIn.session());
        QVERIFY(watcher.isSuperPresenceSetEnabled());
        QSignalSpy spy(&watcher, &SuperPresenceStateWatcherEnabler::superPresenceSetEnabled);

        TestSupport::simPeople().setOwnPresence(19);
        QVERIFY(spy.wait());
        // Taking the entry out keeps the next step from reading this one again.
        QCOMPARE(spy.takeFirst().at(0).toBool(), false);

        TestSupport::simPeople().setSuperStatus(QStringLiteral("PA"));
        QVERIFY(spy.wait());
        QCOMPARE(spy.takeFirst().at(0).toBool(), true);

        TestSupport::simPeople().setSuperStatus(QString());
        QVERIFY(spy.wait());
        QCOMPARE(spy.takeFirst().at(0).toBool(), false);
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestPresenceStateWatcherEnabler)
#include "tst_presence_state_watcher_enabler.moc"
