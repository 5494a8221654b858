// The user's own participant menu in the personal room, on the running application: the
// room's access rule, the waiting guests' questions and the room's configuration.
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "zulk_application.h"

#include <menu_bar_view.h>
#include <message_boxes.h>
#include <participant_room.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <test_main.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QMenu>
#include <QTest>

using TestSupport::ParticipantRoom;
using TestSupport::requestsNamed;
using Zelq::Simulation::Service;
namespace Key = Zelq::Configuration;

namespace {

// The same address creates the room, finds its session and names it in guest requests, so all
// three have to use this constant.
const QString kRoom = QStringLiteral("alice.room@rooms.kestrov.invalid");

} // namespace

// All cases share one running application, so each opens its own session with its own
// configuration and cleanup takes it down again. Two ways in exist: openRoom prepares the personal
// room and fills the two pointers, while groupWindow returns the shown window of a group
// conversation.
class TestParticipantMenusApp : public QObject
{
    Q_OBJECT

public:
    // Nothing in the class assigns this pointer and initTestCase already uses it, so it has to be
    // set before the tests start.
    ZULKApplication* app = nullptr;

private:
    // Found in the session's own list and not owned here. It must not be used after the session
    // closes, which is why cleanup clears it together with m_Actions.
    Zelq::Controllers::CommunicationSession* m_Room = nullptr;
    Utils::Actions::ParticipantMenuActions* m_Actions = nullptr;

    // The user's own personal room, moderated, on a session of this configuration.
    void openRoom(const QMap<int, QVariant>& values, const QString& variant = QString())
    {
        // The order matters: the old session is closed, then variant, values and feature are set,
        // and only then is the new session opened, so that it starts with them.
        TestSupport::simSession().closeSession();
        if (!variant.isEmpty())
            Service::instance()->setVariant(variant);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        TestSupport::simSession().enableFeature(QStringLiteral("moderatedRoom"), true);
        Service::instance()->openTestSession();
        // A failed check here returns from openRoom only, and the calling test would carry on.
        // That is why every caller checks m_Actions right afterwards before using it.
        QVERIFY(!app->getCurrentSession().isNull());
        TestSupport::simConversations().createConversation(
            kRoom, {{"kind", "myRoom"}, {"chat", true}, {"owner", true}});
        for (Zelq::Controllers::CommunicationSession* made :
             app->getCurrentSession()->commsSessionController()->getSessions())
            if (made->jid() == kRoom)
                m_Room = made;
        QVERIFY(m_Room);
        // The room's interface data may appear only after events have run. The next statement
        // dereferences it, so the wait must come first.
        QTRY_VERIFY(app->commsWindowManager()->getUiData(m_Room));
        // The cast gives null when the object is of another type, and the check below turns that
        // into a failure.
        m_Actions = qobject_cast<Utils::Actions::ParticipantMenuActions*>(
            app->commsWindowManager()->getUiData(m_Room)->getParticipantActions());
        QVERIFY(m_Actions);
    }

