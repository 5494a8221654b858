// A participant's sub-menu pressed on the main window's menu bar, in the conversation's own
// menu there: muting and moderating reach the simulated service, and the sub-menu follows
// what it did.
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"

#include <main_window_fixture.h>
#include <menu_bar_view.h>
#include <wheel_scroll.h>
#include <sim_requests.h>
#include <sim_part.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QTest>

#include <memory>

using TestSupport::requestsNamed;
using TestSupport::simService;
namespace Cfg = Zelq::Configuration;

namespace {

// One of the seed's contacts (platform/zelq/tests/seeds/desktop.json).
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kRoom = QStringLiteral("team@rooms.kestrov.invalid");

} // namespace

// Builds a conversation on the simulated service, opens one participant's sub-menu from the main
// window's bar and clicks an entry. It then checks the request that was recorded and the sub-menu
// that results.
class TestParticipantMenuBar : public QObject
{
    Q_OBJECT

private slots:

    // Each row gives the kind of conversation, the options the participant joins with, the entry
    // to click, the request expected and the entry that replaces the clicked one. An empty last
    // column means the participant is gone afterwards.
    void pressedOnTheWindowBar_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("participant");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("entryAfter");

        // Passed when the participant joins; the mute row uses it, while the two room rows join
        // with no options.
        const QVariantMap inCall{{QStringLiteral("inCall"), true}};
        QTest::newRow("mute in My Room") << QStringLiteral("myRoom") << inCall << QStringLiteral("Mute Participant")
                                         << QStringLiteral("call.muteParticipants")
                                         << QStringLiteral("Unmute Participant");
        QTest::newRow("promote in a room") << QStringLiteral("group") << QVariantMap()
                                           << QStringLiteral("Promote to Moderator")
                                           << QStringLiteral("chat.promoteParticipant")
                                           << QStringLiteral("Demote from Moderator");
        QTest::newRow("dismiss from a room")
            << QStringLiteral("group") << QVariantMap() << QStringLiteral("Dismiss Participant")
            << QStringLiteral("chat.kickParticipant") << QString();
    }
    void pressedOnTheWindowBar()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, participant);
        QFETCH(QString, entry);
        QFETCH(QString, request);
        QFETCH(QString, entryAfter);
        TestSupport::MainWindowFixture fixture({{Cfg::KChatEnabled, true},
                                                {Cfg::KConferenceModeratorControls, true},
                                                {Cfg::KProjectRoomsEnabled, true},
                                                {Cfg::KTessaroParticipantManagement, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        TestSupport::simConversations().createConversation(kRoom, {{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}});
        // Ownership, affiliation and conference control are all set before the participant joins,
        // so they are in place when the sub-menu is first opened.
        simService()->setSessionOwner(kRoom, true);
        TestSupport::simConversations().setOwnAffiliation(kRoom, 7);
        // Muting goes through the conversation's conference control.
        TestSupport::simConversations().setConferenceControl(kRoom, true);
        TestSupport::simConversations().participantJoins(kRoom, kHugo, participant);
        // Sessions are searched by jid, as the simulated conversation is created through the
        // service and hands back no session object here. It stays null if none matches, which the
        // check after the loop catches.
        Zelq::Controllers::CommunicationSession* room = nullptr;
        for (Zelq::Controllers::CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == kRoom)
                room = made;
        QVERIFY(room);
        QTRY_VERIFY(fixture.comms()->getUiData(room));
        QTRY_COMPARE(room->getParticipants()->getParticipants().size(), 1);
        // A QPointer turns null when the participant object is destroyed; the dismiss row relies
        // on that to see the removal.
        QPointer<Zelq::Data::CommsSessionParticipant> hugo = room->getParticipants()->getParticipants().first();
        const QString title = fixture.comms()->getUiData(room)->getTitle();
        const QString name = fixture.session()->contactsManager()->getContactByJid(kHugo)->getName();
        // The bar path uses displayed texts: the conversation's title, then the contact's name,
        // not their jids.
        const QStringList path{QStringLiteral("Communications"), title, name};

        // The conversation's own menu, with the participant's sub-menu, in the main window's bar.
        TestSupport::MenuBarView bar(window);
        // The conversation's menu is long and the participants come last: the wheel brings the
        // participant into sight first.
        QVERIFY(bar.open(path.mid(0, 2)));
        QVERIFY(TestSupport::wheelIntoSight(bar.entry(name)));
        // Opens one level deeper than before, now that the participant's entry has been scrolled
        // into view.
        QVERIFY(bar.open(path));
        QVERIFY(bar.isEnabled(entry));
        // Drops the requests made by the set-up, so that the count of one below belongs to the
        // click alone.
        simService()->clearRequests();

        QVERIFY(bar.click(entry));
        QTRY_COMPARE(requestsNamed(request).size(), 1);
        // The two request families name their target differently: "call.muteParticipants" carries
        // a list of display names under "participants", while "chat.promoteParticipant" carries a
        // single jid under "participant".
        if (request.startsWith(QLatin1String("call.")))
            QCOMPARE(requestsNamed(request).first().value(QStringLiteral("participants")).toStringList(), QStringList{name});
        else
            QCOMPARE(requestsNamed(request).first().value(QStringLiteral("participant")).toString(), kHugo);
        // After a dismissal there is no participant sub-menu left to reopen, so the row ends once
        // the participant object is destroyed.
        if (entryAfter.isEmpty()) {
            QTRY_VERIFY(!hugo);
            return;
        }
        // The click ended the first visit to the menu, so the path is opened again to read the new
        // state: "Promote to Moderator", for example, must have given way to "Demote from
        // Moderator".
        QVERIFY(bar.open(path));
        QTRY_VERIFY(bar.isShown(entryAfter));
        QVERIFY(!bar.isShown(entry));
        QVERIFY(bar.close());
    }

};

KC_MAIN_WINDOW_TEST_MAIN(TestParticipantMenuBar)
#include "tst_participant_menu_bar.moc"
