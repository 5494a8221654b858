/*
 * Checks a contact card from the contact it shows to the requests and message boxes it causes. The
 * mode and contact property tests build a ContactCardData directly over a small local contact
 * list; the others use ContactCardFixture with a configuration map that sets XMPP, directory
 * synchronisation, presence or the visible fields. Directory tests share one path: prepare the
 * simulated answer, trigger the lookup, let f.answer() deliver it, then answer the box if one is
 * shown. Outcomes are read from the recorded requests, the card's signals and the contact's
 * properties. Preparing the answer comes before the step that starts the lookup.
 */
#include "Providers/factory.h"
#include "Utils/contact_card_data.h"

#include <contact_card_fixture.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <user_setting_guard.h>

#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ContactCardFixture;
using TestSupport::simService;
using Utils::ContactCardData;
using Zelq::Contacts::ContactPtr;
using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Modes = Zelq::Utils::ContactCardModes;

namespace {

// Travels through the data tables as int and is cast back with Kind(kind) in the test.
enum Kind { Own, Stored, Detached, AdHoc, Missing };

const QString kListed = QStringLiteral("dora.quill@kestrov.invalid");
const QString kListedName = QStringLiteral("Dora Quill");
const QString kNewJid = QStringLiteral("vera.lind@kestrov.invalid");

// A contact list of the test's own with one stored contact, and contacts of every kind.
class Fixture
{
public:
    // The stored contact is created with new and handed to the list, while detached and adHoc are
    // members of the fixture. A card that points at them must therefore be destroyed before the
    // fixture, which is why the tests declare the fixture first.
    Fixture()
    {
        stored = new IContact();
        stored->setProperty(Properties::Jid, QStringLiteral("dora@kestrov.invalid"));
        contacts.add(stored);
        // Contacts that are not in the list carry the id -1 in these tests; createContact(-1) is
        // used the same way further down.
        detached.setId(-1);
        detached.setProperty(Properties::Jid, QStringLiteral("eve@kestrov.invalid"));
        detached.setOutsideList(true);
        adHoc.setId(-1);
        adHoc.setProperty(Properties::WorkPhone, QStringLiteral("5551234"));
        adHoc.setAdHoc(true);
    }
    // Wraps the same object anew on each call, so two calls with Detached give two pointers to one
    // contact. Missing gives an empty pointer.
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

// The configuration of a card's session: XMPP and the directory's synchronisation mode.
QMap<int, QVariant> cardConfiguration(bool xmpp, const QString& directorySync)
{
    // Presence is off unless a test asks for it through presenceConfiguration.
    return {{Zelq::Configuration::KContactListActions, xmpp},
            {Zelq::Configuration::KDirectorySync, directorySync},
            {Zelq::Configuration::KPresenceEnabled, false}};
}

// The configuration of a card's session with presence copied into a new contact or not.
QMap<int, QVariant> presenceConfiguration(bool presenceEnabled)
{
    QMap<int, QVariant> configuration = cardConfiguration(true, QString());
    // The key is already in the map, and insert replaces its value.
    configuration.insert(Zelq::Configuration::KPresenceEnabled, presenceEnabled);
    return configuration;
}

// A party outside the contact list, as a call brings it.
void makeCaller(IContact& caller, const QString& jid)
{
    caller.setId(-1);
    caller.setOutsideList(true);
    // Without an address the property is left unset instead of being set to an empty text, as for
    // a caller known by number alone.
    if (!jid.isEmpty())
        caller.setProperty(Properties::Jid, jid);
}

// The count includes requests made earlier in the test, so a check for one new request takes the
// number beforehand and compares with that number plus one.
int requestCount(const char* what) { return TestSupport::requestsNamed(QString::fromLatin1(what)).size(); }

// Gives null for no box and also for two or more with the same title, so a check on it fails when
// a question is asked twice. The search is repeated on each call, which lets QTRY_VERIFY poll it.
Dialogs::MessageWindow* shownBox(const QString& title)
{
    const auto boxes = TestSupport::messageBoxes(TestSupport::ShownBoxes, title);
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// The answers the simulated directory gives to a lookup.
enum Answer { OneMatch, SeveralMatches, NoEntry, LookupFails };

void prepareAnswer(Answer answer, const QString& jid)
{
    switch (answer) {
    case OneMatch:
        // The map's keys are property numbers written as text. The tests below read 5 back as
        // FirstName and 20 as WorkPhone.
        TestSupport::simSearch().setSyncResult(jid, {{"5", "Vera"}, {"7", "Lind"}, {"20", "5550188"}}, false);
        break;
    case SeveralMatches:
        // The last argument reports several matches. Data is passed along all the same, so a test
        // can see that the card does not use it: FirstName must stay empty.
        TestSupport::simSearch().setSyncResult(jid, {{"5", "Vera"}, {"7", "Lind"}}, true);
        break;
    // Nothing is prepared, so the directory answers without an entry. That differs from
    // LookupFails, where the lookup itself is made to fail.
    case NoEntry:
        break;
    case LookupFails:
        TestSupport::simSearch().failSync(jid);
        break;
    }
}

} // namespace

class TestContactCardData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Qt Test runs this after each test function and each data row, also when a check failed
    // halfway, so a box left open does not reach the next row.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // Only the own card and a card over a read-only list are kept read-only (4).
    void modeFollowsWhetherTheCardCanBeEdited_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("readOnlyList");
        // The row names give the meaning of the requested modes: 0 none, 1 view, 2 add and 3 edit.
        // The card answers with 4 where it is kept read-only.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored, view") << int(Stored) << false << 1 << 1;
        QTest::newRow("stored, edit") << int(Stored) << false << 3 << 3;
        QTest::newRow("stored, none") << int(Stored) << false << 0 << 0;
        QTest::newRow("own card, view") << int(Own) << false << 1 << 4;
        QTest::newRow("own card, add") << int(Own) << false << 2 << 4;
        QTest::newRow("own card, edit") << int(Own) << false << 3 << 4;
        // No mode stays no mode; the own card turns read-only only when a real mode is asked for.
        QTest::newRow("own card, none") << int(Own) << false << 0 << 0;
        QTest::newRow("outside the list, add") << int(Detached) << false << 2 << 2;
        QTest::newRow("ad hoc, add") << int(AdHoc) << false << 2 << 2;
        // A missing contact must not be taken for the own one, so view stays 1.
        QTest::newRow("no contact, view") << int(Missing) << false << 1 << 1;
        QTest::newRow("read-only list, view") << int(Stored) << true << 1 << 4;
        // The list decides here, not the contact: even a person outside a read-only list gets 4,
        // since there is nowhere to add them.
        QTest::newRow("read-only list, add") << int(Detached) << true << 2 << 4;
        QTest::newRow("read-only list, edit") << int(Stored) << true << 3 << 4;
        QTest::newRow("read-only list, none") << int(Stored) << true << 0 << 0;
    }
    void modeFollowsWhetherTheCardCanBeEdited()
    {
        QFETCH(int, kind);
        QFETCH(bool, readOnlyList);
        QFETCH(int, mode);
        QFETCH(int, expected);
        Fixture f;
        f.contacts.setReadOnly(readOnlyList);
        // Starts on the stored contact; setContact then puts the row's contact in its place.
        ContactCardData card(nullptr, &f.contacts, f.stored, nullptr, nullptr, nullptr, nullptr);
        QSignalSpy modeChanged(&card, &ContactCardData::modeChanged);
        // The contact is set before the mode, because the resulting mode depends on whose card it
        // is.
        card.setContact(f.contact(Kind(kind)));
        card.setMode(mode);
        QCOMPARE(card.getMode(), expected);
        QCOMPARE(card.property("mode").toInt(), expected);
        // Follows the resulting mode, not the requested one. Asking for edit (3) on a read-only
        // list gives 4, so the property is false.
        QCOMPARE(card.property("addOrEditMode").toBool(), expected == 2 || expected == 3);
        QCOMPARE(card.property("ownContactCard").toBool(), kind == Own);
        // The card starts without a mode, so asking for 0 is no change and sends no signal.
        QCOMPARE(modeChanged.count(), expected == 0 ? 0 : 1);

        // The same mode again changes nothing.
        card.setMode(mode);
        // The own card shows why this matters: view (1) was asked for and 4 is held. Comparing the
        // new request with the held mode alone would see 1 against 4 and signal again.
        QCOMPARE(modeChanged.count(), expected == 0 ? 0 : 1);
    }

