// The conversation window's reactions: alerts and held titles, the session's state changes,
// close requests and the help context.
#include "libqml/components/communications_window.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/creation_ui_data.h"

#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <main_window_fixture.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using QML::CommunicationsWindow;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
// The help context case adds this peer to the simulated people and waits for its contact; the
// other cases that need a peer use kPeer and store no contact.
const QString kStoredPeer = QStringLiteral("card.peer@kestrov.invalid");
} // namespace

// Each test body builds its fixture first and the window after it, so the window is destroyed
// before the conversation or tab data it was given. Cases drive the window by signals on its UI
// data, by the simulation service or by direct calls, then read the outcome back from the window.
class TestCommunicationsWindowAlerts : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first case, so all cases share one environment and must
    // not rely on having a fresh one.
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    // Releases the environment while the run is still going on, instead of leaving it to the
    // destructor of the test object.
    void cleanupTestCase() { m_Environment.reset(); }

    void alertWhileActiveIsIgnored()
    {
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        // Activity is set by hand, so the case does not depend on the platform really giving the
        // window focus.
        window->active = true;
        emit f.uiData()->alertUser(1);
        QCOMPARE(window->isAlertActive(), false);
        QCOMPARE(window->getPendingAlerts(), 0);
        // With no alert pending nothing holds titles back, so the new one must show without any
        // activation.
        window->setTitle(QStringLiteral("Shown at once"));
        QCOMPARE(window->title(), QStringLiteral("Shown at once"));
    }

    // Titles are held while the alert lasts; activation or focus shows the last one.
    void alertHoldsTitlesUntilActivation_data()
    {
        QTest::addColumn<bool>("byFocus");
        QTest::newRow("window activated") << false;
        QTest::newRow("focus in") << true;
    }
    // Two titles are compared throughout: title() is what the window shows, getTitle() is the
    // latest one it was given. They differ only while the alert lasts, "Before" against "Second",
    // and agree again afterwards.
    void alertHoldsTitlesUntilActivation()
    {
        QFETCH(bool, byFocus);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        window->setTitle(QStringLiteral("Before"));
        // The emitted value comes back unchanged from getPendingAlerts(), which returns to 0 when
        // the alert ends.
        emit f.uiData()->alertUser(2);
        QVERIFY(window->isAlertActive());
        QCOMPARE(window->getPendingAlerts(), 2);

        // Two titles arrive during the alert, so the case can tell keeping the last from keeping
        // the first or queueing both.
        emit f.uiData()->titleChanged(QStringLiteral("First"));
        emit f.uiData()->titleChanged(QStringLiteral("Second"));
        QCOMPARE(window->title(), QStringLiteral("Before"));
        QCOMPARE(window->getTitle(), QStringLiteral("Second"));

        // Each row sends just one of the two events, which proves that either is enough alone to
        // end the alert.
        byFocus ? TestSupport::sendFocusIn(window.window) : TestSupport::sendWindowActivate(window.window);
        QVERIFY(!window->isAlertActive());
        QCOMPARE(window->getPendingAlerts(), 0);
        QCOMPARE(window->title(), QStringLiteral("Second"));
        QCOMPARE(window->getTitle(), QStringLiteral("Second"));
    }

    // A share activated while the window is inactive maximises it at the next activation,
    // unless the share ended before.
    void shareActivationMaximisesLater_data()
    {
        QTest::addColumn<bool>("shareEnded");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("share ongoing") << false << true;
        QTest::newRow("share ended") << true << false;
    }
    void shareActivationMaximisesLater()
    {
        QFETCH(bool, shareEnded);
        QFETCH(bool, maximised);
        TestSupport::ConversationFixture f;
        Utils::CommunicationSessionUiData* uiData = f.simulated(kPeer);
        QVERIFY(uiData);
        TestSupport::CommunicationsWindowUnderTest window(f, uiData);
        // The spy must exist before the share is activated. Its count is read straight after the
        // call, without waiting, so the simulation has to apply the event synchronously.
        QSignalSpy applied(TestSupport::simService(), &Zelq::Simulation::Service::eventApplied);

        TestSupport::simService()->activateConversationShare(kPeer);
        QCOMPARE(applied.count(), 1);
        QVERIFY(window->isAlertActive());
        // A share alert is recorded under its own constant, which lets the window remember that it
        // has to maximise later.
        QCOMPARE(window->getPendingAlerts(), CommunicationsWindow::ShareAlert);
        // Only the UI data reports the end of the share here. That signal must be enough to drop
        // the pending maximising before the window is activated.
        if (shareEnded)
            emit uiData->shareStateChanged(false);

        TestSupport::sendWindowActivate(window.window);
        // Window states are flags and others may be set as well, so the one bit is masked out and
        // turned into a bool for the comparison.
        QCOMPARE(bool(window->windowStates() & Qt::WindowMaximized), maximised);
    }

    // Same trigger as in the case above, but the window is already active, so no share alert may
    // be left behind to maximise it later.
    void shareActivationWhileActiveDoesNothing()
    {
        TestSupport::ConversationFixture f;
        Utils::CommunicationSessionUiData* uiData = f.simulated(kPeer);
        QVERIFY(uiData);
        TestSupport::CommunicationsWindowUnderTest window(f, uiData);
        window->active = true;
        TestSupport::simService()->activateConversationShare(kPeer);
        QCOMPARE(window->isAlertActive(), false);
        QCOMPARE(window->getPendingAlerts(), 0);
    }

    // Only an outgoing conversation gaining state comes forward, and only when inactive.
    void stateChangesBringOutgoingForward_data()
    {
        // States are bit sets: the row names show 1 as chat, 2 as call and 3 as both. Going from 1
        // to 3 gains the call bit and brings the window forward once; going from 3 to 1 only loses
        // a bit and gives 0. The last two rows gain a bit too, but one is incoming and the other
        // already active.
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("forwards");
        QTest::newRow("chat to call and chat") << 1u << 3u << false << false << 1;
        QTest::newRow("none to call") << 0u << 2u << false << false << 1;
        QTest::newRow("call and chat to chat") << 3u << 1u << false << false << 0;
        QTest::newRow("to nothing") << 1u << 0u << false << false << 0;
        QTest::newRow("incoming") << 0u << 2u << true << false << 0;
        QTest::newRow("already active") << 1u << 3u << false << true << 0;
    }
    void stateChangesBringOutgoingForward()
    {
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(bool, incoming);
        QFETCH(bool, active);
        QFETCH(int, forwards);
        TestSupport::ConversationFixture f;
        // The conversation has its starting state before the window is built, so the change to the
        // second state is the one that gets counted.
        CommunicationSession* conversation = f.conversation(kPeer, from);
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        window->active = active;
        conversation->setState(to, incoming);
        QCOMPARE(window->forwards, forwards);
    }

    // The dragged tab pops into the main window without asking it; otherwise the tab decides.
    void closeAsksTheTabUnlessDragged_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<int>("asked");
        QTest::newRow("conversation") << false << false << 1;
        QTest::newRow("dragged conversation") << false << true << 0;
        QTest::newRow("creation tab") << true << false << 1;
        QTest::newRow("dragged creation tab") << true << true << 0;
    }
    void closeAsksTheTabUnlessDragged()
    {
        QFETCH(bool, creation);
        QFETCH(bool, dragged);
        QFETCH(int, asked);
        TestSupport::ConversationFixture f;
        f.conversation(kPeer);
        // An empty creation form answers by deleting itself later, and the window goes with it.
        QPointer<Utils::CreationUiData> creationTab = new Utils::CreationUiData(nullptr, nullptr, 0);
        // Covers every row: if the form has deleted itself the QPointer is null and the delete
        // does nothing, otherwise the form is freed here, also in the conversation rows that never
        // show it. Being declared before the window, the guard runs after the window is gone.
        const auto dropTab = qScopeGuard([&creationTab] { delete creationTab.data(); });
        Models::TabbedCommunicationsModel tabs;
        // Both kinds of tab are cast to their common base, since a conditional expression needs
        // one type and the spy below watches a signal of that base.
        Utils::TabData* tab = creation ? static_cast<Utils::TabData*>(creationTab.data())
                                       : static_cast<Utils::TabData*>(f.uiData());
        TestSupport::CommunicationsWindowUnderTest window(f, creation ? nullptr : f.uiData(),
                                                          creation ? creationTab.data() : nullptr, &tabs);
        // The model must know the dragged tab before handleClose() runs, because this is what lets
        // the window skip the question.
        if (dragged)
            tabs.setDraggedTabData(tab);
        QSignalSpy closeTab(tab, &Utils::TabData::closeTab);

        // The answer is kept before the deferred deletes run. No event loop is turning here, so a
        // form that asked to be deleted later goes only when those events are sent by hand.
        const bool closes = window->handleClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Being asked leaves a different trace for each kind: a creation form has vanished, so
        // isNull() gives 1, while a conversation has emitted closeTab once.
        QCOMPARE(creation ? int(creationTab.isNull()) : closeTab.count(), asked);
        // False comes back only for a creation tab that is not dragged; its window has to wait for
        // the form to go.
        QCOMPARE(closes, !creation || dragged);
    }

    void creationWindowClosesWithItsTab()
    {
        TestSupport::ConversationFixture f;
        auto* creationTab = new Utils::CreationUiData(nullptr, nullptr, 1);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, creationTab);
        QVERIFY(window->Activate());
        window->show();
        QVERIFY(window->isVisible());
        // A plain delete, not a deferred one: the window must hide and forget its pointer within
        // this statement, as the checks follow without waiting.
        delete creationTab;
        QVERIFY(!window->isVisible());
        QCOMPARE(window->getCreationUiData(), nullptr);
        // With no tab left to ask, closing is allowed at once.
        QVERIFY(window->handleClose());
    }

    void helpContext_data()
    {
        QTest::addColumn<bool>("chat");
        // A call type of -1 stands for no call, and the body then skips the call set-up.
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<int>("cardMode");
        QTest::addColumn<QString>("context");
        QTest::newRow("nothing") << false << -1 << false << false << 0 << "comm";
        QTest::newRow("chat") << true << -1 << false << false << 0 << "comm|chat";
        QTest::newRow("audio call") << false << int(CallBasePtr::Audio) << false << false << 0 << "comm|call";
        QTest::newRow("video call") << false << int(CallBasePtr::Video) << false << false << 0 << "comm|video";
        QTest::newRow("own share") << false << -1 << true << false << 0 << "comm|share";
        QTest::newRow("personal room") << false << -1 << false << true << 0 << "comm|myroom";
        // Pins the order of the parts when several apply: chat, call, share, room.
        QTest::newRow("chat, call, share, room")
            << true << int(CallBasePtr::Audio) << true << true << 0 << "comm|chat|call|share|myroom";
        // The card mode decides only when the conversation has nothing else to show: mode 2 gives
        // "editContact" alone, but "comm|chat" in the last row, where a chat is active.
        QTest::newRow("card mode 1") << false << -1 << false << false << 1 << "viewContact";
        QTest::newRow("card mode 2") << false << -1 << false << false << 2 << "editContact";
        QTest::newRow("card mode 3") << false << -1 << false << false << 3 << "editContact";
        QTest::newRow("card mode 4") << false << -1 << false << false << 4 << "viewContact";
        QTest::newRow("card over a chat") << true << -1 << false << false << 2 << "comm|chat";
    }
    void helpContext()
    {
        QFETCH(bool, chat);
        QFETCH(int, callType);
        QFETCH(bool, share);
        QFETCH(bool, myRoom);
        QFETCH(int, cardMode);
        QFETCH(QString, context);
        TestSupport::ConversationFixture f;
        // A stored contact, whose card may be edited.
        TestSupport::simPeople().addContact({{"jid", kStoredPeer}});
        // The contact reaches the contact list some time after it was added, so the lookup is
        // repeated until it succeeds; the lines below use the result unchecked.
        QTRY_VERIFY(f.session()->contactsManager()->getContactByJid(kStoredPeer));
        CommunicationSession* conversation = f.conversation(kStoredPeer);
        conversation->setContact(f.session()->contactsManager()->getContactByJid(kStoredPeer).Ptr());
        conversation->setMyRoomSession(myRoom);
        conversation->setChatActive(chat);
        if (callType >= 0) {
            f.addCall(callType);
            // The call is taken to Connected and the conversation must report it active before the
            // context is read, or the result would depend on timing.
            f.setCallState(CallBasePtr::Connected);
            QTRY_VERIFY(conversation->callActive());
        }
        if (share) {
            auto* ownShare = new Zelq::Share::ShareBase;
            // The share is attached first and set to Sharing afterwards, so the conversation
            // already holds it when its state changes.
            conversation->setShare(ownShare, false);
            ownShare->setState(Zelq::Share::ShareBase::Sharing);
        }
        // Built after the conversation is complete, so the window has to read the existing state;
        // only the card mode changes under it.
        TestSupport::CommunicationsWindowUnderTest window(f, f.uiData());
        f.uiData()->setContactCardMode(cardMode);
        QCOMPARE(window->getHelpContext(), context);
    }

    // Without a conversation the context is an empty string, not the bare "comm" that an idle
    // conversation gives.
    void helpContextEmptyWithoutSession()
    {
        TestSupport::ConversationFixture f;
        Utils::CreationUiData creationTab(nullptr, nullptr, 0);
        TestSupport::CommunicationsWindowUnderTest window(f, nullptr, &creationTab);
        QCOMPARE(window->getHelpContext(), QString());
    }

    // Position without the frame, size with it; the normal geometry when maximised.

private:
    // Null until initTestCase() and again after cleanupTestCase().
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCommunicationsWindowAlerts)

#include "tst_communications_window_alerts.moc"
