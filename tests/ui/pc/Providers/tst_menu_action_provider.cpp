/*
 * Exercises the menu action provider against a simulated service and checks the texts, visibility,
 * enabled state, shortcuts, menu layouts and core actions of its commands. Every test row runs
 * with a fresh provider from init(), while the client lasts for the whole run. A session test sets
 * the simulated configuration through openSession(), hands the session to the provider through
 * startSession(), and then reads the outcome from the provider's QActions. The five-digit numbers
 * in the tables are command ids, valid from 10000 to 10037. Deferred deletions are flushed by
 * hand, because a test does not return to an event loop between its steps.
 */
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/product.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <sim_part.h>
#include <test_main.h>
#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/Helper.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using A = Providers::MenuActionId;
using Zelq::Sessions::SessionManagerBase;

namespace {

using TestSupport::LogCapture;

// Translates just two source texts of one context. A null QString for the rest tells Qt to try the
// next translator and finally to use the source text, so untranslated commands keep their English
// wording.
class FakeTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The context has to match first: "Exit" requested by another class stays untranslated.
        if (QByteArray(context) != "Providers::MenuActionProvider")
            return QString();
        if (QByteArray(sourceText) == "Exit")
            return QStringLiteral("Beenden");
        // The placeholder is kept in the translation, because the product name is filled in after
        // the lookup.
        if (QByteArray(sourceText) == "&About %1")
            return QStringLiteral("&Über %1");
        return QString();
    }
    // A QTranslator that has loaded no file reports itself empty, and Qt announces no language
    // change when an empty one is installed.
    bool isEmpty() const override { return false; }
};

// The configuration values the provider reads; each row sets every one of them.
const QList<int> kConfigKeys = {97, 103, 110, 118, 119, 125, 390, 418, 482, 506};

// The commands whose state follows the session.
const QList<int> kSessionCommands = {10002, 10007, 10008, 10009, 10012, 10013, 10017, 10019,
                                     10020, 10021, 10022, 10023, 10024, 10037};

// Turns one menu entry into a string that a table can hold: "-" for a separator, "[title]" for a
// sub-menu, otherwise "text|shortcut". A command without a shortcut keeps the bar, as in "With
// Phone|", so a lost or unexpected key shows up in the comparison.
QString describe(QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    if (action->menu())
        return QLatin1Char('[') + action->menu()->title() + QLatin1Char(']');
    // PortableText spells keys the same on each platform and in each language, so "Ctrl+P" can be
    // written literally in the tables.
    return action->text() + QLatin1Char('|') + action->shortcut().toString(QKeySequence::PortableText);
}

// Lists the entries in menu order. Hidden actions remain in QMenu::actions(), so they are filtered
// out here to get what a user would see.
QStringList visibleEntries(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            entries << describe(action);
    return entries;
}

// Opens the settings of the user who is signed in to the session. The session is dereferenced, so
// it must not be null or already closed.
Zelq::Setting::Settings userSettings(SessionManagerBase* session)
{
    return Zelq::Setting::Settings(0, session->userLocalData());
}

} // namespace

// Qt Test calls each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The client is only borrowed and has to outlive this object.
class TestMenuActionProvider : public QObject
{
    Q_OBJECT

public:
    explicit TestMenuActionProvider(Zelq::Client* client) : m_Client(client) {}

private:
    Zelq::Client* m_Client;
    // Created with a null parent, so this pointer is its only owner.
    std::unique_ptr<Providers::MenuActionProvider> m_Provider;

