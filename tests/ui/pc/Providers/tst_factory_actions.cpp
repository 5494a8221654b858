/*
 * Drives the factory's reactions to user actions: confirmation questions, contact changes,
 * first-run prompts and group editing. A test calls a factory slot or triggers a QAction, answers
 * the message box if one opens, and then compares the requests that the simulated service
 * recorded. A new sign-in and factory are made before a test row and dropped after it, and the
 * recorded requests are cleared in between, so counts start from zero. Tests that need another
 * variant, feature or configuration reset the factory, reopen the session and build the factory
 * again, in that order. Questions come in two kinds: most leave the slot at once with the box
 * open, while deleting a contact blocks until it is answered.
 */
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Widgets/group_name_input.h"

#include <application_setting_guard.h>
#include <message_boxes.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Zelq::Actions::Action;
using Zelq::Actions::ActionData;
using Zelq::Contacts::IContact;
using Zelq::Setting::SettingKey;
using Zelq::Setting::UserKey;

namespace {
// Both the caller in holdActiveCall() and a contact already stored in the list, so tests may look
// it up without adding it first.
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");

// Catches the browser opens of the program.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // QDesktopServices calls the handler by method name, so open() has to stay a slot. The "file"
    // scheme is caught as well, so that an address which should be refused would be recorded here
    // instead of reaching the desktop.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    }
    // The handlers are registered for the whole process, so they are taken out again as soon as
    // the test's scope ends.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Lists the ids of the actions that were really run since the requests were last cleared. An empty
// list means that nothing ran.
QList<int> actionTriggers()
{
    QList<int> ids;
    for (const QVariantMap& args : TestSupport::requestsNamed(QStringLiteral("action.trigger")))
        ids << args.value(QStringLiteral("id")).toInt();
    return ids;
}
} // namespace

class TestFactoryActions : public QObject
{
    Q_OBJECT

private:
    // Declared in the order of creation. Should the explicit resets be skipped, members are still
    // destroyed in reverse: factory, sign-in, client, sandbox.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<Providers::Factory> m_Factory;