    void contactPropertyFollowsSetContact()
    {
        Fixture f;
        ContactCardData card(nullptr, &f.contacts, f.stored, nullptr, nullptr, nullptr, nullptr);
        QSignalSpy changed(&card, &ContactCardData::contactChanged);
        card.setContact(f.contact(Detached));
        // A second pointer object to the same contact. It counts as no change, so the signal count
        // below stays at 1.
        card.setContact(f.contact(Detached));
        QCOMPARE(card.getContact(), f.contact(Detached));
        QCOMPARE(card.property("contact").value<QObject*>(), &f.detached);
        QCOMPARE(changed.count(), 1);
    }

    // A source outside the list is shown through a contact of the card's own, with its data;
    // that contact goes with the card unless it was added. A stored source is shown as it is.
    void cardMakesItsOwnContactForOneOutsideTheList()
    {
        ContactCardFixture f(cardConfiguration(true, QString()));
        QVERIFY(f.session());
        IContact caller;
        caller.setId(-1);
        caller.setOutsideList(true);
        caller.setProperty(Properties::Jid, kNewJid);
        caller.setProperty(Properties::DisplayName, QStringLiteral("Vera from a call"));

        auto card = f.makeCard(&caller);
        // Watches the card's own contact without keeping it alive, so its deletion can be seen
        // below.
        QPointer<IContact> made = card->getContact().Ptr();
        QVERIFY(made);
        QVERIFY(made.data() != &caller);
        QCOMPARE(made->getJid(), kNewJid);
        QCOMPARE(made->getProperty(Properties::DisplayName).toString(), QStringLiteral("Vera from a call"));
        QVERIFY(card->getActionsProvider());
        // The actions must work on the contact the card shows, not on the caller it was made from.
        QCOMPARE(card->getActionsProvider()->getActionSource(), made.data());

        card.reset();
        // The card's contact may be released with deleteLater, so the pending deletes are handled
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!made);