    // The window of a group conversation with these participants, on a session of this
    // configuration where every conversation has its own window; null when it does not open.
    QML::CommunicationsWindow* groupWindow(const QString& group, const QStringList& participants,
                                           const QMap<int, QVariant>& values)
    {
        // Failures are reported by returning null, because QVERIFY returns without a value and
        // cannot be used in a function that returns a pointer. Callers have to check the result.
        TestSupport::simSession().closeSession();
        // Set before the caller's values, so a caller may still override the policy through them.
        TestSupport::simSession().setConfigValue(Key::KWindowPolicy, QStringLiteral("always"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            TestSupport::simSession().setConfigValue(it.key(), it.value());
        Service::instance()->openTestSession();
        TestSupport::simConversations().createConversation(group, {{"kind", "group"}, {"chat", true}});
        Zelq::Controllers::CommunicationSession* conversation = nullptr;
        for (Zelq::Controllers::CommunicationSession* one :
             app->getCurrentSession()->commsSessionController()->getSessions())
            if (one->jid() == group)
                conversation = one;
        if (!conversation)
            return nullptr;
        // The participants join before the window is asked for, so it opens on a conversation that
        // already has them.
        for (const QString& participant : participants)
            TestSupport::simConversations().participantJoins(group, participant);
        Service::instance()->showUiForSession(group, true);
        QML::CommunicationsWindow* window = nullptr;
        // The lambda both fetches and tests the window, so on success the pointer is already in
        // place. When the time runs out the function gives null.
        if (!QTest::qWaitFor([&] { return (window = app->commsWindowManager()->getWindow(conversation)) != nullptr; }))
            return nullptr;
        window->show();
        // The window is handed out only once it is exposed, so that a test can work with its menu
        // bar straight away.
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Gives the texts of a newly built menu without triggering anything. A checked entry's text
    // comes back with "[x]" in front, which roomAccess relies on.
    QStringList ownMenu(bool pendingGuests) const
    {
        QMenu menu;
        m_Actions->addOwnParticipantMenuActions(&menu, m_Room, pendingGuests);
        return ParticipantRoom::texts(&menu);
    }

    // Adds the entries to a new menu each time, from the same m_Actions object. The flag for
    // waiting guests defaults to false, so cases that want the guests' entries must pass true.
    bool chooseOwn(const QString& text, bool pendingGuests = false)
    {
        QMenu menu;
        m_Actions->addOwnParticipantMenuActions(&menu, m_Room, pendingGuests);
        QAction* action = ParticipantRoom::entry(&menu, text);
        if (!action)
            return false;
        action->trigger();
        return true;
    }

    int activePageType() const
    {
        auto* page = qobject_cast<Utils::Settings::SettingsPage*>(app->getSettingsModel()->getActivePage());
        // A missing page and a page of another class both give -2, so a comparison with a real
        // type fails instead of dereferencing null.
        return page ? int(page->getType()) : -2;
    }

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    // Qt Test calls this after every data row, including a failed one, so no row inherits the
    // session, the boxes or the recorded state of the one before. The pointers are cleared before
    // the session they came from is closed.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        m_Room = nullptr;
        m_Actions = nullptr;
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        // Lets work queued by closing and resetting run now and not in the middle of the next row.
        QCoreApplication::processEvents();
    }

    // Choosing an access rule sends it; the next menu checks exactly that one.
    void roomAccess_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("request");
        // The "&" marks the shortcut letter and is part of the action's text, so the entry is
        // looked up with it.
        QTest::newRow("guests") << "Require only &guests to request access" << "moderatedRoom.setGuestJoinLocked";
        QTest::newRow("everyone") << "Require &everyone to request access" << "moderatedRoom.setAllJoinLocked";
        QTest::newRow("nobody") << "Allow everyone to &join automatically" << "moderatedRoom.setNoOneJoinLocked";
    }
    void roomAccess()
    {
        QFETCH(QString, entry);
        QFETCH(QString, request);
        openRoom({{Key::KConferenceModeratorControls, false}});
        QVERIFY(m_Actions);
        const QStringList rules{"Require only &guests to request access", "Require &everyone to request access",
                                "Allow everyone to &join automatically"};
        QStringList before = ownMenu(false);
        // A new room starts with the third rule in force. The three rules are the first entries of
        // the menu, which is why only those are compared.
        QCOMPARE(before.mid(0, 3), QStringList({rules.at(0), rules.at(1), "[x]" + rules.at(2)}));
        QVERIFY(chooseOwn(entry));
        // The menu has been built twice by now, by ownMenu and by chooseOwn. An entry shared
        // between the builds and connected in each would send two requests here. In the "nobody"
        // row the rule is already in force, and choosing it still sends one.
        QCOMPARE(requestsNamed(request).size(), 1);
        // Twice more: the entries stay connected once.
        QVERIFY(chooseOwn(entry));
        QCOMPARE(requestsNamed(request).size(), 2);
        const QStringList after = ownMenu(false).mid(0, 3);
        // The filter keeps every checked rule, so a second one left checked would make the lists
        // differ.
        QCOMPARE(after.filter(QStringLiteral("[x]")), QStringList({"[x]" + entry}));
    }

    // Accepting or declining every waiting guest asks first; Cancel sends nothing, Confirm
    // accepts at once and declines once the question has closed.
    void pendingGuests_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("button");
        QTest::newRow("accept, cancel") << true << "Cancel";
        QTest::newRow("accept, confirm") << true << "Confirm";
        QTest::newRow("decline, cancel") << false << "Cancel";
        QTest::newRow("decline, confirm") << false << "Confirm";
    }
    void pendingGuests()
    {
        QFETCH(bool, accept);
        QFETCH(QString, button);
        TestSupport::MessageBoxCleaner boxes;
        openRoom({{Key::KConferenceModeratorControls, false}});
        QVERIFY(m_Actions);
        TestSupport::simConversations().guestRequest(kRoom, QStringLiteral("Gary Guest"));
        // Checked first because without a waiting guest the comparison at the end would prove
        // nothing.
        QVERIFY(m_Room->getParticipants()->hasPendingGuestParticipants());
        const QStringList menu = ownMenu(true);
        QVERIFY(menu.contains("Accept All Incoming Requests to Join"));
        QVERIFY(menu.contains("Decline All Incoming Requests to Join"));

        QVERIFY(chooseOwn(accept ? "Accept All Incoming Requests to Join" : "Decline All Incoming Requests to Join",
                          true));
        const QString title = accept ? "Accept All Join Requests" : "Decline All Join Requests";
        // Waits for the question and requires exactly one box with this title.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::AllBoxes, title).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::AllBoxes, title).first();
        QCOMPARE(box->text(), accept ? QString("Are you sure you want to accept all incoming requests to join?")
                                     : QString("Are you sure you want to decline all incoming requests to join?"));
        // The texts are sorted, so the order in which the buttons are laid out does not matter
        // here.
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), QStringList({"Cancel", "Confirm"}));
        // With Cancel as the default, pressing Enter by accident neither admits nor turns away
        // anybody.
        QCOMPARE(box->getDefaultButton()->text(), QStringLiteral("Cancel"));

        const QString request = accept ? "comms.acceptAllPendingRequests" : "comms.rejectAllPendingRequests";
        QVERIFY(TestSupport::clickButton(box, button));
        const bool confirmed = button == QLatin1String("Confirm");
        // Accepting goes out inside the click; declining waits for the event loop.
        QCOMPARE(requestsNamed(request).size(), confirmed && accept ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(request).size(), confirmed ? 1 : 0);
        // Accepting and declining both leave nobody waiting; after Cancel the guest is still
        // there.
        QCOMPARE(m_Room->getParticipants()->hasPendingGuestParticipants(), !confirmed);
    }

    // The conversation window's Communication menu lists a group's participants, each with
    // its own menu; the profile entry opens that contact's card; newcomers show at once.
    void participantsInTheCommunicationMenu()
    {
        const QString team = QStringLiteral("team@rooms.kestrov.invalid");
        QML::CommunicationsWindow* window = groupWindow(team, {TestSupport::hugoJid(), TestSupport::elsaJid()}, {});
        QVERIFY(window);

        const auto contacts = app->getCurrentSession()->contactsManager();
        // The menu shows contact names and not addresses, so the expected texts are taken from the
        // session's contacts.
        const QString hugo = contacts->getContactByJid(TestSupport::hugoJid())->getName();
        const QString elsa = contacts->getContactByJid(TestSupport::elsaJid())->getName();
        TestSupport::MenuBarView bar(window);
        QVERIFY2(bar.open({QStringLiteral("Communications")}), qPrintable(bar.shownTexts().join('|')));
        QStringList shown = bar.shownTexts();
        const int heading = shown.indexOf(QStringLiteral("Participants"));
        QVERIFY2(heading >= 0, qPrintable(shown.join('|')));
        // Everything after the heading is taken as a participant, so an entry added below the
        // participants would fail this comparison. Both lists are sorted because the order of the
        // names is not under test.
        QStringList listed = shown.mid(heading + 1);
        listed.sort();
        QStringList expected{hugo, elsa};
        expected.sort();
        QCOMPARE(listed, expected);

        QVERIFY2(bar.open({QStringLiteral("Communications"), hugo, QStringLiteral("Profile")}),
                 qPrintable(bar.shownTexts().join('|')));
        // Clears what opening the window and the menus recorded, so the single card request must
        // come from the click.
        Service::instance()->clearRequests();
        QVERIFY2(bar.click(QStringLiteral("View Profile")), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.showContactCard")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("comms.showContactCard")).first().value("contact").toInt(),
                 contacts->getContactByJid(TestSupport::hugoJid())->getId());

        const QString third = QStringLiteral("mara.gallowmere@kestrov.invalid");
        // The newcomer joins after the menu has already been opened once, so this covers a list
        // that has to be updated and not one built for the first time.
        TestSupport::simConversations().participantJoins(team, third);
        QVERIFY2(bar.open({QStringLiteral("Communications")}), qPrintable(bar.shownTexts().join('|')));
        QTRY_VERIFY2(bar.isShown(contacts->getContactByJid(third)->getName()), qPrintable(bar.shownTexts().join('|')));
        window->close();
    }

    // Private Chat on a participant's entry of the conversation window's Communication menu
    // makes a one-to-one chat with that participant and opens a window for it.
    void privateChatFromTheCommunicationMenu()
    {
        const QString team = QStringLiteral("team@rooms.kestrov.invalid");
        QML::CommunicationsWindow* window = groupWindow(team, {TestSupport::hugoJid()},
                                                        {{Key::KChatEnabled, true},
                                                         {Key::KConferenceModeratorControls, true},
                                                         {Key::KTessaroParticipantManagement, true},
                                                         {Key::KParticipantMenuIgnoresState, true}});
        QVERIFY(window);
        Zelq::Controllers::CommsSessionController* comms = app->getCurrentSession()->commsSessionController();
        // There is no chat with hugo yet, so the one found later must come from the click.
        QVERIFY(!comms->getChatSession(TestSupport::hugoJid()));
        const QString hugo =
            app->getCurrentSession()->contactsManager()->getContactByJid(TestSupport::hugoJid())->getName();

        TestSupport::MenuBarView bar(window);
        QVERIFY2(bar.open({QStringLiteral("Communications"), hugo}), qPrintable(bar.shownTexts().join('|')));
        QVERIFY2(bar.click(QStringLiteral("Private Chat")), qPrintable(bar.shownTexts().join('|')));
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.createChat")).size(), 1);
        Zelq::Controllers::CommunicationSession* chat = nullptr;
        // The lookup is repeated until the chat exists, and the assignment leaves it in chat for
        // the checks that follow.
        QTRY_VERIFY((chat = comms->getChatSession(TestSupport::hugoJid())));
        QVERIFY(chat->getChat());
        QVERIFY(!chat->isGroup());
        QML::CommunicationsWindow* chatWindow = nullptr;
        QTRY_VERIFY((chatWindow = app->commsWindowManager()->getWindow(chat)));
        // groupWindow sets the policy that gives each conversation its own window, so the chat
        // must not reuse the group's.
        QVERIFY(chatWindow != window);
        QTRY_VERIFY(chatWindow->isVisible());
        window->close();
        chatWindow->close();
    }

    // "Configure Room" opens the preferences at the room's dial-in number.
    void configureRoom()
    {
        // These values and the "tessaro" variant are what makes the entry appear. noConfigureRoom
        // starts from the same values and changes one condition in each row.
        openRoom({{Key::KAudioCallsEnabled, true},
                  {Key::KConferenceBridgeAutoDetect, false},
                  {Key::KRoomsUseYrv, false}},
                 QStringLiteral("tessaro"));
        QVERIFY(m_Actions);
        // The menu entry hands its target to the application as properties on this shared action,
        // so the action is fetched before the entry is chosen.
        QAction* preferences = app->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionPreferences);
        QVERIFY(preferences);
        // The application reads the place from the action and clears it.
        QVERIFY(chooseOwn(QStringLiteral("Configure Room")));
        // An unset property reads as an invalid QVariant. That alone would also hold if nothing
        // had been set, so the page type below is what shows that the place was used.
        for (const char* name : {"SettingsPageTypeProperty", "SettingsSectionTypeProperty", "SettingsItemTextIdProperty"})
            QVERIFY2(!preferences->property(name).isValid(), name);
        QCOMPARE(activePageType(), 7);
    }

    // Outside the desktop's Tessaro mode, or with another room service, no "Configure Room".
    void noConfigureRoom_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("key");
        // A key of -1 means that no value is changed and only the variant differs.
        QTest::newRow("desktop") << "desktop" << -1;
        QTest::newRow("rooms on the video service") << "tessaro" << int(Key::KRoomsUseYrv);
        QTest::newRow("bridge detection") << "tessaro" << int(Key::KConferenceBridgeAutoDetect);
    }
    void noConfigureRoom()
    {
        QFETCH(QString, variant);
        QFETCH(int, key);
        QMap<int, QVariant> values{{Key::KAudioCallsEnabled, true},
                                   {Key::KConferenceBridgeAutoDetect, false},
                                   {Key::KRoomsUseYrv, false}};
        // insert replaces the value already in the map. For "bridge detection"
        // KConferenceBridgeAutoDetect goes from false to true while the other two stay as they
        // are.
        if (key >= 0)
            values.insert(key, true);
        openRoom(values, variant);
        QVERIFY(m_Actions);
        // The menu is read without waiting guests, and the lookup needs the whole text to match,
        // so renaming the entry would let this pass unnoticed. configureRoom, which needs the same
        // text to be present, would then fail.
        QVERIFY(!ownMenu(false).contains(QStringLiteral("Configure Room")));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestParticipantMenusApp, ZULKApplication, Initialized)
#include "tst_participant_menus_app.moc"
