#include "Utils/communications_drag_drop_handler.h"

#include <sim_requests.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Controllers/CommunicationSession.h>

#include <QTest>

#include <memory>

using Utils::CommunicationsDragDropHandler;
using Zelq::Controllers::CommunicationSession;

class TestCommunicationsDragDropHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
    }

    void mergeSelections_data()
    {
        QTest::addColumn<QString>("actives");
        QTest::addColumn<QString>("contacts");
        QTest::addColumn<QString>("merged");
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("conversations only") << "3,4" << "" << "3,4";
        QTest::newRow("contacts only") << "" << "7" << "7";
        QTest::newRow("both") << "3" << "7" << "3,7";
    }

    void mergeSelections()
    {
        QFETCH(QString, actives);
        QFETCH(QString, contacts);
        QFETCH(QString, merged);
        CommunicationsDragDropHandler handler(nullptr, false, nullptr);
        QCOMPARE(handler.mergeSelections(actives, contacts), merged);
    }

    void nothingToDropIsRefused()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        QVERIFY(!handler.checkDropAllowed(nullptr, QStringLiteral("1"), true));
        QVERIFY(!handler.checkDropAllowed(&target, QString(), true));
        QVERIFY(!handler.checkDropAllowed(&target, QStringLiteral("1"), false));
    }

    void severalContactsAreAddedAtOnce()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        QVERIFY(handler.checkDropAllowed(&target, QStringLiteral("1,2"), true));
        target.setAllowedToInvite(false);
        QVERIFY(!handler.checkDropAllowed(&target, QStringLiteral("1,2"), true));

        handler.handleDropOnCommunication(&target, QStringLiteral("1,2"), true);

        const QList<QVariantMap> added =
            TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().value(QStringLiteral("ids")).toString(), QStringLiteral("1,2"));
        QCOMPARE(added.first().value(QStringLiteral("jid")).toString(), QStringLiteral("ada@example.test"));
    }

    void singleDropAddsNobodyWithoutTheQuestion()
    {
        TestSupport::SignedIn signedIn;
        CommunicationsDragDropHandler handler(signedIn.session(), true, nullptr);
        CommunicationSession target(QStringLiteral("ada@example.test"));

        handler.handleDropOnCommunication(&target, QStringLiteral("1"), true);
        handler.handleDropOnCommunication(nullptr, QStringLiteral("1,2"), true);

        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.addParticipants")).isEmpty());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestCommunicationsDragDropHandler)

#include "tst_communications_drag_drop_handler.moc"