    static Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }
    // Gives a borrowed pointer that dies with the provider. It is null for an id outside the valid
    // range, so callers that dereference it must pass a valid id.
    QAction* action(int id) const { return m_Provider->getAction(id); }

    // Takes a QAction getter such as &QAction::isVisible and returns the session commands for
    // which it is true. The result follows the ascending order of kSessionCommands, so expected
    // lists must be ascending as well: {10008, 10007} would never match.
    QList<int> commandsWhere(bool (QAction::*state)() const) const
    {
        QList<int> ids;
        for (int id : kSessionCommands)
            if ((action(id)->*state)())
                ids << id;
        return ids;
    }

    // A signed-in session with the given configuration values true and all others false.
    SessionManagerBase* openSession(const QList<int>& trueKeys, bool guest = false,
                                    int callCenter = 0)
    {
        // Writes false as well as true, so a row does not depend on the simulator's defaults. This
        // and the feature switches below are set before the session opens, so that it starts with
        // them.
        for (int key : kConfigKeys)
            TestSupport::simSession().setConfigValue(key, trueKeys.contains(key));
        TestSupport::simSession().enableFeature(QStringLiteral("guest"), guest);
        // One number covers three cases: 0 leaves the feature off, 1 turns it on without an
        // assigned service, 2 turns it on with one.
        TestSupport::simSession().enableFeature(QStringLiteral("callCenter"), callCenter > 0);
        TestSupport::simSession().setCallCenterServiceAssigned(callCenter == 2);
        service()->openTestSession();
        return m_Client->currentSession();
    }

    // The application's session calls, in their order; the factory lives with the session.
    Zelq::Actions::ActionsProviderFactory* startSession(SessionManagerBase* session, bool mail = true)
    {
        m_Provider->updateSessionActions(session);
        m_Provider->updateContactActions(session);
        m_Provider->setSignedIn(true);
        auto* factory = new Zelq::Actions::ActionsProviderFactory(session, session);
        // Set before the provider receives the factory, so the provider finds the final answer at
        // once. Passing false plays a user without a default mail application.
        factory->getDefaultEmailAppEnabler()->setDefaultMailApp(mail);
        m_Provider->setActionsProviderFactory(factory);
        return factory;
    }

    // Closes the session and then runs the pending deleteLater() calls, so that objects scheduled
    // for deletion are really gone before the test continues. Without the flush, a later check
    // could still meet a session object that is only waiting to be deleted.
    void closeSession()
    {
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Runs before each row. The service is reset first, so the provider is created against a clean
    // simulation.
    void init()
    {
        service()->reset();
        m_Provider.reset(Providers::MenuActionProvider::create(nullptr));
    }
    // Reverses the order of init(): the provider goes first, so nothing the service signals while
    // it resets can reach it.
    void cleanup()
    {
        m_Provider.reset();
        service()->reset();
    }

    // Walks the whole id range, with LastValue as the exclusive end, so an id added without an
    // action or a text fails here with its number. The null check has to come first: a failed
    // QVERIFY2 leaves the function before the pointer is used.
    void everyValueHasAnActionWithText()
    {
        for (int id = A::ActionAbout; id < A::LastValue; ++id) {
            QVERIFY2(action(id), qPrintable(QString::number(id)));
            QVERIFY2(!action(id)->text().isEmpty(), qPrintable(QString::number(id)));
            QCOMPARE(action(id)->text(), m_Provider->getActionText(id));
        }
        // The number is checked next to the name, so renumbering the enum fails even though the
        // name still compiles.
        QCOMPARE(m_Provider->getSourceType(), Zelq::Actions::Source::MenuActions);
        QCOMPARE(int(m_Provider->getSourceType()), 10);
    }

    // These are the texts of a new provider without a session. The two retrieve commands then
    // carry the short wording meant for a shared sub-menu; callsMenu() covers the wording used
    // when one of them stands alone.
    void texts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("about") << 10000 << "&About Kestrov Connect";
        QTest::newRow("options") << 10001 << "&Options...";
        QTest::newRow("call center") << 10002 << "Call Ce&nter";
        QTest::newRow("retrieve, both shown") << 10007 << "With Kestrov Connect";
        QTest::newRow("retrieve with phone, both shown") << 10008 << "With Phone";
        QTest::newRow("pull") << 10009 << "&Pull Call";
        QTest::newRow("sort first") << 10010 << "Sort by First Name";
        QTest::newRow("sign out") << 10014 << "&Sign Out";
        QTest::newRow("exit") << 10015 << "Exit";
        QTest::newRow("guest link") << 10024 << "Generate &New Guest Link";
        QTest::newRow("decline all") << 10036 << "Decline All Incoming Requests to Join";
        QTest::newRow("test call") << 10037 << "&Test Call";
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(action(id)->text(), text);
    }

    // Probes the values directly outside the range, 10038 above and 9999 below, plus a negative
    // one. LastValue only marks the end and has no action of its own.
    void unknownValues_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("last value") << 10038;
        QTest::newRow("below") << 9999;
        QTest::newRow("negative") << -1;
    }
    void unknownValues()
    {
        QFETCH(int, id);
        // Created before the lookups, because it has to be in place when they log. For id 9999 the
        // expected message is "no such action: 9999".
        LogCapture log;
        QVERIFY(!m_Provider->getAction(id));
        QVERIFY(m_Provider->getActionText(id).isEmpty());
        QVERIFY2(log.contains(QStringLiteral("no such action: %1").arg(id), 4), qPrintable(log.texts(4).join('\n')));
    }

    // Installing a translator does not alter texts already stored in QActions; retranslate() has
    // to look them up again. The second half checks the way back, so the provider must translate
    // from the source text and not from the text currently shown.
    void textsFollowTheLanguage()
    {
        FakeTranslator translator;
        QCoreApplication::installTranslator(&translator);
        m_Provider->retranslate();
        QCOMPARE(action(A::ActionQuit)->text(), QStringLiteral("Beenden"));
        QCOMPARE(action(A::ActionAbout)->text(), QStringLiteral("&Über Kestrov Connect"));
        QCoreApplication::removeTranslator(&translator);
        m_Provider->retranslate();
        QCOMPARE(action(A::ActionQuit)->text(), QStringLiteral("Exit"));
    }

    // Configuration x guest and call-center handlers x meeting platform.
    void sessionRules_data()
    {
        // A row states the complete result: any session command absent from "visible" must be
        // hidden, so a command that appears by mistake fails too.
        QTest::addColumn<QList<int>>("config");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<int>("callCenter"); // 0 none, 1 not assigned, 2 assigned
        QTest::addColumn<int>("platform");   // -1: the own contact never reports
        QTest::addColumn<QString>("roomAddress");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QList<int>>("disabled"); // among the visible ones
        QTest::addColumn<int>("crossLaunch"); // -1: not emitted

        using L = QList<int>;
        QTest::newRow("nothing configured") << L{} << false << 0 << -1 << "" << L{} << L{} << -1;
        QTest::newRow("all calls")
            << L{125, 119, 418, 118, 110} << false << 0 << -1 << ""
            << L{10007, 10008, 10009, 10037} << L{} << -1;
        // Compared with the row above, 125, 118 and 110 are gone. That leaves 10008 alone: 418 and
        // 119 are enough for retrieving with the phone, but not for 10007, 10009 or 10037.
        QTest::newRow("park only with phone")
            << L{418, 119} << false << 0 << -1 << "" << L{10008} << L{} << -1;
        QTest::newRow("contact list and emergency address")
            << L{390, 482} << false << 0 << -1 << "" << L{10012, 10013, 10017} << L{} << -1;
        // The feature is on in this row and the next; only the assignment differs, and it alone
        // decides whether 10002 shows.
        QTest::newRow("call center not assigned")
            << L{} << false << 1 << -1 << "" << L{} << L{} << -1;
        QTest::newRow("call center assigned")
            << L{} << false << 2 << -1 << "" << L{10002} << L{} << -1;
        // Without the guest feature 10024 stays hidden, while 10022 and 10023 are shown and
        // enabled. With the feature, in the next row, all three are shown but start disabled until
        // the handler enables them.
        QTest::newRow("my room without guest handler")
            << L{97, 103} << false << 0 << -1 << "" << L{10019, 10022, 10023} << L{} << -1;
        QTest::newRow("my room with guest handler")
            << L{97, 103} << true << 0 << -1 << "" << L{10019, 10022, 10023, 10024}
            << L{10022, 10023, 10024} << -1;
        // Adding 506 swaps the command groups: 10019 and 10022 to 10024 disappear, 10020 and 10021
        // take their place.
        QTest::newRow("cross-launch rooms")
            << L{97, 103, 506} << true << 0 << -1 << "" << L{10020, 10021} << L{} << -1;
        // Platform 1 leaves the commands as they were before any report, but the provider still
        // emits its signal once, carrying false.
        QTest::newRow("bridge platform, guest link not offered yet")
            << L{97, 103} << true << 0 << 1 << "" << L{10019, 10022, 10023, 10024}
            << L{10022, 10023, 10024} << 0;
        // Platform 2 and a room address are not enough on their own. Without 506 the commands stay
        // with the first group and the signal carries false.
        QTest::newRow("cloud platform ignored without 506")
            << L{97} << false << 0 << 2 << "https://pluvo.invalid/r/1" << L{10019, 10022} << L{}
            << 0;
        // With 506 and platform 2 but an empty address, neither group is shown. The signal still
        // carries true, so it depends on the platform and not on the address.
        QTest::newRow("cloud platform without room address")
            << L{97, 103, 506} << true << 0 << 2 << "" << L{} << L{} << 1;
        QTest::newRow("cloud platform with room address")
            << L{97, 103, 506} << true << 0 << 2 << "https://pluvo.invalid/r/1"
            << L{10020, 10021} << L{} << 1;
    }
    void sessionRules()
    {
        QFETCH(QList<int>, config);
        QFETCH(bool, guest);
        QFETCH(int, callCenter);
        QFETCH(int, platform);
        QFETCH(QString, roomAddress);
        QFETCH(QList<int>, visible);
        QFETCH(QList<int>, disabled);
        QFETCH(int, crossLaunch);

        SessionManagerBase* session = openSession(config, guest, callCenter);
        QVERIFY(session);
        startSession(session);
        // Attached after startSession(), so signals emitted while the session starts are not
        // counted. Only the meetingPlatformChanged() call below can add to it.
        QSignalSpy crossLaunchSpy(m_Provider.get(),
                                  &Providers::MenuActionProvider::crosslaunchActivationChanged);
        if (platform >= 0) {
            Zelq::Contacts::IContact* own = session->contactsManager()->ownContact().Ptr();
            QVERIFY(own);
            own->setPluvoMyPersonalRoomUrl(roomAddress);
            own->setMeetingPlatform(platform);
            // This test does not connect the contact's signals, so it notifies the provider
            // itself. One call after both values are set means exactly one emission is expected.
            m_Provider->meetingPlatformChanged();
        }

        QCOMPARE(commandsWhere(&QAction::isVisible), visible);
        // What the user sees disabled.
        QList<int> shownDisabled;
        for (int id : visible)
            if (!action(id)->isEnabled())
                shownDisabled << id;
        // The enabled state of hidden commands is deliberately left out, since a row only
        // describes what is on screen.
        QCOMPARE(shownDisabled, disabled);
        if (crossLaunch < 0) {
            QCOMPARE(crossLaunchSpy.count(), 0);
        } else {
            QCOMPARE(crossLaunchSpy.count(), 1);
            QCOMPARE(crossLaunchSpy.at(0).at(0).toBool(), crossLaunch == 1);
        }
    }

    // The platform arrives before the address here, the reverse of sessionRules(). The link
    // commands must therefore appear on the address signal alone, without another platform change.
    void roomAddressChangeShowsMeetingLink()
    {
        SessionManagerBase* session = openSession({97, 506});
        startSession(session, false);
        Zelq::Contacts::IContact* own = session->contactsManager()->ownContact().Ptr();
        // As the application wires the own contact.
        connect(own, &Zelq::Contacts::IContact::meetingPlatformChanged, m_Provider.get(),
                &Providers::MenuActionProvider::meetingPlatformChanged);
        connect(own, &Zelq::Contacts::IContact::pluvoMyPersonalRoomUrlChanged, m_Provider.get(),
                &Providers::MenuActionProvider::usePluvoMeetingPlatformUrlChanged);
        own->setMeetingPlatform(2);
        // Platform 2 is already known, but the address is still empty, so there is no link to copy
        // yet.
        QVERIFY(!action(A::ActionCopyMeetingLink)->isVisible());
        own->setPluvoMyPersonalRoomUrl(QStringLiteral("https://pluvo.invalid/r/1"));
        QVERIFY(action(A::ActionCopyMeetingLink)->isVisible());
        QVERIFY(action(A::ActionCopyMeetingLink)->isEnabled());
        QVERIFY(action(A::ActionEmailMeetingLink)->isVisible());
        QVERIFY(!action(A::ActionEmailMeetingLink)->isEnabled()); // no mail application
    }

    // The email command needs a default mail application as well as the handler's permission, so
    // both rows expect the same for copy and reset and differ only for email.
    void guestHandlerDrivesGuestCommands_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("mail application") << true;
        QTest::newRow("no mail application") << false;
    }
    void guestHandlerDrivesGuestCommands()
    {
        QFETCH(bool, mail);
        SessionManagerBase* session = openSession({97, 103}, true);
        startSession(session, mail);
        QAction* copy = action(A::ActionCopyGuestInvitation);
        QAction* email = action(A::ActionEmailGuestInvitation);
        QAction* reset = action(A::ActionResetGuestLink);
        QVERIFY(!copy->isEnabled() && !email->isEnabled() && !reset->isEnabled());

        // The test makes no call on the provider from here on: the simulated handler's changes
        // must reach it through the links made in startSession().
        TestSupport::simSession().setGuestFeatureActionsEnabled(true);
        QVERIFY(copy->isEnabled());
        QVERIFY(reset->isEnabled());
        QCOMPARE(email->isEnabled(), mail);

        TestSupport::simSession().setGuestFeatureActionsEnabled(false);
        QVERIFY(!copy->isEnabled() && !email->isEnabled() && !reset->isEnabled());

        // A generated invitation enables copying and mailing again although the actions were just
        // switched off. Reset stays disabled, so the three commands cannot share a single flag.
        TestSupport::simSession().generateGuestInvitation(QStringLiteral("alice-room"));
        QVERIFY(copy->isEnabled());
        QCOMPARE(email->isEnabled(), mail);
        QVERIFY(!reset->isEnabled());
    }

    // Starts with the feature on but unassigned, then switches the assignment both ways within one
    // session. Visibility must follow at once, not only when a session starts.
    void callCenterFollowsItsHandler()
    {
        SessionManagerBase* session = openSession({}, false, 1);
        startSession(session);
        QAction* callCenter = action(A::ActionCallCenterQueues);
        QVERIFY(!callCenter->isVisible());
        TestSupport::simSession().setCallCenterServiceAssigned(true);
        QVERIFY(callCenter->isVisible());
        TestSupport::simSession().setCallCenterServiceAssigned(false);
        QVERIFY(!callCenter->isVisible());
    }

    // Entries use the format of describe(). An empty parkMenu means that the calls menu must hold
    // no sub-menu at all, even when one was passed in.
    void callsMenu_data()
    {
        QTest::addColumn<QList<int>>("config");
        QTest::addColumn<bool>("ownParkMenu");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("parkMenu");

        // With both retrieve commands available they move into a sub-menu with short texts, and
        // the first gets Ctrl+R. A single available one stands directly in the menu with the full
        // text and takes the key itself.
        const QStringList both = {"&Pull Call|Ctrl+P", "[Retrieve Parked Call]", "-"};
        const QStringList sub = {"With Kestrov Connect|Ctrl+R", "With Phone|"};
        QTest::newRow("both retrieve commands, given sub-menu")
            << QList<int>{125, 118, 119, 418} << true << both << sub;
        QTest::newRow("both retrieve commands, new sub-menu")
            << QList<int>{125, 118, 119, 418} << false << both << sub;
        QTest::newRow("only retrieve with phone")
            << QList<int>{119, 418} << true
            << QStringList{"&Retrieve Parked Call|Ctrl+R", "-"} << QStringList{};
        QTest::newRow("only server-side retrieve")
            << QList<int>{125, 118, 119} << false
            << QStringList{"&Pull Call|Ctrl+P", "&Retrieve Parked Call|Ctrl+R", "-"} << QStringList{};
    }
    void callsMenu()
    {
        QFETCH(QList<int>, config);
        QFETCH(bool, ownParkMenu);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, parkMenu);

        startSession(openSession(config));
        QMenu calls;
        // The calls menu is the parent, so the sub-menu is deleted with it even in the row where
        // the provider does not insert it.
        QMenu* park = ownParkMenu ? new QMenu(QStringLiteral("Retrieve Parked Call"), &calls) : nullptr;
        m_Provider->addCallPullAndParkActions(&calls, park);
        QCOMPARE(visibleEntries(&calls), menu);
        QMenu* shownPark = nullptr;
        // Goes through all entries, hidden ones included, so a sub-menu that was added and then
        // merely hidden also counts.
        for (QAction* entry : calls.actions())
            if (entry->menu())
                shownPark = entry->menu();
        QCOMPARE(shownPark != nullptr, !parkMenu.isEmpty());
        if (shownPark) {
            QCOMPARE(visibleEntries(shownPark), parkMenu);
            if (park)
                QCOMPARE(shownPark, park);
        }
        // Holds for every row, including the one where the pull command is not visible: its key is
        // set regardless.
        QCOMPARE(action(A::ActionCallPull)->shortcut(),
                 Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPullCall));
    }

    // A key held by two actions triggers neither, so Ctrl+R moves rather than doubles.
    void retrieveKeyStaysOnOneCommand()
    {
        // Only the phone variant is available, so it gets the key. The same provider then serves a
        // second session, which is where a leftover key would show.
        startSession(openSession({119, 418}));
        QMenu first;
        m_Provider->addCallPullAndParkActions(&first, nullptr);
        QCOMPARE(action(A::ActionCallParkRetrieveQorx)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        closeSession();

        // Adding 125 makes both variants available. The key must go to the other command and also
        // be cleared from the phone variant, which still held it from the first session.
        startSession(openSession({125, 119, 418}));
        QMenu second;
        m_Provider->addCallPullAndParkActions(&second, nullptr);
        QCOMPARE(action(A::ActionCallParkRetrieveSIP)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(action(A::ActionCallParkRetrieveQorx)->shortcut().isEmpty());
    }

    // An invalid QVariant means that nothing is stored under that key. Last name has no column
    // because it is always expected to be the opposite of first name.
    void sortMenuChecksFromSettings_data()
    {
        QTest::addColumn<QVariant>("sortField");
        QTest::addColumn<QVariant>("showOffline");
        QTest::addColumn<QVariant>("showPhotos");
        QTest::addColumn<bool>("firstChecked");
        QTest::addColumn<bool>("offlineChecked");
        QTest::addColumn<bool>("photosChecked");
        // The defaults are sorting by last name, with offline contacts and photos shown. An empty
        // or unrecognised sort field falls back to last name too.
        QTest::newRow("nothing stored") << QVariant() << QVariant() << QVariant() << false << true << true;
        QTest::newRow("empty sort field") << QVariant(QString()) << QVariant() << QVariant() << false << true << true;
        QTest::newRow("first name")
            << QVariant(Zelq::Models::Helper::FIRST_NAME) << QVariant(false) << QVariant(false) << true
            << false << false;
        QTest::newRow("last name")
            << QVariant(Zelq::Models::Helper::LAST_NAME) << QVariant(true) << QVariant(true) << false
            << true << true;
        QTest::newRow("unknown text") << QVariant(QStringLiteral("nickname")) << QVariant() << QVariant()
                                      << false << true << true;
    }
    void sortMenuChecksFromSettings()
    {
        QFETCH(QVariant, sortField);
        QFETCH(QVariant, showOffline);
        QFETCH(QVariant, showPhotos);
        QFETCH(bool, firstChecked);
        QFETCH(bool, offlineChecked);
        QFETCH(bool, photosChecked);

        SessionManagerBase* session = openSession({390});
        startSession(session);
        Zelq::Setting::Settings settings = userSettings(session);
        const QList<QPair<Zelq::Setting::UserKey, QVariant>> values = {
            {Zelq::Setting::PrimarySortField, sortField},
            {Zelq::Setting::ShowOfflineContacts, showOffline},
            {Zelq::Setting::ShowProfilePictures, showPhotos}};
        // Invalid values are skipped, so the key stays absent and the default is tested, not a
        // stored empty value.
        for (const auto& value : values)
            if (value.second.isValid())
                settings.setValue(value.first, value.second);

        QWidget owner;
        // With no menu passed in, the provider creates one under the given parent. The settings
        // were written after the session started, so the check marks must be read when the menu is
        // built. QPointer turns null if the menu is deleted, which the last check relies on.
        QPointer<QMenu> menu = m_Provider->getSortContactsMenuItems(nullptr, &owner);
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Sort Contacts"));
        QCOMPARE(visibleEntries(menu),
                 (QStringList{"Sort by First Name|", "Sort by Last Name|", "-",
                              "Show Offline Contacts|", "Show Profile Photos|"}));
        QCOMPARE(action(A::ActionContactSortByFirstName)->isChecked(), firstChecked);
        QCOMPARE(action(A::ActionContactSortByLastName)->isChecked(), !firstChecked);
        QCOMPARE(action(A::ActionContactShowOfflineContacts)->isChecked(), offlineChecked);
        QCOMPARE(action(A::ActionContactShowProfilePhotos)->isChecked(), photosChecked);
        // Owned by the given parent, so hiding it keeps it.
        emit menu->aboutToHide();
        // If hiding had scheduled the menu for deletion, this flush would carry it out and the
        // next check would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menu);
    }

    // Choosing either command must write the sort field and move the check mark, so that the store
    // and the menu agree after each step.
    void sortCommandsActAsRadioPair()
    {
        SessionManagerBase* session = openSession({});
        startSession(session);
        QMenu menu;
        m_Provider->getSortContactsMenuItems(&menu, nullptr);
        QAction* first = action(A::ActionContactSortByFirstName);
        QAction* last = action(A::ActionContactSortByLastName);
        // Opens the settings again on each call, so each check looks up the value stored at that
        // moment.
        const auto stored = [session] {
            return userSettings(session).value(Zelq::Setting::PrimarySortField).toString();
        };

        first->trigger();
        QCOMPARE(stored(), Zelq::Models::Helper::FIRST_NAME);
        QVERIFY(first->isChecked() && !last->isChecked());

        // A checkable action on its own flips its mark on each trigger, so a repeated choice could
        // uncheck the command and leave neither one checked.
        first->trigger(); // choosing the checked one again keeps it
        QCOMPARE(stored(), Zelq::Models::Helper::FIRST_NAME);
        QVERIFY(first->isChecked() && !last->isChecked());

        last->trigger();
        QCOMPARE(stored(), Zelq::Models::Helper::LAST_NAME);
        QVERIFY(!first->isChecked() && last->isChecked());
    }

    // Both builds use the same two actions, so connecting them again on each build would make one
    // click write twice.
    void oneConnectionPerSortActionAfterTwoBuilds()
    {
        SessionManagerBase* session = openSession({});
        startSession(session);
        LogCapture log;
        QWidget owner;
        m_Provider->getSortContactsMenuItems(nullptr, &owner);
        m_Provider->getSortContactsMenuItems(nullptr, &owner);
        QVERIFY2(!log.contains(QStringLiteral("___uniq_conn4_chk___"), 4), qPrintable(log.texts(4).join('\n')));

        // Watches from after the second build, so only the triggers count. The expected totals are
        // 1 and then 2; a doubled connection would already give 2 after the first trigger.
        QSignalSpy writes(Zelq::Setting::Settings::getNotifier(),
                          &Zelq::Setting::SettingsNotifier::settingsChanged);
        action(A::ActionContactSortByFirstName)->trigger();
        QCOMPARE(writes.count(), 1);
        action(A::ActionContactSortByLastName)->trigger();
        QCOMPARE(writes.count(), 2);
    }

    // The provider outlives every session; a closed one must not be touched again.
    void closedSessionIsForgotten()
    {
        SessionManagerBase* session = openSession({97, 103, 506});
        startSession(session);
        // Stored on purpose as the opposite of the default. If the provider still read this user's
        // settings after closing, first name would be checked below.
        userSettings(session).setValue(Zelq::Setting::PrimarySortField,
                                       Zelq::Models::Helper::FIRST_NAME);
        closeSession();

        QSignalSpy crossLaunch(m_Provider.get(),
                               &Providers::MenuActionProvider::crosslaunchActivationChanged);
        // In an open session this call emits once, as sessionRules() shows. No emission means that
        // the provider has dropped the session.
        m_Provider->meetingPlatformChanged();
        QCOMPARE(crossLaunch.count(), 0);

        // Without a session the store has no user: the defaults show, nothing is stored.
        QPointer<QMenu> menu = m_Provider->getSortContactsMenuItems(nullptr, nullptr);
        // Last name is the default, although the closed session's user had first name stored.
        QVERIFY(action(A::ActionContactSortByLastName)->isChecked());
        // The check mark still has to move without a session, even though there is no user to
        // store the choice for.
        action(A::ActionContactSortByFirstName)->trigger();
        QVERIFY(action(A::ActionContactSortByFirstName)->isChecked());
        // A parentless menu goes once hidden.
        emit menu->aboutToHide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!menu);
    }

    // The mail enabler belongs to the session's factory.
    void mailEnablerForgottenWithItsFactory()
    {
        // The factory pointer is kept so that it can be deleted while the session stays open,
        // which separates the life of the enabler from that of the session.
        SessionManagerBase* session = openSession({97, 103}, true);
        Zelq::Actions::ActionsProviderFactory* factory = startSession(session, true);
        m_Provider->enableGuestActions(true);
        QVERIFY(action(A::ActionEmailGuestInvitation)->isEnabled());
        delete factory;
        // Enabling again makes the provider evaluate the mail condition anew. With the enabler
        // gone, email counts as unavailable, while copying needs no mail application and stays
        // enabled.
        m_Provider->enableGuestActions(true);
        QVERIFY(!action(A::ActionEmailGuestInvitation)->isEnabled());
        QVERIFY(action(A::ActionCopyGuestInvitation)->isEnabled());
    }

    // Pairs a menu command's id with the id of the core action it must trigger. The two number
    // ranges are unrelated, so the mapping has to be spelled out.
    void commandsTriggerTheirCoreActions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("coreAction");
        QTest::newRow("retrieve") << 10007 << 26;
        QTest::newRow("retrieve with phone") << 10008 << 27;
        QTest::newRow("pull") << 10009 << 28;
        QTest::newRow("add contact") << 10006 << 20;
        QTest::newRow("test call") << 10037 << 30;
        QTest::newRow("copy guest link") << 10022 << 37;
        QTest::newRow("email guest link") << 10023 << 38;
        QTest::newRow("reset guest link") << 10024 << 39;
        QTest::newRow("call center") << 10002 << 40;
    }
    void commandsTriggerTheirCoreActions()
    {
        QFETCH(int, id);
        QFETCH(int, coreAction);
        SessionManagerBase* session = openSession({});
        startSession(session);
        // A second factory replaces the first provider: one link per command.
        m_Provider->setActionsProviderFactory(new Zelq::Actions::ActionsProviderFactory(session, session));
        // Drops what opening the session recorded, so that only requests caused by the trigger
        // remain.
        service()->clearRequests();
        // A disabled QAction ignores trigger(), and this session has every configuration value
        // false, so the command is enabled by hand. The test is about the link, not the rules.
        action(id)->setEnabled(true);
        action(id)->trigger();
        // One trigger of the core action (what the core then does is its own).
        QVariantList triggers;
        for (const QVariant& entry : service()->requests())
            if (entry.toMap().value("what").toString() == QLatin1String("action.trigger"))
                triggers << entry;
        // A link left over from the first factory would record a second trigger here.
        QCOMPARE(triggers.size(), 1);
        // The trigger must also be the first request, so nothing else reaches the service ahead of
        // it.
        QCOMPARE(service()->requests().first().toMap().value("what").toString(), QStringLiteral("action.trigger"));
        QCOMPARE(triggers.first().toMap().value("args").toMap().value("id").toInt(), coreAction);

        // The provider offers these six core actions in this order. The guest link actions 37 to
        // 39 are linked to commands but are not among them.
        QList<int> offered;
        for (const Zelq::Actions::ActionData& data : m_Provider->getActions())
            offered << data.getId();
        QCOMPARE(offered, (QList<int>{26, 27, 28, 20, 30, 40}));
    }

    // Compares every entry, hidden ones included, so the layout can be checked without a session.
    // Commands appear by object name, which is their id as text, and sub-menus by title.
    void persistentMenuLayout()
    {
        QPointer<QMenu> menu = m_Provider->getPersistentActionsMenu();
        QStringList names;
        for (QAction* entry : menu->actions())
            names << (entry->isSeparator() ? QStringLiteral("-")
                      : entry->menu()      ? entry->menu()->title()
                                           : entry->objectName());
        QCOMPARE(names, (QStringList{"10009", "Retrieve Parked Call", "-", "Sort Contacts", "-",
                                     "10037", "10003", "10004", "10001", "10002", "10017", "-",
                                     "10018", "-", "10000", "10016", "-", "10014", "10015"}));
        // Its owner deletes it, not hiding.
        emit menu->aboutToHide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menu);
        // Not deleted on hiding, so the caller has to do it; here that is the test.
        delete menu;
    }

    // The counterpart to the persistent menu: this one schedules its own deletion when it hides. A
    // caller must not keep a plain pointer to it past that point.
    void actionsMenuGoesWhenHidden()
    {
        QPointer<QMenu> menu = m_Provider->getActionsMenu();
        QStringList subMenus;
        for (QAction* entry : menu->actions())
            if (entry->menu())
                subMenus << entry->menu()->title();
        QCOMPARE(subMenus, (QStringList{"Retrieve Parked Call", "Sort Contacts"}));
        QVERIFY(menu->actions().contains(action(A::ActionQuit)));
        // The menu is never shown in this test, so the signal is emitted by hand.
        emit menu->aboutToHide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!menu);
        QVERIFY(action(A::ActionQuit)); // the commands stay with the provider
    }
};

// The declaration order matters, because destruction runs in reverse: the test goes before the
// client it points to, and both go before the application. The application must also exist before
// any widget or menu is created. The exit code comes from qExec() and is zero only when no test
// failed.
int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    QApplication app(argc, argv);
    // Set before the client is created, so that anything that asks for the application name from
    // then on gets the product's.
    QCoreApplication::setApplicationName(QString::fromLatin1(Product::kName));
    Zelq::Client client(nullptr, nullptr);
    TestMenuActionProvider test(&client);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu_action_provider.moc"
