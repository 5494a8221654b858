// Contacts and conversations dropped onto the active-conversations list and onto a
// conversation view, from this client's own lists or from another application.
#include "Models/left_pane_buttons_model.h"
#include "libqml/components/main_window.h"
#include "Utils/communication_session_ui_data.h"

#include <communications_window_fixture.h>
#include <conversation_fixture.h>
#include <drops.h>
#include <env_guard.h>
#include <main_window_fixture.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <participants_pane.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>

#include <BrixClient/ScrapingObjectManager.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractButton>
#include <QPixmap>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Zelq::Controllers::CommunicationSession;

namespace {
// The drop tests' own account (drops.json): Bob and Carol have numbers, Dave is offline.
QString jidOf(const QString& name) { return name + QStringLiteral("@kestrov.invalid"); }
// In these tests both formats carry the same kind of payload, the comma-separated ids that idsOf
// makes. Only the format says what the ids stand for, so the same text can be taken in one format
// and refused in the other.
const QString kContactFormat = QStringLiteral("application/zulk.contact");
const QString kConversationFormat = QStringLiteral("application/zulk.activecomm.contact");
constexpr int kConnected = 3;

// Looks up each comma-separated name and joins the ids in the order given, which is the text a
// drop carries and the text the add request is later compared with. Empty parts are kept by the
// split, and an unknown contact leaves an empty entry instead of being dropped, so the number of
// entries equals the number of names: two names of which the second is unknown give the first id
// followed by a bare comma.
QString idsOf(Zelq::Sessions::SessionManagerBase* session, const QString& names)
{
    QStringList ids;
    for (const QString& name : names.split(QLatin1Char(','))) {
        const auto contact = session->contactsManager()->getContactByJid(jidOf(name));
        ids << (contact ? QString::number(contact->getId()) : QString());
    }
    return ids.join(QLatin1Char(','));
}
// Makes and shows the main window with the conversation shown in its tab, as the window
// manager shows it for the application's main window; the window's root item, or null.
QQuickItem* shownInTab(TestSupport::MainWindowFixture& fixture, CommunicationSession* conversation)
{
    // The steps depend on each other: the window has to be activated before it has a root item to
    // return, and exposed before items in it can be laid out and hit. A failed activation, or
    // either wait running out, gives null, which callers check before they search for items.
    QML::MainWindow* window = fixture.make();
    if (!window->activate())
        return nullptr;
    window->show();
    // The conversation's view data can turn up later than the conversation, so it is polled for.
    // The lambda stores the pointer it tested, which means the value used below is the one that
    // ended the wait.
    Utils::CommunicationSessionUiData* uiData = nullptr;
    if (!QTest::qWaitForWindowExposed(window)
        || !QTest::qWaitFor([&] { return (uiData = fixture.comms()->getUiData(conversation)) != nullptr; }))
        return nullptr;
    uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
    return qobject_cast<QQuickItem*>(window->getRootObject());
}
} // namespace

// Drops are made on real items of real windows and judged from two sides: whether the target took
// the drop, and which "comms.addParticipants" requests the simulated service recorded. Each test
// therefore clears the recorded requests just before its drop, or counts on none having been made,
// and compares warnings at the end so that a QML error fails the test even when the drop worked.
class TestConversationDrops : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::EnvGuard> m_Seed;
    // Declared after the seed guard, so that destruction in reverse order takes the environment
    // down first, the same order cleanupTestCase uses, even if that function never runs.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;

