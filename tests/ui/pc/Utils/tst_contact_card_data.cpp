#include "Providers/factory.h"
#include "Utils/contact_card_data.h"

#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::ContactCardData;
using Zelq::Contacts::ContactPtr;
using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;

namespace {

enum Kind { Own, Stored, Detached, AdHoc, Missing };

// A contact list of the test's own with one stored contact, and contacts of every kind.
class Fixture
{
public:
    Fixture()
    {
        stored = new IContact();
        stored->setProperty(Properties::Jid, QStringLiteral("dora@kestrov.invalid"));
        contacts.add(stored);
        detached.setProperty(Properties::Jid, QStringLiteral("eve@kestrov.invalid"));
        detached.setOutsideList(true);
        adHoc.setProperty(Properties::WorkPhone, QStringLiteral("5551234"));
        adHoc.setAdHoc(true);
    }
    ContactPtr contact(Kind kind)
    {
        switch (kind) {
        case Own:
            return contacts.ownContact();
        case Stored:
            return ContactPtr(stored);
        case Detached:
            return ContactPtr(&detached);
        case AdHoc:
            return ContactPtr(&adHoc);
        case Missing:
            break;
        }
        return ContactPtr();
    }

    Zelq::Contacts::Contacts contacts;
    IContact* stored = nullptr;
    IContact detached;
    IContact adHoc;
};

} // namespace

class TestContactCardData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void modeFollowsWhetherTheCardCanBeEdited_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored, view") << int(Stored) << 1 << 1;
        QTest::newRow("stored, edit") << int(Stored) << 3 << 3;
        QTest::newRow("stored, none") << int(Stored) << 0 << 0;
        QTest::newRow("own card, edit") << int(Own) << 3 << 4;
        QTest::newRow("own card, none") << int(Own) << 0 << 0;
        QTest::newRow("outside the list, view") << int(Detached) << 1 << 4;
        QTest::newRow("ad hoc, add") << int(AdHoc) << 2 << 4;
        QTest::newRow("no contact, view") << int(Missing) << 1 << 4;
    }
    void modeFollowsWhetherTheCardCanBeEdited()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(int, expected);
        Fixture f;
        ContactCardData card(nullptr, &f.contacts, nullptr, nullptr, nullptr, nullptr, nullptr);
        QSignalSpy modeChanged(&card, &ContactCardData::modeChanged);
        card.setContact(f.contact(Kind(kind)));
        card.setMode(mode);
        QCOMPARE(card.getMode(), expected);
        QCOMPARE(card.property("mode").toInt(), expected);
        QCOMPARE(modeChanged.count(), expected == 0 ? 0 : 1);

        // The same mode again changes nothing.
        card.setMode(mode);
        QCOMPARE(modeChanged.count(), expected == 0 ? 0 : 1);
    }

    void contactPropertyFollowsSetContact()
    {
        Fixture f;
        ContactCardData card(nullptr, &f.contacts, nullptr, nullptr, nullptr, nullptr, nullptr);
        QSignalSpy changed(&card, &ContactCardData::contactChanged);
        card.setContact(f.contact(Stored));
        card.setContact(f.contact(Stored));
        QCOMPARE(card.getContact(), f.contact(Stored));
        QCOMPARE(card.property("contact").value<QObject*>(), f.stored);
        QCOMPARE(changed.count(), 1);
    }

    void showContactTargetsTheActionsAndSyncs()
    {
        TestSupport::SignedIn signedIn;
        Zelq::Sessions::SessionManagerBase* session = signedIn.session();
        QVERIFY(session);
        Providers::Factory factory(session, session->contactsManager(), nullptr);
        Fixture f;
        ContactCardData card(session, &f.contacts, nullptr, nullptr, &factory, nullptr, nullptr);
        QVERIFY(card.getActionsProvider());
        const int syncsBefore = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync")).size();

        card.showContact(f.contact(Detached), 1);

        QCOMPARE(card.getContact(), f.contact(Detached));
        QCOMPARE(card.getMode(), 4);
        QCOMPARE(card.getActionsProvider()->getActionSource(), &f.detached);
        const auto syncs = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync"));
        QCOMPARE(syncs.size(), syncsBefore + 1);
        QCOMPARE(syncs.last().value(QStringLiteral("jid")).toString(),
                 QStringLiteral("eve@kestrov.invalid"));

        // No contact: nothing to look up.
        card.showContact(ContactPtr(), 0);
        QVERIFY(!card.getContact());
        QCOMPARE(card.getMode(), 0);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.requestContactSync")).size(),
                 syncsBefore + 1);
    }
};

QTEST_MAIN(TestContactCardData)
#include "tst_contact_card_data.moc"