        TestSupport::SimContactGuard listed(kListed, kListedName);
        ContactPtr stored = f.contacts()->getContactByJid(kListed);
        QVERIFY(stored);
        card = f.makeCard(stored.Ptr());
        QCOMPARE(card->getContact(), stored);
        card.reset();
        // The same steps as above, this time for a stored contact, which has to survive the card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(stored);
    }

    // With presence on, the card's own contact for a caller outside the list shows the caller's
    // presence at once; it is marked as a new contact.
    void cardContactOutsideTheListTakesThePresence_data()
    {
        QTest::addColumn<bool>("presenceEnabled");
        QTest::newRow("presence on") << true;
        QTest::newRow("presence off") << false;
    }
    void cardContactOutsideTheListTakesThePresence()
    {
        QFETCH(bool, presenceEnabled);
        ContactCardFixture f(presenceConfiguration(presenceEnabled));
        QVERIFY(f.session());
        IContact caller;
        makeCaller(caller, kNewJid);
        // The caller's presence is complete before the card is made, because the values are read
        // from the card's contact right after, with no events in between.
        caller.presence()->setReceived(int(Zelq::Presence::PresenceState::Busy), QStringLiteral("In a meeting"));

        // A small filled picture is enough, as the test asks only whether an avatar arrived.
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        caller.presence()->setAvatar(picture);
        caller.presence()->setAvatarSource(QStringLiteral("directory"));
        caller.presence()->setCallAvatar(true);

        auto card = f.makeCard(&caller);
        IContact* made = card->getContact().Ptr();
        QVERIFY(made && made != &caller);
        QVERIFY(made->isNewContact());
        // One comparison serves both rows: with presence on the state must be Busy, with presence
        // off it must be something else.
        QCOMPARE(made->presence()->getStateNumber() == int(Zelq::Presence::PresenceState::Busy), presenceEnabled);
        QCOMPARE(made->presence()->isCallAvatar(), presenceEnabled);
        QCOMPARE(made->presence()->getAvatar().isNull(), !presenceEnabled);
        QCOMPARE(made->presence()->getAvatarSource(), presenceEnabled ? QStringLiteral("directory") : QString());
    }

    // Presence of the card's own contact is asked for at the person's cloud identifier, else at
    // the SIP address, but only while the person has no chat address.
    void cardContactPresenceAddress_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QString>("sip");
        QTest::addColumn<QString>("expected");
        const QString guid = QStringLiteral("c0ffee-17");
        const QString sip = QStringLiteral("sip:vera@kestrov.invalid");
        // Cloud identifier and SIP address are both set here, yet no presence address is expected:
        // the chat address comes first.
        QTest::newRow("chat address") << kNewJid << guid << sip << QString();
        // With both left, the cloud identifier wins over the SIP address.
        QTest::newRow("cloud only") << QString() << guid << sip << guid;
        QTest::newRow("sip only") << QString() << QString() << sip << sip;
        QTest::newRow("number only") << QString() << QString() << QString() << QString();
    }
    void cardContactPresenceAddress()
    {
        QFETCH(QString, jid);
        QFETCH(QString, guid);
        QFETCH(QString, sip);
        QFETCH(QString, expected);
        ContactCardFixture f(presenceConfiguration(true));
        QVERIFY(f.session());
        IContact caller;
        makeCaller(caller, jid);
        // Set in each row, so the last one has a person with a phone number and nothing else. A
        // number is not used as a presence address.
        caller.setProperty(Properties::WorkPhone, QStringLiteral("5550142"));
        // Identifiers the row does not give stay unset.
        if (!guid.isEmpty())
            caller.setProperty(Properties::PluvoGuid, guid);
        if (!sip.isEmpty())
            caller.setProperty(Properties::SipAddress, sip);

        auto card = f.makeCard(&caller);
        IContact* made = card->getContact().Ptr();
        QVERIFY(made && made != &caller);
        QCOMPARE(made->presence()->getAddress(), expected);
    }

    // A person whose profile the service hides is shown as the source itself: no contact of
    // the card's own is made from it.
    void sourceWithAHiddenProfileIsShownAsItIs()
    {
        ContactCardFixture f(cardConfiguration(true, QString()));
        QVERIFY(f.session());
        IContact caller;
        makeCaller(caller, kNewJid);
        // Otherwise this caller is like those above that get a contact of the card's own, so the
        // flag alone makes the difference.
        caller.setProfileHidden(true);

        auto card = f.makeCard(&caller);
        QCOMPARE(card->getContact().Ptr(), &caller);
    }

    // updateContact shows the contact in the mode, makes it the actions' source and asks the
    // directory about it.
    void updateContactTargetsTheActionsAndSyncs()
    {
        ContactCardFixture f(cardConfiguration(true, QString()));
        QVERIFY(f.session());
        TestSupport::SimContactGuard listed(kListed, kListedName);
        ContactPtr stored = f.contacts()->getContactByJid(kListed);
        QVERIFY(stored);
        auto card = f.makeCard(nullptr);
        QVERIFY(card->getActionsProvider());
        // Taken after the card was made, so a lookup caused by making it does not count.
        const int syncsBefore = requestCount("search.requestContactSync");

        card->updateContact(stored, 1);

        QCOMPARE(card->getContact(), stored);
        QCOMPARE(card->getMode(), 1);
        QCOMPARE(card->getActionsProvider()->getActionSource(), stored.Ptr());
        const auto syncs = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync"));
        QCOMPARE(syncs.size(), syncsBefore + 1);
        // The last request is the one updateContact caused, and it must ask about the new contact.
        QCOMPARE(syncs.last().value(QStringLiteral("jid")).toString(), kListed);

        // No contact: nothing to look up.
        card->updateContact(ContactPtr(), 0);
        QVERIFY(!card->getContact());
        QCOMPARE(card->getMode(), 0);
        // Still the one request from the first call; the empty contact added none.
        QCOMPARE(requestCount("search.requestContactSync"), syncsBefore + 1);
    }

    // A second contact with an IM address already in the list is refused: the user is told,
    // the card stays in add mode and nothing is added.
    void addingAListedImAddressIsRefused()
    {
        ContactCardFixture f(cardConfiguration(true, QString()));
        QVERIFY(f.session());
        // Puts the address in the list under the name that the message below quotes.
        TestSupport::SimContactGuard listed(kListed, kListedName);
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        // A card made without a source has a contact of its own for the user's input.
        card->getContact()->setProperty(Properties::Jid, kListed);
        QSignalSpy closed(card.get(), &ContactCardData::close);
        const int addsBefore = requestCount("contacts.add");

        card->addContact();

        // Polls for the box, which need not be up when addContact returns.
        QTRY_VERIFY(shownBox(QStringLiteral("Error Adding Contact")));
        QCOMPARE(shownBox(QStringLiteral("Error Adding Contact"))->text(),
                 QStringLiteral("A contact in your contact list with the same IM Address has been found (Dora Quill). "
                                "Please enter a different IM Address to add a new contact."));
        QCOMPARE(card->getMode(), 2);
        QCOMPARE(requestCount("contacts.add"), addsBefore);
        QCOMPARE(closed.count(), 0);
    }

    // An add asks the directory first; its answer decides what the card does.
    void addAsksTheDirectory_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("closes");
        // In automatic mode the match is taken over without a question and the contact is added at
        // once. The card goes to view mode and stays open.
        QTest::newRow("automatic, match")
            << true << int(OneMatch) << QString() << QString() << true << "Vera" << 1 << false;
        // With no single match to take over, the contact is added as typed, and the card closes.
        QTest::newRow("automatic, several matches")
            << true << int(SeveralMatches) << QString() << QString() << true << "" << 1 << true;
        QTest::newRow("automatic, lookup fails")
            << true << int(LookupFails) << QString() << QString() << true << "" << 1 << true;
        // Accepting only fills in the contact. It is not added yet and the card stays in add mode,
        // so the user can look it over and save again.
        QTest::newRow("match accepted")
            << false << int(OneMatch) << "Match Found" << "Overwrite" << false << "Vera" << 2 << false;
        // Refusing the data does not refuse the add: the contact goes into the list as typed and
        // the card closes.
        QTest::newRow("match refused") << false << int(OneMatch) << "Match Found" << "No" << true << "" << 2 << true;
        QTest::newRow("several matches")
            << false << int(SeveralMatches) << QString() << QString() << true << "" << 2 << true;
        QTest::newRow("lookup fails") << false << int(LookupFails) << QString() << QString() << true << "" << 2 << true;
        // An address the directory does not know is no obstacle in manual mode.
        QTest::newRow("no entry") << false << int(NoEntry) << QString() << QString() << true << "" << 2 << true;
    }
    void addAsksTheDirectory()
    {
        QFETCH(bool, automatic);
        QFETCH(int, answer);
        QFETCH(QString, boxTitle);
        QFETCH(QString, click);
        QFETCH(bool, added);
        QFETCH(QString, firstName);
        QFETCH(int, mode);
        QFETCH(bool, closes);
        ContactCardFixture f(cardConfiguration(true, automatic ? QStringLiteral("automatic") : QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        QVERIFY(card->isSyncingPossible());
        // The contact is followed on its own, since the checks below need it after the card has
        // finished with the add.
        QPointer<IContact> contact = card->getContact().Ptr();
        contact->setProperty(Properties::Jid, kNewJid);
        prepareAnswer(Answer(answer), kNewJid);
        // Both spies are in place before the add, as the signals may come while the answer is
        // delivered.
        QSignalSpy closed(card.get(), &ContactCardData::close);
        QSignalSpy contactAdded(card.get(), &ContactCardData::contactAdded);
        const int lookupsBefore = requestCount("search.requestContactSync");

        card->addContact();

        // Nothing is added before the directory answered.
        QCOMPARE(requestCount("search.requestContactSync"), lookupsBefore + 1);
        // Compares with zero, so requests recorded for an earlier row must not be counted here.
        QCOMPARE(requestCount("contacts.add"), 0);
        // While a lookup is under way the card does not offer another.
        QVERIFY(!card->isSyncingPossible());
        f.answer();
        if (!boxTitle.isEmpty()) {
            QTRY_VERIFY(shownBox(boxTitle));
            // The name in the question is put together from the directory's answer; the test
            // itself typed only the address.
            QCOMPARE(shownBox(boxTitle)->text(),
                     QStringLiteral("A matching contact with the same IM Address was found in the directory. Do you "
                                    "want to overwrite this contact's information with the information of Vera Lind "
                                    "from the directory?"));
            QVERIFY(TestSupport::clickButton(shownBox(boxTitle), click));
        }

        // Adding or closing must not have destroyed the contact before its properties are read.
        QVERIFY(contact);
        QCOMPARE(contact->getProperty(Properties::FirstName).toString(), firstName);
        QCOMPARE(requestCount("contacts.add"), added ? 1 : 0);
        // The signal goes with the request: an accepted match sends neither until the next save.
        QCOMPARE(contactAdded.count(), added ? 1 : 0);
        QCOMPARE(bool(f.contacts()->getContactByJid(kNewJid)), added);
        QCOMPARE(card->getMode(), mode);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        // Only one question went to the directory.
        QCOMPARE(requestCount("search.requestContactSync"), lookupsBefore + 1);
    }

    // After an accepted match the next Save completes the add without asking again.
    void saveAfterAnAcceptedMatchAdds()
    {
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        card->getContact()->setProperty(Properties::Jid, kNewJid);
        prepareAnswer(OneMatch, kNewJid);
        card->addContact();
        f.answer();
        QTRY_VERIFY(shownBox(QStringLiteral("Match Found")));
        QVERIFY(TestSupport::clickButton(shownBox(QStringLiteral("Match Found")), QStringLiteral("Overwrite")));
        // Taken after the match was accepted, so the comparison below covers the second save
        // alone.
        const int lookups = requestCount("search.requestContactSync");
        QSignalSpy closed(card.get(), &ContactCardData::close);

        // No answer is delivered after this call, so an add that waited for another lookup would
        // not complete.
        card->addContact();

        QCOMPARE(requestCount("search.requestContactSync"), lookups);
        QCOMPARE(requestCount("contacts.add"), 1);
        QCOMPARE(closed.count(), 1);
        ContactPtr added = f.contacts()->getContactByJid(kNewJid);
        QVERIFY(added);
        // The test never typed a phone number; 5550188 can only come from the accepted match.
        QCOMPARE(added->getProperty(Properties::WorkPhone).toString(), QStringLiteral("5550188"));
    }

    // Once an add completed, a later add on the same card asks the directory again.
    void laterAddLooksTheDirectoryUpAgain()
    {
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        card->getContact()->setProperty(Properties::Jid, kNewJid);
        // A failed lookup completes the first add without a question, which leaves the card ready
        // for the second.
        prepareAnswer(LookupFails, kNewJid);
        card->addContact();
        f.answer();
        QCOMPARE(requestCount("contacts.add"), 1);

        const QString second = QStringLiteral("nils.berg@kestrov.invalid");
        // The same card is reused on purpose, so anything it remembered from the first add would
        // show in the second.
        card->updateContact(f.contacts()->createContact(-1), Modes::AddMode);
        QVERIFY(card->isSyncingPossible());
        card->getContact()->setProperty(Properties::Jid, second);
        prepareAnswer(SeveralMatches, second);
        // Counted after updateContact, so a lookup made by that call is not mistaken for the one
        // the add makes.
        const int lookups = requestCount("search.requestContactSync");

        card->addContact();

        const auto asked = TestSupport::requestsNamed(QStringLiteral("search.requestContactSync"));
        QCOMPARE(asked.size(), lookups + 1);
        QCOMPARE(asked.last().value(QStringLiteral("jid")).toString(), second);
        // The second add also waits for its answer: the count goes from 1 to 2 only after
        // f.answer().
        QCOMPARE(requestCount("contacts.add"), 1);
        f.answer();
        QCOMPARE(requestCount("contacts.add"), 2);
    }

    // An add given up by leaving add mode is not completed by a late answer.
    void leavingAddModeDropsTheWaitingAdd()
    {
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        card->getContact()->setProperty(Properties::Jid, kNewJid);
        // In add mode this answer would complete the add, as the "lookup fails" rows show. Leaving
        // the mode is what has to stop it.
        prepareAnswer(LookupFails, kNewJid);
        card->addContact();

        // Comes between the request and its answer; after the answer the contact would already be
        // added.
        card->setMode(Modes::ViewMode);
        f.answer();

        QCOMPARE(requestCount("contacts.add"), 0);
    }

    // A stored contact in view mode: a match makes import possible; importing asks without
    // names and fills the contact when accepted.
    void importFromTheDirectory_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("title");
        QTest::newRow("overwrite") << "Overwrite" << "Director";
        QTest::newRow("no") << "No" << "";
    }
    void importFromTheDirectory()
    {
        QFETCH(QString, click);
        QFETCH(QString, title);
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::SimContactGuard listed(kListed, kListedName);
        TestSupport::MessageBoxCleaner boxes;
        ContactPtr stored = f.contacts()->getContactByJid(kListed);
        QVERIFY(stored);
        // Prepared before the card exists, because the test makes no lookup call of its own: the
        // card starts the lookup by itself, and f.answer() below only delivers the result.
        TestSupport::simSearch().setSyncResult(kListed, {{"5", "Dora"}, {"15", "Director"}}, false);
        auto card = f.makeCard(stored.Ptr());
        card->setMode(Modes::ViewMode);
        QSignalSpy importChanged(card.get(), &ContactCardData::importFromDirectoryPossibleChanged);
        // The lookup is still unanswered, so there is nothing to import yet.
        QVERIFY(!card->isImportFromDirectoryPossible());

        f.answer();

        QVERIFY(card->isImportFromDirectoryPossible());
        QCOMPARE(importChanged.count(), 1);
        QVERIFY(!card->isSyncingPossible());
        // Nothing changed without asking.
        QCOMPARE(stored->getProperty(Properties::Key(15)).toString(), QString());
        card->importFromDirectory();
        QTRY_VERIFY(shownBox(QStringLiteral("Import Information")));
        Dialogs::MessageWindow* box = shownBox(QStringLiteral("Import Information"));
        QCOMPARE(box->text(),
                 QStringLiteral("Do you want to overwrite this contact's information with the information from the "
                                "directory?"));
        // Sorted, so the comparison does not depend on the order of the buttons in the box.
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), QStringList({"No", "Overwrite"}));
        QVERIFY(TestSupport::clickButton(box, click));
        // Accepted, the title becomes "Director"; refused, it stays empty.
        QCOMPARE(stored->getProperty(Properties::Key(15)).toString(), title);
        // The stored contact is changed in place and not added a second time.
        QCOMPARE(requestCount("contacts.add"), 0);
    }

    // Names from the directory are shown as they are, never read as markup.
    void directoryNamesAreShownAsPlainText()
    {
        // Without XMPP the question speaks of the same contact information instead of the same IM
        // Address.
        ContactCardFixture f(cardConfiguration(false, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        card->getContact()->setProperty(Properties::Jid, kNewJid);
        // One closed and one unclosed tag, so both forms have to come through unchanged.
        TestSupport::simSearch().setSyncResult(kNewJid, {{"5", "<b>Vera</b>"}, {"7", "<i>Lind"}}, false);
        card->addContact();
        f.answer();
        QTRY_VERIFY(shownBox(QStringLiteral("Match Found")));
        Dialogs::MessageWindow* box = shownBox(QStringLiteral("Match Found"));
        QCOMPARE(box->text(),
                 QStringLiteral("A matching contact with the same contact information was found in the directory. "
                                "Do you want to overwrite this contact's information with the information of "
                                "<b>Vera</b> <i>Lind from the directory?"));
        // The text alone does not settle it: a label that detects the format by itself could still
        // render the tags. The plain format makes them appear as typed.
        QCOMPARE(box->getMessageLabel()->textFormat(), Qt::PlainText);
    }

    // In add mode a field that loses the focus asks the directory by its value: only the IM
    // address with XMPP, the searchable fields without.
    void trySyncingSearchesByTheFieldsProperty_data()
    {
        QTest::addColumn<bool>("xmpp");
        // Field types and property keys are separate numberings. The IM address, for example, is
        // field type 12 and property 34.
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<int>("key"); // 0: no search
        QTest::addColumn<QString>("value");
        QTest::newRow("xmpp, IM address") << true << 12 << 34 << kNewJid;
        QTest::newRow("xmpp, email") << true << 11 << 0 << QString();
        QTest::newRow("xmpp, work phone") << true << 3 << 0 << QString();
        QTest::newRow("work phone") << false << 3 << 20 << "5550101";
        QTest::newRow("work extension") << false << 4 << 23 << "4101";
        QTest::newRow("mobile phone") << false << 5 << 21 << "5550102";
        QTest::newRow("personal phone") << false << 6 << 22 << "5550103";
        QTest::newRow("email") << false << 11 << 9 << "vera@mail.invalid";
        QTest::newRow("IM address") << false << 12 << 34 << kNewJid;
        QTest::newRow("city") << false << 8 << 0 << QString();
        QTest::newRow("first name") << false << 1 << 0 << QString();
    }
    void trySyncingSearchesByTheFieldsProperty()
    {
        QFETCH(bool, xmpp);
        QFETCH(int, fieldType);
        QFETCH(int, key);
        QFETCH(QString, value);
        ContactCardFixture f(cardConfiguration(xmpp, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        IContact* contact = card->getContact().Ptr();
        // Each field used in the rows has a value, so a row without a search shows that the field
        // is not searched, not that it was empty.
        contact->setProperty(Properties::Jid, kNewJid);
        contact->setProperty(Properties::WorkPhone, QStringLiteral("5550101"));
        contact->setProperty(Properties::Extension, QStringLiteral("4101"));
        contact->setProperty(Properties::MobilePhone, QStringLiteral("5550102"));
        contact->setProperty(Properties::HomePhone, QStringLiteral("5550103"));
        contact->setProperty(Properties::Email, QStringLiteral("vera@mail.invalid"));
        contact->setProperty(Properties::City, QStringLiteral("Lund"));
        contact->setProperty(Properties::FirstName, QStringLiteral("Vera"));
        if (!value.isEmpty())
            TestSupport::simSearch().setSyncResult(value, {{"5", "Vera"}, {"7", "Lind"}}, false);

        // Called by name, as a signature that does not exist makes invokeMethod return false. The
        // check keeps such a call from passing as "no search".
        QVERIFY(QMetaObject::invokeMethod(card.get(), "trySyncing", Q_ARG(int, fieldType)));

        // A field lookup is a different request from the one an add makes, which is
        // search.requestContactSync.
        const auto searches = TestSupport::requestsNamed(QStringLiteral("directory.searchByProperty"));
        QCOMPARE(searches.size(), key ? 1 : 0);
        if (!key)
            return;
        QCOMPARE(searches.first().value(QStringLiteral("key")).toInt(), key);
        QCOMPARE(searches.first().value(QStringLiteral("value")).toString(), value);
        // The answer is a match for the contact being added.
        f.answer();
        QTRY_VERIFY(shownBox(QStringLiteral("Match Found")));
    }

    // Several matches outside an add tell the user to search by name.
    void severalMatchesWhileEditingTheNewContact()
    {
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::MessageBoxCleaner boxes;
        auto card = f.makeCard(nullptr);
        card->setMode(Modes::AddMode);
        card->getContact()->setProperty(Properties::Jid, kNewJid);
        prepareAnswer(SeveralMatches, kNewJid);
        // Leaving the field starts the lookup, not addContact. The same answer during an add gives
        // no box and adds the contact as typed.
        QVERIFY(QMetaObject::invokeMethod(card.get(), "trySyncing", Q_ARG(int, 12)));
        f.answer();
        QTRY_VERIFY(shownBox(QStringLiteral("Multiple Matches Found")));
        QCOMPARE(shownBox(QStringLiteral("Multiple Matches Found"))->text(),
                 QStringLiteral("Multiple matching contacts were found in the directory. To make sure you import the "
                                "correct information, please search the directory by name and add a contact from the "
                                "search results."));
        // The answer carried the name "Vera", which must not be taken while it is unclear who is
        // meant.
        QCOMPARE(card->getContact()->getProperty(Properties::FirstName).toString(), QString());
        QCOMPARE(requestCount("contacts.add"), 0);
    }

    // A later contact is not filled with the answer about an earlier one.
    void anOldAnswerDoesNotFillTheNextContact()
    {
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("automatic")));
        QVERIFY(f.session());
        TestSupport::SimContactGuard listed(kListed, kListedName);
        TestSupport::SimContactGuard other(QStringLiteral("nils.berg@kestrov.invalid"), QStringLiteral("Nils Berg"));
        ContactPtr first = f.contacts()->getContactByJid(kListed);
        ContactPtr second = f.contacts()->getContactByJid(QStringLiteral("nils.berg@kestrov.invalid"));
        QVERIFY(first && second);
        // Only the first contact gets a result, so a title on the second could have come from
        // nowhere else.
        TestSupport::simSearch().setSyncResult(kListed, {{"15", "Director"}}, false);
        auto card = f.makeCard(first.Ptr());

        // The card moves on before the answer about the first contact is delivered.
        card->updateContact(second, Modes::ViewMode);
        f.answer();

        QCOMPARE(second->getProperty(Properties::Key(15)).toString(), QString());
    }

    // The card's fields follow its contact: a contact known only by its address loses the
    // Display Name field while the display-name rule is on.
    void fieldsFollowTheContact()
    {
        using namespace Zelq::Configuration;
        ContactCardFixture f({{KCardDisplayNameRule, true},
                              {KCardShowDisplayName, true},
                              {KCardShowFirstName, true},
                              {KCardShowJid, true}});
        QVERIFY(f.session());
        TestSupport::SimContactGuard listed(kListed, kListedName);
        ContactPtr stored = f.contacts()->getContactByJid(kListed);
        QVERIFY(stored);
        auto card = f.makeCard(stored.Ptr());
        QAbstractItemModel* fields = card->getFieldsModel();
        QVERIFY(fields);
        QCOMPARE(card->property("fieldsModel").value<QAbstractItemModel*>(), fields);
        QAbstractItemModelTester tester(fields, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Reads the rows afresh on each call, since the model changes while the test runs. The
        // value at role 360 is the field type that trySyncing also takes.
        const auto types = [fields] {
            QList<int> list;
            for (int row = 0; row < fields->rowCount(); ++row)
                list << fields->index(row, 0).data(360).toInt();
            return list;
        };
        // The stored contact has a name, so field 0, the display name, is shown next to first name
        // (1) and IM address (12).
        QCOMPARE(types(), QList<int>({0, 1, 12}));

        ContactPtr nameless = f.contacts()->createContact(-1);
        nameless->setProperty(Properties::Jid, kNewJid);
        card->updateContact(nameless, Modes::AddMode);
        QCOMPARE(types(), QList<int>({1, 12}));

        // The card is not told about this change: it has to notice it on the contact it shows and
        // bring field 0 back.
        nameless->merge({{Properties::DisplayName, QStringLiteral("Vera Lind")}}, {}, nullptr);
        QCOMPARE(types(), QList<int>({0, 1, 12}));

        // A contact known to the cloud service alone shows its cloud e-mail, and a display name
        // field while the chat service has no name for it; both follow an edit of the details.
        ContactPtr cloudOnly = f.contacts()->createContact(-1);
        cloudOnly->setProperty(Properties::PluvoGuid, QStringLiteral("c0ffee-17"));
        card->updateContact(cloudOnly, Modes::AddMode);
        // Field 27 is the cloud e-mail. It appears though none of the settings above mentions it.
        QCOMPARE(types(), QList<int>({0, 1, 12, 27}));
        cloudOnly->setProperty(Properties::Jid, kNewJid);
        // Gaining a chat address takes away both extra fields: 0, because there is still no name,
        // and 27, because the person is no longer known to the cloud alone.
        QCOMPARE(types(), QList<int>({1, 12}));
    }

    // Delete asks first while user setting 35 is on (the name cut to 30 characters), else
    // removes at once; either way the card closes once the contact is gone.
    void deleteContact_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("removed");
        const QString longName = QStringLiteral("Bartholomew Quillingsworth-Ame"); // 30 characters
        // The extra "s" makes 31 characters, so the name is cut to the first 30 and three dots are
        // added.
        QTest::newRow("asks, yes") << true << "Yes" << longName + "s"
                                   << "Are you sure you want to remove Bartholomew Quillingsworth-Ame... from your "
                                      "contact list?"
                                   << true;
        // Exactly 30 characters is the longest name shown whole, without dots.
        QTest::newRow("asks, no") << true << "No" << longName
                                  << "Are you sure you want to remove Bartholomew Quillingsworth-Ame from your contact "
                                     "list?"
                                  << false;
        QTest::newRow("removes at once") << false << QString() << longName << QString() << true;
    }
    void deleteContact()
    {
        QFETCH(bool, ask);
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QFETCH(QString, question);
        QFETCH(bool, removed);
        ContactCardFixture f(cardConfiguration(true, QStringLiteral("manual")));
        QVERIFY(f.session());
        TestSupport::UserSettingGuard askFirst(f.session(), 35);
        askFirst.set(ask);
        TestSupport::SimContactGuard listed(kListed, name);
        TestSupport::MessageBoxCleaner boxes;
        ContactPtr stored = f.contacts()->getContactByJid(kListed);
        QVERIFY(stored);
        auto card = f.makeCard(stored.Ptr());
        card->setMode(Modes::ViewMode);
        QSignalSpy closed(card.get(), &ContactCardData::close);
        // Set up before the delete call, because title, text and removal are checked straight
        // after it with no waiting. A failed check inside the lambda leaves only the lambda, not
        // the test function.
        TestSupport::BoxAnswerer answerer([answer](Dialogs::MessageWindow* box) {
            QVERIFY(TestSupport::clickButton(box, answer));
        });

        QVERIFY(QMetaObject::invokeMethod(card.get(), "deleteContact"));

        // An empty title means that no box was answered, as expected when the setting is off.
        QCOMPARE(answerer.title, ask ? QStringLiteral("Confirm Deletion") : QString());
        QCOMPARE(answerer.text, question);
        const auto removals = TestSupport::requestsNamed(QStringLiteral("contacts.remove"));
        QCOMPARE(removals.size(), removed ? 1 : 0);
        if (removed)
            QCOMPARE(removals.first().value(QStringLiteral("jid")).toString(), kListed);
        // Answering "No" leaves the card open on the contact.
        QCOMPARE(closed.isEmpty(), !removed);
    }
};

QTEST_MAIN(TestContactCardData)
#include "tst_contact_card_data.moc"