    // Asks the sign-in afresh on each call instead of keeping a pointer, since tests reopen the
    // session halfway through. It may only be called between init() and cleanup().
    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }
    Zelq::Contacts::Contacts* contacts() const { return session()->contactsManager().Ptr(); }
    // Writes a setting of the signed-in user. Tests call it before the action under test, because
    // the setting decides whether a question is asked.
    void setUser(UserKey key, const QVariant& value)
    {
        Zelq::Setting::Settings(0, session()->userLocalData()).setValue(SettingKey(key), value);
    }
    // The new factory is built before the assignment drops an old one. Tests that reopen the
    // session therefore reset m_Factory themselves beforehand, so that no factory outlives the
    // session it was given.
    void openFactory() { m_Factory = std::make_unique<Providers::Factory>(session(), session()->contactsManager(), nullptr); }

    // A connected call from the peer; with meeting, its conversation is a meeting.
    bool holdActiveCall(bool meeting)
    {
        // Returns false when a step times out instead of using QVERIFY, which works only in
        // functions returning void. Callers have to wrap the call in QVERIFY, or a test would go
        // on without its active call.
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        TestSupport::simCalls().incomingCall(kPeer);
        if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
            return false;
        Zelq::MediaEngine::CallBasePtr* call = calls->getUnansweredIncomingCall();
        call->accept();
        // Accepting does not connect the call at once; state 3 is reached only while events are
        // processed. The conversation is looked up after that.
        if (!QTest::qWaitFor([call] { return call->getCallState() == 3; }))
            return false;
        Zelq::Controllers::CommunicationSession* conversation = session()->commsSessionController()->getSession(call);
        // The flag is written in both directions, so a call that should not be a meeting is marked
        // as such too.
        if (conversation)
            conversation->setOndrelSession(meeting);
        return conversation != nullptr;
    }

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    // Reverse order of initTestCase(): the client goes before the sandbox it was created in.
    void cleanupTestCase()
    {
        m_Client.reset();
        m_Sandbox.reset();
    }
    // Also runs before each row of a data-driven test. The requests are cleared last, so those
    // caused by signing in and by building the factory are not counted.
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        openFactory();
        simService()->clearRequests();
    }
    // Runs after a failed test as well, when boxes may still be open. They go first, then the
    // factory, and last the session that the factory points to.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        m_Factory.reset();
        m_SignedIn.reset();
    }

    // ---- confirmations ----
    void confirmation_data()
    {
        // The clicked source decides the title and the opening words, "Join Meeting" for a meeting
        // and "Confirm Call" otherwise; the conversation already active decides whether the text
        // speaks of an active call or an active meeting. The runAtOnce column lists what must run
        // before any answer is given.
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("ask");        // user setting 36
        QTest::addColumn<bool>("meetingSource");
        QTest::addColumn<bool>("activeMeeting");
        QTest::addColumn<QString>("title");   // empty: no question
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QList<int>>("runAtOnce");
        const QString callOverCall = "Starting a call will put the active call on hold. Do you want to continue?";
        const QString callOverMeeting = "Starting a call will put the active meeting on hold. Do you want to continue?";
        QTest::newRow("video call") << 5 << true << false << false << "Confirm Call" << callOverCall << true << QList<int>{};
        QTest::newRow("audio call over meeting") << 4 << true << false << true << "Confirm Call" << callOverMeeting
                                                 << true << QList<int>{};
        // Answering is asked about as well: id 1 gets the same question as starting a call.
        QTest::newRow("answer over meeting") << 1 << true << false << true << "Confirm Call" << callOverMeeting
                                             << true << QList<int>{};
        QTest::newRow("join meeting") << 4 << true << true << false << "Join Meeting"
                                      << "Joining a meeting will put the active call on hold. Do you want to continue?"
                                      << true << QList<int>{};
        QTest::newRow("meeting over meeting") << 5 << true << true << true << "Join Meeting"
                                              << "Joining a meeting will put the active meeting on hold. Do you want to continue?"
                                              << true << QList<int>{};
        // The share question ignores the user setting, which is off in this row, and it is the
        // only one here that is not modal.
        QTest::newRow("second share") << 7 << false << false << false << "Confirm Share"
                                      << "You have selected to start multiple shares. By selecting Yes you will stream "
                                         "your desktop in multiple communications. Note that ending one sharing session "
                                         "will not end all sharing session. Each session needs to be closed individually."
                                      << false << QList<int>{};
        // With the setting off, the action runs immediately and no box appears, even while a call
        // or meeting is active.
        QTest::newRow("no question for calls") << 5 << false << false << false << "" << "" << false << QList<int>{5};
        QTest::newRow("no question for answering") << 1 << false << false << true << "" << "" << false << QList<int>{1};
        // An id the slot does not handle neither asks nor runs, although the setting is on and a
        // call is active.
        QTest::newRow("other ids run nothing") << 16 << true << false << false << "" << "" << false << QList<int>{};
    }
    void confirmation()
    {
        QFETCH(int, id);
        QFETCH(bool, ask);
        QFETCH(bool, meetingSource);
        QFETCH(bool, activeMeeting);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, modal);
        QFETCH(QList<int>, runAtOnce);
        setUser(UserKey::AskBeforeHoldingCall, ask);
        QVERIFY(holdActiveCall(activeMeeting));
        // Serves only as the source of the action; the active conversation is the separate one
        // made by holdActiveCall().
        Zelq::Controllers::CommunicationSession meeting;
        meeting.setOndrelSession(true);
        IContact contact;
        // The two branches are unrelated types, so both are cast to their common base to give the
        // conditional one type. No copy is made, and both objects outlive the reference.
        Zelq::Actions::Source& source = meetingSource ? static_cast<Zelq::Actions::Source&>(meeting)
                                                      : static_cast<Zelq::Actions::Source&>(contact);
        Zelq::Actions::Provider provider;
        // The provider offers an action by id only after it has been told to accept it, so this
        // must come before getActionById().
        provider.setAcceptedActions({Action::Id(id)}, false);
        provider.setActionSource(&source);
        Action* action = provider.getActionById(Action::Id(id));
        // The 21 is checked at the end: the data must still be attached to the action when it runs
        // after the answer.
        ActionData data(id, 21);
        // Setting up the call has made requests of its own, so they are cleared again right before
        // the step under test.
        simService()->clearRequests();

        m_Factory->onActionConfirmationRequired(*action, data, source);
        // Compared before a button is clicked: where a question is expected, nothing may have run
        // yet.
        QCOMPARE(actionTriggers(), runAtOnce);
        if (title.isEmpty()) {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
            return;
        }
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        // A QPointer, since answering may delete the box.
        QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->isModal(), modal);
        QVERIFY(TestSupport::clickButton(box, QStringLiteral("Yes")));
        // Yes must run the action exactly once, with the id that was asked about.
        QCOMPARE(actionTriggers(), QList<int>{id});
        QCOMPARE(TestSupport::requestsNamed("action.trigger").first().value("propertyType").toInt(), 21);
    }

    // Covers two ways for a question to end without running anything: the user says No, or the
    // action no longer exists when the user says Yes.
    void noOrDeletedActionRunsNothing()
    {
        QVERIFY(holdActiveCall(false));
        IContact contact;
        // Created with new so that the test can delete it, and the action with it, while the box
        // is open.
        auto* provider = new Zelq::Actions::Provider();
        provider->setAcceptedActions({Action::VideoCall}, false);
        ActionData data(Action::VideoCall);
        m_Factory->onActionConfirmationRequired(*provider->getActionById(Action::VideoCall), data, contact);
        QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
        QVERIFY(TestSupport::clickButton(box, QStringLiteral("No")));
        QCOMPARE(actionTriggers(), QList<int>{});
        // Removes the first box, so that the count of 1 below can only mean the new question.
        TestSupport::deleteMessageBoxes();

        m_Factory->onActionConfirmationRequired(*provider->getActionById(Action::VideoCall), data, contact);
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        box = TestSupport::messageBoxes().first();
        delete provider; // the action goes while its question is open
        // The box outlives the action it asks about. Clicking Yes must neither run it nor touch
        // the deleted object.
        QVERIFY(TestSupport::clickButton(box, QStringLiteral("Yes")));
        QCOMPARE(actionTriggers(), QList<int>{});
    }

    // The limit has three wordings: a new group, an existing group with no places left, and an
    // existing group with some left. A limit of 0 says "any more contacts" instead of "more than
    // 0"; the text keeps the plural for 1.
    void groupLimit_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("text");
        QTest::newRow("new") << 5 << false
                             << "Initiating group communication failed. You cannot select more than 5 contacts to "
                                "start a group communication with. Check your selection and try again.";
        QTest::newRow("existing, none more") << 0 << true
                                             << "Failed to add contacts to the communication. You cannot add any "
                                                "more contacts to your group communication.";
        QTest::newRow("existing, one") << 1 << true
                                       << "Failed to add contacts to the communication. You cannot add more than 1 "
                                          "contacts to your group communication. Check your selection and try again.";
    }
    void groupLimit()
    {
        QFETCH(int, max);
        QFETCH(bool, existing);
        QFETCH(QString, text);
        // The slot takes the limit as an argument, so no group conversation has to be set up for
        // the message.
        m_Factory->cbGroupCommunicationError(max, existing);
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes().first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->text(), text);
        QCOMPARE(TestSupport::buttonTexts(box), QStringList{"OK"});
    }

    // ---- contact actions ----
    void favourites()
    {
        // Three contacts cover the cases: the first is already a favourite, the second is stored
        // but not one, and the third comes from outside and is added below.
        const QList<IContact*> stored{contacts()->getContactByJid(kPeer).Ptr(),
                                      contacts()->getContactByJid("hugo.harrowby@kestrov.invalid").Ptr()};
        QVERIFY(stored.at(0) && stored.at(1));
        QVERIFY(stored.at(0)->isFavorite());
        auto* outside = new IContact();
        outside->setProperty(Zelq::Contacts::Properties::Jid, QStringLiteral("zed@kestrov.invalid"));
        contacts()->add(outside); // the list owns it now
        // Makes the second contact one that still has to be subscribed to, so that the subscribe
        // request can be observed.
        stored.at(1)->setSubscribed(false);
        Zelq::Actions::ContactSourceComposite selection(nullptr);
        selection.addSources({stored.at(0), stored.at(1), outside});
        ActionData data(Action::SetFavorite);
        m_Factory->onActionTriggered(data, selection);
        // Two requests for three contacts: the one that was a favourite from the start is skipped.
        QCOMPARE(TestSupport::requestsNamed("contacts.addFavorite").size(), 2);
        QVERIFY(stored.at(1)->isFavorite() && outside->isFavorite());
        QList<QString> subscribed;
        for (const QVariantMap& args : TestSupport::requestsNamed("contact.subscribe"))
            subscribed << args.value("jid").toString();
        // Setting a favourite also subscribes to the contacts it changes, in the order of the
        // selection.
        QCOMPARE(subscribed, (QList<QString>{"hugo.harrowby@kestrov.invalid", "zed@kestrov.invalid"}));

        ActionData remove(Action::RemoveFavorite);
        m_Factory->onActionTriggered(remove, selection);
        // All three are favourites by now, so removing sends three requests where setting sent
        // two.
        QCOMPARE(TestSupport::requestsNamed("contacts.removeFavorite").size(), 3);
    }

    // These ids reach onActionTriggered() too but are not its business. The whole list of requests
    // is checked, not a single name, so a side effect of another kind would show as well.
    void communicationActionsAreLeftAlone()
    {
        IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        for (int id : {3, 4, 18, 23}) {
            ActionData data(id);
            m_Factory->onActionTriggered(data, *peer);
        }
        QCOMPARE(simService()->requests().size(), 0);
    }

    // The question shortens a name to 30 characters plus dots. The 31-character name is the
    // shortest that is cut: it loses its final "c" and ends in "Uvwxyzab...".
    void deleteContact_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown"); // empty: no question
        QTest::addColumn<bool>("removed");
        const QString name31 = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabc");
        QTest::newRow("31 characters, yes") << true << name31 << "Yes" << name31.left(30) + "..." << true;
        QTest::newRow("no") << true << "Hugo" << "No" << "Hugo" << false;
        QTest::newRow("not asked") << false << "Hugo" << "" << "" << true;
    }
    void deleteContact()
    {
        QFETCH(bool, ask);
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(bool, removed);
        // With the setting off, the contact is removed without a question, which is why that row
        // has no answer and no text.
        setUser(UserKey::AskBeforeDeletingContact, ask);
        // A QPointer turns null when the contact is deleted, which is how the last check notices
        // the removal.
        QPointer<IContact> hugo = contacts()->getContactByJid("hugo.harrowby@kestrov.invalid").Ptr();
        hugo->setProperty(Zelq::Contacts::Properties::DisplayName, name);
        QString seenText;
        bool focusOnNo = false;
        // The slot does not return until the question is answered, so the answer must be queued
        // before the action is triggered. The timer then fires inside the box's own event loop.
        // Capturing locals by reference works because the lambda runs before this function ends.
        if (ask)
            QTimer::singleShot(0, this, [&] {
            Dialogs::MessageWindow* box =
                TestSupport::messageBoxes().isEmpty() ? nullptr : TestSupport::messageBoxes().first();
            // Without a box the timer does nothing. The text then stays empty and the comparison
            // below fails, instead of the test crashing here.
            if (!box)
                return;
            // Title and text are copied now, since the box may be gone when the slot returns.
            seenText = box->windowTitle() + "|" + box->text();
            QAbstractButton* no = box->buttonBox()->button(QDialogButtonBox::No);
            // Without a window manager the box is never active: ask where its focus sits.
            focusOnNo = no && no->window()->focusWidget() == no;
            TestSupport::clickButton(box, answer);
        });
        ActionData data(Action::DeleteContact);
        m_Factory->onActionTriggered(data, *hugo);
        if (!shown.isEmpty()) {
            // No is expected to hold the focus, so that pressing a key by accident does not delete
            // the contact.
            QCOMPARE(seenText, "Confirm Deletion|Are you sure you want to remove " + shown + " from your contact list?");
            QVERIFY(focusOnNo);
        }
        // The request is there as soon as the slot returns, while the contact object may be
        // deleted only later, so the next line polls for it.
        QCOMPARE(TestSupport::requestsNamed("contacts.remove").size(), removed ? 1 : 0);
        QTRY_COMPARE(hugo.isNull(), removed);
    }

    void copyPhoneNumber()
    {
        QClipboard* clipboard = QApplication::clipboard();
        // Emptied first, so that text left by something else cannot make the comparison pass.
        clipboard->clear(QClipboard::Clipboard);
        IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        const QString number = QStringLiteral("+1 555 0177");
        peer->setProperty(Zelq::Contacts::Properties::MobilePhone, number);
        // The second argument names the property to copy, so the number is taken from that field
        // of the contact.
        ActionData data(Action::CopyPhoneNumber, Zelq::Contacts::Properties::MobilePhone);
        m_Factory->onActionTriggered(data, *peer);
        QCOMPARE(clipboard->text(QClipboard::Clipboard), number);
        // The separate selection clipboard exists only on some platforms, such as X11. Where it
        // does, the number must be in both.
        if (clipboard->supportsSelection())
            QCOMPARE(clipboard->text(QClipboard::Selection), number);
        // A type the contact has no value for copies nothing.
        ActionData pager(Action::CopyPhoneNumber, Zelq::Contacts::Properties::Pager);
        // The clipboard must still hold the earlier number: a missing value does not empty it.
        m_Factory->onActionTriggered(pager, *peer);
        QCOMPARE(clipboard->text(QClipboard::Clipboard), number);
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://portal.kestrov.invalid/x" << "https://portal.kestrov.invalid/x";
        QTest::newRow("bare host") << "portal.kestrov.invalid" << "http://portal.kestrov.invalid";
        QTest::newRow("file is refused") << "file:///etc/passwd" << "";
        QTest::newRow("empty") << "" << "";
    }
    void webAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        // Must exist before the action is triggered and stay until the queued opening has run; it
        // is still alive at the last check.
        UrlCatcher catcher;
        IContact* peer = contacts()->getContactByJid(kPeer).Ptr();
        ActionData data(Action::WebPopup, 0, text);
        m_Factory->onActionTriggered(data, *peer);
        QVERIFY(catcher.opened.isEmpty()); // from the event loop, not at once
        // A zero-delay marker queued after the factory's own runs after it.
        bool passed = false;
        QTimer::singleShot(0, this, [&passed] { passed = true; });
        QTRY_VERIFY(passed);
        // By now the factory's turn in the event loop is over, so a count of 0 means refused and
        // not merely late.
        QCOMPARE(catcher.opened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(catcher.opened.first().toString(), opened);
    }

    // A contact from outside the list is synchronised unless the action's data says no; a
    // contact that is not stored is synchronised in the UCaaS variant, whatever the data.
    void addContactAndSync_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("outside"); // else not stored
        QTest::addColumn<QVariant>("wanted");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<QString>("title");
        const QString desktop = QStringLiteral("desktop");
        const QString ucaas = QStringLiteral("ucaas");
        // The title column is what the contact shows after the directory has answered. With
        // several matches the request is still sent, but no match is taken over, so the title
        // stays empty.
        QTest::newRow("one match") << desktop << true << QVariant() << false << true << "Director";
        QTest::newRow("several matches") << desktop << true << QVariant(true) << true << true << "";
        QTest::newRow("data says no") << desktop << true << QVariant(false) << false << false << "";
        QTest::newRow("not stored") << desktop << false << QVariant() << false << false << "";
        QTest::newRow("not stored, UCaaS") << ucaas << false << QVariant() << false << true << "Director";
        QTest::newRow("not stored, UCaaS, data says no") << ucaas << false << QVariant(false) << false << true
                                                         << "Director";
    }
    void addContactAndSync()
    {
        QFETCH(QString, variant);
        QFETCH(bool, outside);
        QFETCH(QVariant, wanted);
        QFETCH(bool, multiple);
        QFETCH(bool, synced);
        QFETCH(QString, title);
        // Signed in again under the row's variant; the reset at cleanup puts the seed's back.
        simService()->setVariant(variant);
        // The variant applies to the next sign-in only, hence the full round: factory dropped,
        // session reopened, factory built on it, requests cleared.
        m_Factory.reset();
        m_SignedIn->reopen();
        openFactory();
        simService()->clearRequests();
        // Not deleted by the test: adding it hands it to the contact list, which the pointer
        // comparison further down confirms.
        auto* found = new IContact();
        const QString jid = QStringLiteral("nova@kestrov.invalid");
        found->setProperty(Zelq::Contacts::Properties::Jid, jid);
        found->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("nova"));
        // The two flags are opposites here, so a row tests either a contact from outside the list
        // or one that is not stored, never both.
        found->setOutsideList(outside);
        found->setNotStored(!outside);
        // Prepares the directory's answer for this address. The "15" is a property key, the same
        // one that is read back at the end.
        TestSupport::simSearch().setSyncResult(jid, {{"15", "Director"}}, multiple);
        ActionData data(Action::AddContact, 0, wanted);
        m_Factory->onActionTriggered(data, *found);
        QCOMPARE(TestSupport::requestsNamed("contacts.add").size(), 1);
        QCOMPARE(contacts()->getContactByJid(jid).Ptr(), found);
        const QList<QVariantMap> syncs = TestSupport::requestsNamed("search.requestContactSync");
        // A contact is added in every row; only the synchronisation depends on the variant, the
        // flags and the data.
        QCOMPARE(syncs.size(), synced ? 1 : 0);
        if (!synced)
            return;
        // The address starts with the display name: matched by address only.
        QCOMPARE(syncs.first().value("keys").toList(), QVariantList{34});
        // The directory answers later: the contact is read once the answer is in.
        using SyncResult = Zelq::Controllers::Search::ContactSyncResult;
        // The pending result is not handed out by the slot, so it is searched for among the
        // children of the search controller and matched by its contact.
        SyncResult* result = nullptr;
        for (SyncResult* each : session()->searchController()->findChildren<SyncResult*>())
            if (each->getContact() == found)
                result = each;
        QVERIFY(result);
        // Nothing has processed events since the request was made, so the spy is attached before
        // the answer can arrive.
        QSignalSpy done(result, &SyncResult::syncDone);
        QVERIFY(done.wait());
        QCOMPARE(found->getProperty(Zelq::Contacts::Properties::Key(15)).toString(), title);
    }

    // ---- first-run prompts ----
    void callingApplication_data()
    {
        // An earlier answer suppresses the question. Otherwise exactly one response is expected,
        // whichever way the box closes.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariantList>("responses");
        QTest::newRow("already answered") << true << "" << QVariantList{};
        QTest::newRow("yes") << false << "Yes" << QVariantList{true};
        QTest::newRow("no") << false << "No" << QVariantList{false};
        // Left unanswered, the question closes when setting 83 changes elsewhere: a No.
        QTest::newRow("setting changed while open") << false << "change" << QVariantList{false};
    }
    void callingApplication()
    {
        QFETCH(bool, stored);
        QFETCH(QString, answer);
        QFETCH(QVariantList, responses);
        const SettingKey key(Zelq::Setting::ApplicationKey::RegisterToCall);
        // Created before the first write to the setting, so that it meets the value the test
        // found.
        TestSupport::ApplicationSettingGuard restore({key.getKey()});
        Zelq::Setting::Settings application(1);
        // What counts is that the setting exists, not its value: the stored value is false, and
        // the question must still be left out.
        if (stored)
            application.setValue(key, false);
        else
            application.remove(key);
        // Enabled before the session is reopened, because the helper checked below has to be there
        // on the new session.
        TestSupport::simSession().enableFeature(QStringLiteral("callProtocol"), true);
        m_Factory.reset();
        m_SignedIn->reopen();
        openFactory();
        simService()->clearRequests();
        QVERIFY(session()->callProtocolHelper());
        // The check is static and needs no factory; it is true only as long as the setting has
        // never been stored.
        QCOMPARE(Providers::Factory::checkCallProtocolFirstRun(), !stored);
        m_Factory->showCallProtocolFirstRunDialog();
        if (stored) {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
            return;
        }
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Default Calling Application"));
        QCOMPARE(box->text(), QStringLiteral("Do you want %1 to be the default calling application? You can change "
                                             "these settings later through the Outgoing Calls section in Options.\nAllow? ")
                                  .arg(QCoreApplication::applicationName()));
        QVERIFY(!box->isModal());
        // The setting is changed to true, and still the response must be false, since nobody
        // pressed Yes.
        if (answer == QLatin1String("change"))
            application.setValue(key, true);
        else
            QVERIFY(TestSupport::clickButton(box, answer));
        // The box deletes itself once it is closed, but not necessarily at once, so this polls.
        QTRY_VERIFY(box.isNull());
        QVariantList seen;
        for (const QVariantMap& args : TestSupport::requestsNamed("callProtocol.queryResponse"))
            seen << args.value("accepted");
        QCOMPARE(seen, responses);
    }

    // There are two reasons to ask: contact search through key 229, and the calendar, which needs
    // 422 together with 12. A stored user setting 67 means the calendar question has been
    // answered.
    void outlookQuestion_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QList<int>>("storedUser"); // user settings stored before
        QTest::addColumn<QString>("answer");        // "", "Yes", "No" or "change"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("acceptedSignals");
        QTest::addColumn<QVariantList>("responses");
        const QVariantMap search{{"229", true}};
        const QVariantMap calendar{{"422", true}, {"12", true}};
        // With nothing to ask, the accepted signal still comes once but no response is sent.
        // Whoever waits for the signal is not left hanging by a question that never appears.
        QTest::newRow("nothing enabled") << QVariantMap{} << QList<int>{} << "" << false << 1 << QVariantList{};
        QTest::newRow("calendar answered") << calendar << QList<int>{67} << "" << false << 1 << QVariantList{};
        QTest::newRow("calendar without presence") << QVariantMap{{"422", true}, {"12", false}} << QList<int>{} << "" << false << 1
                                                   << QVariantList{};
        QTest::newRow("search, yes") << search << QList<int>{} << "Yes" << true << 1 << QVariantList{true};
        // No sends a response but no signal, so the signal count of 0 is what sets it apart from
        // the rows without a question.
        QTest::newRow("calendar, no") << calendar << QList<int>{} << "No" << true << 0 << QVariantList{false};
        QTest::newRow("setting changed while open") << search << QList<int>{} << "change" << true << 0
                                                    << QVariantList{false};
    }
    void outlookQuestion()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QList<int>, storedUser);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(int, acceptedSignals);
        QFETCH(QVariantList, responses);
        // The feature and the keys are set before the session is reopened, so that the new session
        // starts with them.
        TestSupport::simSession().enableFeature(QStringLiteral("outlook"), true);
        for (auto it = config.cbegin(); it != config.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key().toInt(), it.value());
        m_Factory.reset();
        m_SignedIn->reopen();
        QVERIFY(session()->outlookCalendar());
        Zelq::Setting::Settings user(0, session()->userLocalData());
        // Clears both answers first, so that only the settings named by the row count as stored.
        for (int key : {67, 68})
            user.remove(SettingKey(0, key));
        // Stored as false on purpose: as with the calling application, having a value is what
        // marks the question as answered.
        for (int key : storedUser)
            user.setValue(SettingKey(0, key), false);
        openFactory();
        simService()->clearRequests();
        // The spy needs the new factory, so it comes after openFactory() and before the dialog is
        // asked for.
        QSignalSpy accepted(m_Factory.get(), &Providers::Factory::outlookFirstRunQueryAccepted);
        m_Factory->showOutlookFirstRunDialog();
        QCOMPARE(TestSupport::messageBoxes().size(), asked ? 1 : 0);
        if (asked) {
            QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
            QCOMPARE(box->windowTitle(), QStringLiteral("Outlook integration"));
            // Changing one of the two settings while the box is open closes it. This counts as a
            // No even though the value written is true.
            if (answer == QLatin1String("change"))
                user.setValue(SettingKey(UserKey::OutlookContactSearch), true);
            else
                QVERIFY(TestSupport::clickButton(box, answer));
            QTRY_VERIFY(box.isNull());
        }
        QCOMPARE(accepted.size(), acceptedSignals);
        QVariantList seen;
        for (const QVariantMap& args : TestSupport::requestsNamed("outlookCalendar.outlookQueryResponse"))
            seen << args.value("accepted");
        QCOMPARE(seen, responses);
        // This local list hides the session() method for the rest of the function.
        const QList<QVariantMap> session = TestSupport::requestsNamed("session.outlookFirstRunDialogAccepted");
        // The session is told once for each response sent to the calendar, with the same answer,
        // and never asked to remember it for good.
        QCOMPARE(session.size(), responses.size());
        if (!session.isEmpty()) {
            QCOMPARE(session.first().value("accepted"), responses.first());
            QCOMPARE(session.first().value("dontAskAgain").toBool(), false);
        }
    }

    // ---- groups ----
    void membership_data()
    {
        // The property may hold a single number or a list of numbers, and both forms must work.
        QTest::addColumn<QVariant>("ids");
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("changes");
        QTest::newRow("one id") << QVariant(1) << true << 1;
        QTest::newRow("two ids") << QVariant::fromValue(QList<int>{2, 3}) << true << 2;
        QTest::newRow("removing") << QVariant::fromValue(QList<int>{2, 3}) << false << 2;
        // An id without a contact is passed over silently: no request and no error.
        QTest::newRow("unknown id") << QVariant(9999) << true << 0;
    }
    void membership()
    {
        QFETCH(QVariant, ids);
        QFETCH(bool, add);
        QFETCH(int, changes);
        // Taken from the list at run time, so the test does not depend on a fixed group id.
        const int groupId = contacts()->getGroups(true).last()->getId();
        // Builds the action the way the slots expect it: the group id as its data, the contact ids
        // in the CONTACT_ID property.
        QAction action;
        action.setData(groupId);
        action.setProperty("CONTACT_ID", ids);
        // The slots receive at most the checked flag, so they have to get at the ids through the
        // action that sent the signal. That is why the test triggers an action instead of calling
        // them directly.
        QObject::connect(&action, &QAction::triggered, m_Factory.get(),
                         add ? &Providers::Factory::addToGroupTriggered : &Providers::Factory::removeFromGroupTriggered);
        action.trigger();
        const QList<QVariantMap> requests =
            TestSupport::requestsNamed(add ? "contact.addToGroup" : "contact.removeFromGroup");
        QCOMPARE(requests.size(), changes);
        // Reads the ids back with the factory's own function, so both forms of the property become
        // one list. Requests must follow its order; for the unknown id the loop has nothing to
        // compare.
        const QList<int> expected = Providers::Factory::getContactIdsFrom(&action);
        for (int i = 0; i < requests.size(); ++i) {
            QCOMPARE(requests.at(i).value("contact").toInt(), expected.at(i));
            QCOMPARE(requests.at(i).value("group").toInt(), groupId);
        }
    }

    // An action without a group id must change nothing, although it names a contact. A null action
    // gives an empty list of ids.
    void membershipWithoutData()
    {
        QAction action;
        action.setProperty("CONTACT_ID", 1);
        QObject::connect(&action, &QAction::triggered, m_Factory.get(), &Providers::Factory::addToGroupTriggered);
        action.trigger();
        QCOMPARE(TestSupport::requestsNamed("contact.addToGroup").size(), 0);
        QCOMPARE(Providers::Factory::getContactIdsFrom(nullptr), QList<int>{});
    }

    // The 40-character name is cut to its first 30, which end in the space after "forty", so the
    // question shows "A group name of exactly forty ...".
    void removeGroup_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removed");
        const QString name40 = QStringLiteral("A group name of exactly forty characters");
        QTest::newRow("remove") << true << name40 << "Remove Group" << true;
        QTest::newRow("cancel") << true << "Team" << "Cancel" << false;
        QTest::newRow("not asked") << false << "Team" << "" << true;
    }
    void removeGroup()
    {
        QFETCH(bool, ask);
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(bool, removed);
        setUser(UserKey::AskBeforeRemovingGroup, ask);
        Zelq::Contacts::IGroup* group = contacts()->getGroups(true).first().Ptr();
        group->setName(name);
        // Kept because the group may be deleted by the answer; afterwards it is looked up by id
        // and the pointer is not used again.
        const int id = group->getId();
        QAction action;
        action.setData(id);
        QObject::connect(&action, &QAction::triggered, m_Factory.get(), &Providers::Factory::removeGroupTriggered);
        // Returns with the question still open, unlike deleting a contact, so the box can be
        // inspected and clicked right here.
        action.trigger();
        if (ask) {
            QCOMPARE(TestSupport::messageBoxes().size(), 1);
            Dialogs::MessageWindow* box = TestSupport::messageBoxes().first();
            const QString shown = name.size() > 30 ? name.left(30) + "..." : name;
            QCOMPARE(box->text(), "Are you sure you want to remove " + shown + " group from your list?");
            // Compared in sorted order, because the platform's style decides how a dialog box
            // arranges its buttons.
            QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts),
                     (QStringList{"Cancel", "Remove Group"}));
            QVERIFY(TestSupport::clickButton(box, answer));
        }
        // The group leaves the list during the click, or during the trigger when nothing is asked,
        // so there is no need to wait.
        QCOMPARE(contacts()->getGroup(id).isNull(), removed);
    }

    // First checks that a name which was typed but not confirmed is dropped when the factory goes,
    // then that OK with a new factory does rename the group.
    void renameInputClosesWithTheSession()
    {
        Zelq::Contacts::IGroup* group = contacts()->getGroups(true).first().Ptr();
        const QString before = group->getName();
        QAction action;
        action.setData(group->getId());
        QObject::connect(&action, &QAction::triggered, m_Factory.get(), &Providers::Factory::editGroupTriggered);
        action.trigger();
        QPointer<Widgets::GroupNameInput> input;
        // The input is a window of its own, so it can be found among the application's top-level
        // widgets.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Widgets::GroupNameInput*>(widget))
                input = found;
        QVERIFY(input);
        QCOMPARE(input->findChild<QLineEdit*>("nameEdit")->text(), before);
        QCOMPARE(input->findChild<QLineEdit*>("nameEdit")->maxLength(), 256);
        // Changes the field without confirming it, so there is something to lose when the factory
        // goes.
        input->findChild<QLineEdit*>("nameEdit")->setText(QStringLiteral("Renamed"));
        // Stands for the end of the session: the open input must close along with the factory and
        // must not save on its way out.
        m_Factory.reset();
        QTRY_VERIFY(input.isNull());
        QCOMPARE(group->getName(), before);

        openFactory();
        // The earlier connection ended with the first factory, so the same action is connected to
        // the new one.
        QObject::connect(&action, &QAction::triggered, m_Factory.get(), &Providers::Factory::editGroupTriggered);
        action.trigger();
        // The pointer is null again here and the old input is gone, so the search can only find
        // the new one.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Widgets::GroupNameInput*>(widget))
                input = found;
        input->findChild<QLineEdit*>("nameEdit")->setText(QStringLiteral("Renamed"));
        input->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        // OK applies the name at once, without a trip through the event loop.
        QCOMPARE(group->getName(), QStringLiteral("Renamed"));
    }
};

// Creates the application and runs the slots. As UrlCatcher and the test class are both defined in
// this source file, the .moc include below is needed for their slots to exist.
QTEST_MAIN(TestFactoryActions)
#include "tst_factory_actions.moc"