private slots:
    void initTestCase()
    {
        // Qt needs this explicit registration when the resources are linked in from a static
        // library, where the linker may leave out the automatic one. It has to come before the
        // first window that loads from them.
        Q_INIT_RESOURCE(resources);
        // The seed has to be in the process environment before the window environment is built, so
        // that whatever reads it during that construction finds it.
        m_Seed = std::make_unique<TestSupport::EnvGuard>("ZELQ_SIM_SEED", QByteArray(KC_SEED));
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
    }
    void cleanupTestCase()
    {
        // Reverse of the set-up order: the environment goes while the seed is still set, and the
        // variable is restored last.
        m_Environment.reset();
        m_Seed.reset();
    }
    // Runs after each test function and after each data row, including failed ones. A question
    // left open by one row would otherwise be counted by the next row's check of the message
    // boxes.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // An entry of the active-conversations list takes contacts from this client only.
    void ontoActiveConversation_data()
    {
        QTest::addColumn<bool>("fromHere");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("dragged");
        // One column serves two checks: whether the list entry takes the drop, and whether a
        // request follows. Compared with the first row, the second changes only the source and the
        // third only the contact, so a failure there points to that one condition.
        QTest::addColumn<bool>("added");
        QTest::newRow("contacts from the contact list") << true << kContactFormat << "bob,erin" << true;
        QTest::newRow("contacts from another application") << false << kContactFormat << "bob,erin" << false;
        QTest::newRow("offline contact") << true << kContactFormat << "dave" << false;
        QTest::newRow("conversation ids from another application") << false << kConversationFormat << "bob,erin"
                                                                    << false;
    }
    void ontoActiveConversation()
    {
        QFETCH(bool, fromHere);
        QFETCH(QString, format);
        QFETCH(QString, dragged);
        QFETCH(bool, added);

        // Set up ahead of the fixture, so warnings printed while the window and its QML are being
        // created count as well as those from the drop.
        TestSupport::QtWarningCollector warnings;
        TestSupport::MainWindowFixture fixture({}, {}, true, QStringLiteral("desktop"));
        // A personal room: contacts join it without a question.
        CommunicationSession* target = TestSupport::simulatedConversation(
            fixture.session(), QStringLiteral("alice.room@kestrov.invalid"), {{"kind", "myRoom"}});
        QVERIFY(target);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QQuickItem* dropArea = nullptr;
        auto* root = qobject_cast<QQuickItem*>(window->getRootObject());
        QVERIFY(root);
        // The list creates its rows after the window is shown, so the area is looked up again on
        // each try. The size is waited for separately, because an item can exist before layout has
        // given it an area that a drop could hit.
        QTRY_VERIFY((dropArea = TestSupport::dropAreaOfRow(root, target)));
        QTRY_VERIFY(dropArea->width() > 0 && dropArea->height() > 0);
        simService()->clearRequests();

        const QString ids = idsOf(fixture.session(), dragged);
        // The two helpers deliver the same format and ids and differ in where the drag comes from,
        // which is what the fromHere column varies.
        const bool taken = fromHere ? TestSupport::dropFromThisApplication(dropArea, format, ids)
                                    : TestSupport::dropOnItem(dropArea, format, ids);
        QCOMPARE(taken, added);
        // Read without waiting, so the request has to be made while the drop is being handled. For
        // refused rows the count of 0 shows that the ids did not get through by another path.
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        QCOMPARE(requests.size(), added ? 1 : 0);
        if (added) {
            QCOMPARE(requests.first().value("jid").toString(), QStringLiteral("alice.room@kestrov.invalid"));
            QCOMPARE(requests.first().value("ids").toString(), ids);
        }
        QVERIFY(TestSupport::messageBoxes().isEmpty());
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A contact dropped on a connected call's row and the question answered "Conference"
    // (pressed once): the contact is invited, joins after the server's step, and the call's
    // view lists the three parties in its participants pane.
    void contactDroppedOnCallJoinsAsConference()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::MainWindowFixture fixture({{5, QStringLiteral("never")}}, {}, true, QStringLiteral("desktop"));
        CommunicationSession* target = TestSupport::simulatedConversation(fixture.session(), jidOf("carol"),
                                                                          {{"call", 0}}, kConnected);
        QVERIFY(target);
        // The server's own id for the call is kept so that the test can later read the call's
        // state on the service side, independently of what the window shows.
        const QString callId = target->getCall()->serverId();
        QQuickItem* root = shownInTab(fixture, target);
        QVERIFY(root);
        QQuickItem* dropArea = nullptr;
        QTRY_VERIFY((dropArea = TestSupport::dropAreaOfRow(root, target)) && dropArea->width() > 0
                    && dropArea->height() > 0);
        // Time is taken over only once the window and the row are ready, since the waits above
        // need them to appear normally. From here the answer of the invited contact comes when the
        // test advances the clock, which leaves room to check the state between invitation and
        // joining.
        TestSupport::ManualTime clock;

        QVERIFY(TestSupport::dropFromThisApplication(dropArea, kContactFormat, idsOf(fixture.session(), "bob")));
        QAbstractButton* conference = nullptr;
        // The size test comes first so that first() is not called on an empty list. The button is
        // stored by the expression and pressed outside it, because an expression inside
        // QTRY_VERIFY can run several times and the question must be answered once.
        QTRY_VERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes).size() == 1
                    && (conference = TestSupport::buttonWithText(TestSupport::messageBoxes(TestSupport::ShownBoxes).first(),
                                                                 QStringLiteral("Conference")))
                    && conference->isVisible());
        QTest::mouseClick(conference, Qt::LeftButton);
        // The intermediate state: Bob is invited but not yet a party, and the view still lists
        // nobody in its participants pane.
        QTRY_COMPARE(TestSupport::serverCall(callId).value("invited").toStringList(), QStringList{jidOf("bob")});
        QCOMPARE(TestSupport::participantRowNames(root), QStringList());

        // Advancing by exactly the remote answer delay makes the server's step due. The parties
        // are compared straight afterwards without a retry, so the step has to run inside advance,
        // while the pane's rows are polled because the view may follow later.
        clock.advance(simService()->timing().callRemoteAnswer);
        QCOMPARE(TestSupport::serverCall(callId).value("parties").toStringList(),
                 (QStringList{jidOf("carol"), jidOf("bob")}));
        QVERIFY(TestSupport::serverCall(callId).value("conference").toBool());
        // The server's list holds two addresses, Carol and Bob, while the pane has three rows. The
        // two names are looked for anywhere in the list, so the order of the rows does not matter.
        QTRY_COMPARE(TestSupport::participantRowNames(root).size(), 3);
        QVERIFY(TestSupport::participantRowNames(root).contains(QStringLiteral("Carol Example")));
        QVERIFY(TestSupport::participantRowNames(root).contains(QStringLiteral("Bob Example")));
        QCOMPARE(warnings.lines(), QStringList());
    }

    // A contact row of the main window dragged onto the conversation shown in its tab: the
    // row hands the contact to the drag, and the conversation adds it.
    void contactRowOntoConversationTab()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::MainWindowFixture fixture({{5, QStringLiteral("never")}, {158, true}}, {}, true,
                                               QStringLiteral("desktop"));
        CommunicationSession* target = TestSupport::simulatedConversation(
            fixture.session(), jidOf(QStringLiteral("carol")), {{"chat", true}});
        QVERIFY(target);
        QQuickItem* root = shownInTab(fixture, target);
        QVERIFY(root);
        QQuickWindow* window = root->window();
        QQuickItem* conversation = nullptr;
        // A loader whose content is not created yet has a null item and is passed over. The first
        // loader with content decides: if its view is hidden or has no width the result is null,
        // and the whole search is tried again.
        QTRY_VERIFY((conversation = [&]() -> QQuickItem* {
            for (QQuickItem* loader : TestSupport::itemsNamed(root, QStringLiteral("conversationTabView")))
                if (auto* view = loader->property("item").value<QQuickItem*>())
                    return view->isVisible() && view->width() > 0 ? view : nullptr;
            return nullptr;
        }()));

        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::leftPaneButton(window, Models::LeftPaneButtonsModel::Contacts)));
        // QTRY_VERIFY evaluates its expression repeatedly, and once more after it has become true.
        // The flag stops that last evaluation from clicking again, which could undo the first
        // click.
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = [&]() -> QQuickItem* {
            for (QQuickItem* candidate : TestSupport::itemsNamed(root, QStringLiteral("contactRow"))) {
                auto* contact = candidate->property("contact").value<Zelq::Contacts::IContact*>();
                if (candidate->isVisible() && contact && contact->getJid() == jidOf(QStringLiteral("bob")))
                    return candidate;
            }
            return nullptr;
        }()));
        // A row that is still moving would make the centre computed below point at something else
        // by the time the mouse is pressed.
        QVERIFY(TestSupport::settledInPlace(row));
        simService()->clearRequests();

        // The string form of the signal is needed because startDrag is not a member of the C++
        // item type through which the area is reached. A wrong signature would show up only at run
        // time, as a spy that records nothing.
        QSignalSpy started(TestSupport::findVisualItem(row, QStringLiteral("rowMouseArea")),
                           SIGNAL(startDrag(QString,QByteArray,QPixmap)));
        const QPoint from = TestSupport::centreOf(row);
        // A press alone is no drag: the pointer has to travel beyond the platform's drag distance
        // with the button held. Two moves, to 40 and then 80 pixels, give the area a path to
        // follow, and the count of 1 shows that the second move does not start another drag.
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(40, 0));
        QTest::mouseMove(window, from + QPoint(80, 0));
        QTRY_COMPARE(started.size(), 1);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(80, 0));
        const QString format = started.first().at(0).toString();
        const QString dragged = QString::fromUtf8(started.first().at(1).toByteArray());
        QCOMPARE(format, kContactFormat);
        // The row's payload has to match what idsOf produces for the same contact. That makes the
        // drop below a true continuation of this drag, since it passes on the recorded format and
        // ids and not values of the test's own.
        QCOMPARE(dragged, idsOf(fixture.session(), QStringLiteral("bob")));

        // The platform carries the drag to the conversation under the pointer.
        QVERIFY(TestSupport::dropFromThisApplication(conversation, format, dragged));
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().value("jid").toString(), jidOf(QStringLiteral("carol")));
        QCOMPARE(requests.first().value("ids").toString(), dragged);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Several selected contacts dragged from one of them: the drag carries them all, and its
    // picture has a row for each.
    void selectedContactsDraggedTogether()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::MainWindowFixture fixture({{5, QStringLiteral("never")}, {158, true}}, {}, true,
                                               QStringLiteral("desktop"));
        QML::MainWindow* main = fixture.make();
        QVERIFY(main->activate());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QQuickItem* root = qobject_cast<QQuickItem*>(main->getRootObject());
        QQuickWindow* window = root->window();
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::leftPaneButton(window, Models::LeftPaneButtonsModel::Contacts)));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        // Rows are found by the contact they carry and not by position, so sorting or grouping of
        // the list does not matter. Invisible rows and rows without a contact are skipped, and
        // null means that the caller should try again.
        const auto rowOf = [&](const QString& name) -> QQuickItem* {
            for (QQuickItem* candidate : TestSupport::itemsNamed(root, QStringLiteral("contactRow"))) {
                auto* contact = candidate->property("contact").value<Zelq::Contacts::IContact*>();
                if (candidate->isVisible() && contact && contact->getJid() == jidOf(name))
                    return candidate;
            }
            return nullptr;
        };
        QQuickItem* bob = nullptr;
        QQuickItem* erin = nullptr;
        QTRY_VERIFY((bob = rowOf(QStringLiteral("bob"))) && (erin = rowOf(QStringLiteral("erin"))));
        QVERIFY(TestSupport::settledInPlace(bob));
        QTest::mouseClick(window, Qt::LeftButton, {}, TestSupport::centreOf(bob));
        // The Control key adds Erin to the selection where a plain click would replace Bob. The
        // press that starts the drag comes later without a modifier, so it also checks that
        // pressing a selected row keeps the others selected.
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, TestSupport::centreOf(erin));
        QTRY_VERIFY(bob->property("isSelected").toBool() && erin->property("isSelected").toBool());

        QSignalSpy started(TestSupport::findVisualItem(erin, QStringLiteral("rowMouseArea")),
                           SIGNAL(startDrag(QString,QByteArray,QPixmap)));
        const QPoint from = TestSupport::centreOf(erin);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(40, 0));
        QTest::mouseMove(window, from + QPoint(80, 0));
        QTRY_COMPARE(started.size(), 1);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(80, 0));
        const QStringList dragged = QString::fromUtf8(started.first().at(1).toByteArray()).split(QLatin1Char(','));
        // Compared as sets because the order of the ids in the drag is not part of what is
        // promised here.
        QCOMPARE(QSet<QString>(dragged.cbegin(), dragged.cend()),
                 QSet<QString>({idsOf(fixture.session(), QStringLiteral("bob")),
                                idsOf(fixture.session(), QStringLiteral("erin"))}));
        // One row of the picture per dragged contact, 18 pixels at the window's scaling.
        const QPixmap picture = started.first().at(2).value<QPixmap>();
        // The scaled height is cut to whole pixels for one row before it is multiplied. At a
        // scaling of 1.25 a row is 22.5, cut to 22, so two rows make 44 and not 45; rounding the
        // total instead would fail at such scalings.
        const int rowHeight = int(BrixClient::ScrapingObjectManager::getScalingFactor(window->winId()) * 18);
        QCOMPARE(picture.height(), 2 * rowHeight);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The conversation view adds contacts itself and tells its state object, except for a
    // one-to-one call with a chat in the hosted edition, which asks first. Outcomes: added,
    // asked, refused (the view does not take the drop) or stopped (taken, then refused).
    void ontoConversationView_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("fromHere");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("outcome");

        // The three sets of options differ in what the conversation with Carol has: a chat alone,
        // a call of kind 0 together with a chat, or a call of kind 1 without a chat. Together with
        // the number of contacts and the edition they decide the outcome.
        const QVariantMap chat{{"contact", jidOf("carol")}, {"chat", true}};
        const QVariantMap callAndChat{{"contact", jidOf("carol")}, {"chat", true}, {"call", 0}};
        const QVariantMap videoCall{{"contact", jidOf("carol")}, {"call", 1}};
        QTest::newRow("contact onto a chat") << "desktop" << chat << true << "bob" << "added";
        QTest::newRow("contacts onto a chat") << "desktop" << chat << true << "bob,erin" << "added";
        QTest::newRow("from another application") << "desktop" << chat << false << "bob" << "refused";
        QTest::newRow("offline contact") << "desktop" << chat << true << "dave" << "refused";
        QTest::newRow("contact onto a video call") << "desktop" << videoCall << true << "bob" << "refused";
        // The same two contacts are accepted by a chat two rows up, and a single one is accepted
        // by this call in the next row, so it is the combination of several contacts and a call
        // that is refused.
        QTest::newRow("contacts onto a call") << "desktop" << callAndChat << true << "bob,erin" << "refused";
        QTest::newRow("contact onto a call with chat") << "desktop" << callAndChat << true << "bob" << "added";
        QTest::newRow("contact onto a call with chat, hosted edition")
            << "ucaas" << callAndChat << true << "bob" << "asked";
        // The view lets a contact without a number through; the handler's own check stops it.
        QTest::newRow("contact without number onto a call with chat, hosted edition")
            << "ucaas" << callAndChat << true << "erin" << "stopped";
    }
    void ontoConversationView()
    {
        QFETCH(QString, variant);
        QFETCH(QVariantMap, opts);
        QFETCH(bool, fromHere);
        QFETCH(QString, dragged);
        QFETCH(QString, outcome);

        TestSupport::ConversationFixture f({}, variant);
        Utils::CommunicationSessionUiData* uiData = f.simulated(jidOf("carol"), opts);
        QVERIFY(uiData);
        if (opts.contains("call")) {
            // The call is brought to the connected state, and the client's own call object has
            // caught up, before the window is made. The view is thus created over a connected call
            // and does not see the change happen.
            TestSupport::simCalls().setCallState(jidOf("carol"), kConnected);
            QTRY_COMPARE(f.simulatedSession()->getCall()->getCallState(), kConnected);
        }
        TestSupport::QtWarningCollector warnings;
        TestSupport::CommunicationsWindowUnderTest window(f, uiData);
        QVERIFY(window->Activate());
        auto* root = qobject_cast<QQuickItem*>(window->rootObject());
        QVERIFY(root);
        QQuickItem* dropArea = nullptr;
        QTRY_VERIFY((dropArea = root->findChild<QQuickItem*>(QStringLiteral("conversationDropArea"))));
        QTRY_VERIFY(dropArea->isVisible() && dropArea->width() > 0 && dropArea->height() > 0);
        QSignalSpy dropped(uiData, &Utils::CommunicationSessionUiData::dropped);
        simService()->clearRequests();

        const QString ids = idsOf(f.session(), dragged);
        const bool taken = fromHere ? TestSupport::dropFromThisApplication(dropArea, kContactFormat, ids)
                                    : TestSupport::dropOnItem(dropArea, kContactFormat, ids);
        // Three of the four outcomes count as taken. "stopped" is the one that looks odd: taken is
        // true, yet the request count, the signal count and the number of boxes are all 0.
        QCOMPARE(taken, outcome != QLatin1String("refused"));
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.addParticipants"));
        const bool added = outcome == QLatin1String("added");
        QCOMPARE(requests.size(), added ? 1 : 0);
        // The state object's signal has to match the request one for one. When the question is
        // asked instead, neither happens, because nothing has been added yet.
        QCOMPARE(dropped.count(), added ? 1 : 0);
        if (added) {
            QCOMPARE(requests.first().value("jid").toString(), jidOf("carol"));
            QCOMPARE(requests.first().value("ids").toString(), ids);
        }
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
        QCOMPARE(boxes.size(), outcome == QLatin1String("asked") ? 1 : 0);
        if (!boxes.isEmpty())
            QCOMPARE(boxes.first()->text(), QStringLiteral("Add Bob Example to call or chat?"));
        QCOMPARE(warnings.lines(), QStringList());
    }
};

QTEST_MAIN(TestConversationDrops)
#include "tst_conversation_drops.moc"
