#include "Utils/Menu/participant_menu_actions.h"

#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_session.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::Actions::ParticipantMenuActions;
using Zelq::Contacts::ContactPtr;

namespace {

QStringList texts(const QMenu& menu)
{
    QStringList result;
    for (const QAction* action : menu.actions())
        result << action->text();
    return result;
}

QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The profiles asked for, as (contact, mode); the contact type is not known to QSignalSpy.
struct ProfileLog
{
    explicit ProfileLog(ParticipantMenuActions& actions)
    {
        QObject::connect(&actions, &ParticipantMenuActions::showParticipantProfile, &actions,
                         [this](ContactPtr contact, int mode) { shown << qMakePair(contact.Ptr(), mode); });
    }
    QList<QPair<QObject*, int>> shown;
};

} // namespace

class TestParticipantMenuActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void ownMenu_data()
    {
        QTest::addColumn<bool>("withCall");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("in a call") << true
                                   << QStringList({"Mute Microphone", "View My Profile"});
        QTest::newRow("without a call") << false << QStringList({"View My Profile"});
    }
    void ownMenu()
    {
        QFETCH(bool, withCall);
        QFETCH(QStringList, entries);
        Zelq::Sessions::SessionManagerBase* session = m_SignedIn->session();
        Zelq::Controllers::CommunicationSession* conversation =
            withCall ? TestSupport::incomingCallSession(*m_SignedIn, QStringLiteral("ada@example.test"), 3)
                     : nullptr;
        QVERIFY(!withCall || conversation);
        ParticipantMenuActions actions(session, nullptr, nullptr, nullptr);
        QSignalSpy mute(&actions, &ParticipantMenuActions::toggleMuteSelf);
        ProfileLog profile(actions);

        QMenu menu;
        actions.addOwnParticipantMenuActions(&menu, conversation, false);
        QCOMPARE(texts(menu), entries);

        actionNamed(menu, QStringLiteral("View My Profile"))->trigger();
        QCOMPARE(profile.shown.size(), 1);
        QCOMPARE(profile.shown.first().first,
                 static_cast<QObject*>(session->contactsManager()->ownContact().Ptr()));
        QCOMPARE(profile.shown.first().second, 1);
        if (withCall) {
            actionNamed(menu, QStringLiteral("Mute Microphone"))->trigger();
            QCOMPARE(mute.count(), 1);
        }
    }

    void participantMenu_data()
    {
        QTest::addColumn<int>("participants");
        QTest::addColumn<bool>("withContact");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("one with a contact") << 1 << true << QStringList({"View Profile"});
        QTest::newRow("one without a contact") << 1 << false << QStringList();
        QTest::newRow("several") << 2 << true << QStringList();
    }
    void participantMenu()
    {
        QFETCH(int, participants);
        QFETCH(bool, withContact);
        QFETCH(QStringList, entries);
        QObject owner;
        auto* contact = new Zelq::Contacts::IContact(&owner);
        QList<QObject*> list;
        for (int i = 0; i < participants; ++i) {
            auto* participant = new Zelq::Data::CommsSessionParticipant(&owner);
            if (withContact)
                participant->setContact(contact);
            list << participant;
        }
        ParticipantMenuActions actions(m_SignedIn->session(), nullptr, nullptr, nullptr);
        ProfileLog profile(actions);

        std::unique_ptr<QMenu> menu(actions.createParticipantMenu(nullptr, list));
        QVERIFY(menu);
        QVERIFY(!menu->parent());
        QCOMPARE(texts(*menu), entries);
        if (!entries.isEmpty()) {
            menu->actions().first()->trigger();
            QCOMPARE(profile.shown.size(), 1);
            QCOMPARE(profile.shown.first().first, static_cast<QObject*>(contact));
            QCOMPARE(profile.shown.first().second, 1);
        }
    }
};

QTEST_MAIN(TestParticipantMenuActions)
#include "tst_participant_menu_actions.moc"
