/*
 * Checks the availability menu that PresenceHelper builds from the account's configuration: its
 * items, their enabled state and what choosing one sends. makeHelper writes the configuration and
 * reopens the session before the helper is created; a case then reads the menu model, triggers an
 * item and looks at the recorded publish requests or the helper's signals. Much of the effect
 * arrives through the event loop, hence the QTRY macros after a trigger or a simulated server
 * change. Requests are not cleared by makeHelper, so a case that checks them clears them itself
 * just before the step it tests.
 */
#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/presence_helper.h"

#include <sim_requests.h>
#include <message_boxes.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::PresenceHelper;
using Utils::Menu::MenuItem;

namespace {
// Configuration keys for setConfigValue, not presence states. The numbers 19 and 21 also occur
// below as states, where they mean something else.
constexpr int kAutomatic = 13;
constexpr int kAssistantOptions = 17;
constexpr int kCloudPresence = 19;
constexpr int kOffline = 21;
constexpr int kAssistant = 504;

// A copy of what one menu item shows, taken so that a whole menu can be compared in one go.
struct Row
{
    QString text;
    QVariant data;
    QString shortcut;
    bool visible;
};

// Keeps the order of the model and includes invisible items. Shortcuts are written as portable
// text, so the expected strings are the same on each platform.
QList<Row> rows(const PresenceHelper& helper)
{
    QList<Row> result;
    for (MenuItem* item : helper.getMenuModel()->getItems())
        result << Row{item->getText(), item->getData(),
                      item->getShortcut().toString(QKeySequence::PortableText), item->isVisible()};
    return result;
}

// Hidden items stay in the list with a prefix, so positions here equal rows in the model. A
// separator appears as an empty text.
QStringList texts(const PresenceHelper& helper)
{
    QStringList result;
    for (const Row& row : rows(helper))
        result << (row.visible ? row.text : QStringLiteral("(hidden) ") + row.text);
    return result;
}

// Returns the first item whose text matches exactly, or null. Callers that trigger the result at
// once rely on the text being in the menu.
MenuItem* itemWithText(const PresenceHelper& helper, const QString& text)
{
    for (MenuItem* item : helper.getMenuModel()->getItems())
        if (item->getText() == text)
            return item;
    return nullptr;
}

// The last own presence the helper published: state and duration.
QPair<int, int> lastPublished()
{
    // Without a request both values are -1. A choice without a time limit also has duration -1, as
    // in (19, -1) for Busy, so it is the state that tells "nothing sent" from "sent without a
    // limit".
    const QList<QVariantMap> published = TestSupport::requestsNamed(QStringLiteral("presence.publish"));
    if (published.isEmpty())
        return {-1, -1};
    return {published.last().value(QStringLiteral("state")).toInt(),
            published.last().value(QStringLiteral("duration")).toInt()};
}
} // namespace

class TestPresenceHelperMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needed by the signal spies: connectSessionStateWatcher is recorded in configureItem, and
        // its arguments must be known to the meta type system.
        qRegisterMetaType<Utils::SessionStateWatcherEnabler::Type>();
        qRegisterMetaType<Utils::Menu::MenuItem*>();
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        // An account with every call service, forwarding on no answer after three rings.
        m_Client = std::make_unique<TestSupport::SimClient>(
            QByteArray(KC_SOURCE_DIR "/platform/zelq/tests/seeds/callservices.json"));
    }
    void cleanupTestCase()
    {
        // The client goes before the sandbox, the reverse of how they were created.
        m_Client.reset();
        m_Sandbox.reset();
    }
    void cleanup()
    {
        // A case that provokes an error leaves its message box behind; it would be counted by the
        // next case that expects exactly one. The helper then goes before the sign-in whose
        // session it uses.
        TestSupport::deleteMessageBoxes();
        m_Helper.reset();
        m_SignedIn.reset();
    }

    void availabilityMenu_data()
    {
        QTest::addColumn<bool>("assistant");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVariantList>("data");
        QTest::addColumn<QStringList>("shortcuts");

        const QString none;
        // The shortcuts of Available, Away and Busy, in this order; the other rows are built
        // around them.
        const QStringList basic{"Ctrl+Shift+A", "Ctrl+Shift+Y", "Ctrl+Shift+B"};
        QTest::newRow("basic states only")
            << false << false << false << false << QStringList{"Available", "Away", "Busy"}
            << QVariantList{12, 7, 19} << basic;
        // The options setting has no effect by itself: the menu is the same as in the row above.
        QTest::newRow("options without the assistant are ignored")
            << false << true << false << false << QStringList{"Available", "Away", "Busy"}
            << QVariantList{12, 7, 19} << basic;
        QTest::newRow("automatic")
            << false << false << true << false
            << QStringList{"Set Automatically", "Available", "Away", "Busy"}
            << QVariantList{QVariant(), 12, 7, 19} << (QStringList{"Ctrl+Alt+*"} + basic);
        QTest::newRow("offline has no shortcut")
            << false << false << false << true << QStringList{"Available", "Away", "Busy", "Offline"}
            << QVariantList{12, 7, 19, 2} << (basic + QStringList{none});
        // "Set Automatically" appears although its own setting is off, because the assistant
        // brings it along.
        QTest::newRow("assistant alone offers automatic")
            << true << false << false << false
            << QStringList{"Set Automatically", "Available", "Away", "Busy"}
            << QVariantList{QVariant(), 12, 7, 19} << (QStringList{"Ctrl+Alt+*"} + basic);
        // Both headers are in the model from the start but hidden until the assistant's status
        // arrives as on, which assistantHeadersFollowTheStatus covers.
        QStringList full{"(hidden) Standard Options", "Set Automatically", "Available", "Away",
                         "Busy", "(hidden) Configurable Options", "Business Trip",
                         "Gone for The Day", "Lunch", "Meeting", "Out of Office",
                         "Temporarily Out", "Training", "Unavailable", "Vacation"};
        // Has to match the 15 texts above: 2 entries here, 3 basic ones, 1 for the second header
        // and 9 for the advanced states.
        QStringList fullShortcuts{none, "Ctrl+Alt+*"};
        fullShortcuts << basic << none;
        for (int i = 0; i < 9; ++i)
            fullShortcuts << none;
        // Headers and "Set Automatically" carry no data, hence the invalid values. The advanced
        // states run from 25 to 32 in menu order except for "Unavailable", which is 20.
        QTest::newRow("assistant with configurable options")
            << true << true << false << false << full
            << QVariantList{QVariant(), QVariant(), 12, 7, 19, QVariant(), 25, 26, 27, 28, 29, 30,
                            31, 20, 32}
            << fullShortcuts;
    }
    void availabilityMenu()
    {
        QFETCH(bool, assistant);
        QFETCH(bool, options);
        QFETCH(bool, automatic);
        QFETCH(bool, offline);
        QFETCH(QStringList, texts);
        QFETCH(QVariantList, data);
        QFETCH(QStringList, shortcuts);

        makeHelper({{kAssistant, assistant}, {kAssistantOptions, options}, {kAutomatic, automatic},
                    {kOffline, offline}});
        // The ampersand marks the mnemonic and is part of the stored text.
        QCOMPARE(m_Helper->getMenuRootItem()->getText(), QStringLiteral("Availa&bility"));
        // The fetched variable texts hides the helper function of the same name, so the function
        // is called through the global scope.
        QCOMPARE(::texts(*m_Helper), texts);
        QVariantList gotData;
        QStringList gotShortcuts;
        for (const Row& row : rows(*m_Helper)) {
            gotData << row.data;
            gotShortcuts << row.shortcut;
        }
        QCOMPARE(gotData, data);
        QCOMPARE(gotShortcuts, shortcuts);
        QVERIFY(!m_Helper->usePluvoPresence());
        QVERIFY(m_Helper->getLocationPublishDialog());
        // The native menu mirrors the model.
        QCOMPARE(m_Helper->getAvailabilityMenu()->actions().size(), texts.size());
        // The tester checks the model when it is constructed and reports a broken rule as a test
        // failure; nothing else has to be called.
        QAbstractItemModelTester tester(m_Helper->getMenuModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void choices_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("state");
        QTest::newRow("busy") << "Busy" << 19;
        QTest::newRow("away") << "Away" << 7;
        QTest::newRow("available") << "Available" << 12;
        // The item carries no data in the menu, yet choosing it publishes state 33.
        QTest::newRow("automatic") << "Set Automatically" << 33;
        QTest::newRow("offline") << "Offline" << 2;
    }
    void choices()
    {
        QFETCH(QString, choice);
        QFETCH(int, state);
        makeHelper({{kAutomatic, true}, {kOffline, true}});
        MenuItem* item = itemWithText(*m_Helper, choice);
        QVERIFY(item);
        // Drops what was sent while signing in, so lastPublished can see just the request of this
        // trigger.
        simService()->clearRequests();
        item->trigger();
        QTRY_COMPARE(lastPublished(), qMakePair(state, -1));
        // The server takes the choice and echoes it to the own presence.
        Zelq::Presence::PresenceData* own = ownPresence();
        // The state in the own presence changes after the request was recorded, so it needs a wait
        // of its own.
        QTRY_COMPARE(int(own->internalPresence()), state);
    }

    void cloudPresenceMenu()
    {
        // Takes both the setting and the variant. The assistant and automatic settings are on as
        // well, to show that the cloud menu replaces their items instead of adding to them.
        makeHelper({{kCloudPresence, true}, {kAssistant, true}, {kAutomatic, true}},
                   QStringLiteral("pluvo"));
        QVERIFY(m_Helper->usePluvoPresence());
        QVERIFY(!m_Helper->getLocationPublishDialog());
        QCOMPARE(texts(*m_Helper), (QStringList{"Clear", "30 minutes", "1 hours", "2 hours",
                                                 "4 hours", "8 hours", "24 hours"}));
        // The two checks are told apart by state: 21 counts for the first, while 29, which is "Out
        // of Office" in the assistant's menu, counts for the second.
        QVERIFY(m_Helper->isPluvoDnDEnabled(21));
        QVERIFY(!m_Helper->isPluvoDnDEnabled(29));
        QVERIFY(m_Helper->isPluvoOoOEnabled(29));

        // Durations are sent in seconds: 2 hours are 2 * 3600 = 7200 and 30 minutes are 30 * 60 =
        // 1800. "Clear" sends the same state 21 with duration 0.
        const QPair<QString, int> cases[] = {{"2 hours", 7200}, {"30 minutes", 1800}, {"Clear", 0}};
        for (const auto& c : cases) {
            // Cleared in each round, so that the request of the previous round cannot be taken for
            // the new one.
            simService()->clearRequests();
            itemWithText(*m_Helper, c.first)->trigger();
            QTRY_COMPARE(lastPublished(), qMakePair(21, c.second));
        }
    }

    void cloudPresenceNeedsTheCloudVariant()
    {
        // The setting alone falls back to the ordinary menu, and the cloud check for state 21
        // answers no.
        makeHelper({{kCloudPresence, true}});
        QVERIFY(!m_Helper->usePluvoPresence());
        QVERIFY(!m_Helper->isPluvoDnDEnabled(21));
        QCOMPARE(texts(*m_Helper), (QStringList{"Available", "Away", "Busy"}));
    }

    // Every choice but Available needs the chat connection; automatic needs super presence.
    void enablers()
    {
        makeHelper({{kAutomatic, true}, {kOffline, true}});
        // A conversation-form bar holds the session; the helper asks it for its enablers.
        Utils::MenuBarHandler store(Utils::MenuBarLayout(Utils::MenuBar::WindowContext::ECommsWindow),
                                    m_SignedIn->session(), nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
        // Both connections have to exist before connectEnablersForAvailabilityMenu runs. The
        // helper asks for its enablers by emitting these signals, and an emission without a
        // receiver would be lost.
        QObject::connect(m_Helper.get(), &PresenceHelper::connectSessionStateWatcher, &store,
                         &Utils::MenuActionStore::connectSessionStateWatcher);
        QObject::connect(m_Helper.get(), &PresenceHelper::connectPresenceStateWatcher, &store,
                         &Utils::MenuActionStore::connectSuperPresenceStateWatcher);
        m_Helper->connectEnablersForAvailabilityMenu();
        // Lists the enabled items in menu order, so one comparison shows both what is on and what
        // is off.
        const auto enabled = [this] {
            QStringList on;
            for (MenuItem* item : m_Helper->getMenuModel()->getItems())
                if (item->isEnabled())
                    on << item->getText();
            return on;
        };
        const QStringList all{"Set Automatically", "Available", "Away", "Busy", "Offline"};
        QCOMPARE(enabled(), all);

        TestSupport::simSession().setSubSessionState(1, 2); // XMPP connecting
        QTRY_COMPARE(enabled(), (QStringList{"Set Automatically", "Available"}));
        // State 3 of the same sub-session gives the disabled items back.
        TestSupport::simSession().setSubSessionState(1, 3);
        QTRY_COMPARE(enabled(), all);
        // Reconnecting has the same effect although the sub-session is still in state 3, so the
        // items depend on both conditions.
        TestSupport::simSession().setReconnecting(true);
        QTRY_COMPARE(enabled(), (QStringList{"Set Automatically", "Available"}));
        TestSupport::simSession().setReconnecting(false);
        QTRY_COMPARE(enabled(), all);

        // A manual state without super status switches automatic off.
        TestSupport::simPeople().setOwnPresence(19);
        // Busy is set from the server's side here, not through the menu; the item follows the own
        // presence and not the last click.
        QTRY_VERIFY(!enabled().contains(QStringLiteral("Set Automatically")));
        TestSupport::simPeople().setSuperStatus(QStringLiteral("SP"));
        QTRY_VERIFY(enabled().contains(QStringLiteral("Set Automatically")));

        // The factory's vote covers every item, the native menu included.
        m_Helper->setAvailabilityMenuEnabled(false);
        // No waiting: the vote takes effect within the call. It is combined with the other
        // conditions, so giving it back restores the full list because those still hold.
        QCOMPARE(enabled(), QStringList());
        for (QAction* action : m_Helper->getAvailabilityMenu()->actions())
            QVERIFY(!action->isEnabled());
        m_Helper->setAvailabilityMenuEnabled(true);
        QCOMPARE(enabled(), all);
    }

    void configureItem()
    {
        makeHelper({});
        // Created after the helper, so that it counts only what createConfigureAction asks for.
        QSignalSpy connectSpy(m_Helper.get(), &PresenceHelper::connectSessionStateWatcher);
        m_Helper->createConfigureAction();
        // The second call must change nothing: one separator, one item and one request for an
        // enabler remain.
        m_Helper->createConfigureAction();
        // The empty text is the separator in front of the new item.
        QCOMPARE(texts(*m_Helper),
                 (QStringList{"Available", "Away", "Busy", "", "Availability Rules"}));
        QCOMPARE(connectSpy.count(), 1);
        QSignalSpy configure(m_Helper.get(), &PresenceHelper::configureActionTriggered);
        simService()->clearRequests();
        itemWithText(*m_Helper, QStringLiteral("Availability Rules"))->trigger();
        QTRY_COMPARE(configure.count(), 1);
        // (-1, -1) means that no presence was published: this item announces a wish to open the
        // rules and is not a state.
        QCOMPARE(lastPublished(), qMakePair(-1, -1));
    }

    void languageChangeRestoresTexts()
    {
        makeHelper({});
        // Puts wrong texts into an item and into the root, so the check can pass only if the event
        // sets both again.
        m_Helper->getMenuModel()->getItemAt(0)->setText(QStringLiteral("stale"));
        m_Helper->getMenuRootItem()->setText(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the event before it returns, so the texts can be compared directly.
        QCoreApplication::sendEvent(m_Helper.get(), &change);
        QCOMPARE(m_Helper->getMenuModel()->getItemAt(0)->getText(), QStringLiteral("Available"));
        QCOMPARE(m_Helper->getMenuRootItem()->getText(), QStringLiteral("Availa&bility"));
    }

    void assistantHeadersFollowTheStatus()
    {
        makeHelper({{kAssistant, true}, {kAssistantOptions, true}});
        // Taken while the headers are hidden; hidden rows count, so showing them does not change
        // the number by itself.
        const int rowsBefore = m_Helper->getMenuModel()->rowCount();
        TestSupport::simSession().setPersonalAssistantStatus(false);
        m_SignedIn->session()->fetchPersonalAssistantQorxStatus();
        QSignalSpy received(m_SignedIn->session()->getExecutiveHandler(),
                            &Zelq::Controllers::ExecutiveHandler::personalAssistantStatusReceived);
        // Waits for the answer "off" to be processed. Without it the next check could pass merely
        // because no status had arrived yet.
        QVERIFY(received.wait());
        QVERIFY(texts(*m_Helper).contains(QStringLiteral("(hidden) Standard Options")));

        TestSupport::simSession().setPersonalAssistantStatus(true);
        QTRY_VERIFY(texts(*m_Helper).contains(QStringLiteral("Standard Options")));
        QVERIFY(texts(*m_Helper).contains(QStringLiteral("Configurable Options")));
        // A separator now stands before the configurable options.
        QCOMPARE(m_Helper->getMenuModel()->rowCount(), rowsBefore + 1);
        // Text positions equal model rows because hidden items are listed as well, so the row
        // before the header is the separator.
        const int configurable = texts(*m_Helper).indexOf(QStringLiteral("Configurable Options"));
        QVERIFY(m_Helper->getMenuModel()->getItemAt(configurable - 1)->isSeparator());
    }

    // With the assistant on, an advanced state is not published when chosen. The helper stores it,
    // announces it and asks for the dialog; publishAdvancedPresence later sends the stored state
    // with the details entered.
    void advancedState()
    {
        makeHelper({{kAssistant, true}, {kAssistantOptions, true}});
        TestSupport::simSession().setPersonalAssistantStatus(true);
        // The choice takes another path while the session reports the assistant as off, so the
        // status has to arrive first.
        QTRY_VERIFY(m_SignedIn->session()->getPersonalAssistantEnabled());

        // Records both signals in one list, since two separate spies would not show which came
        // first. The state has to be announced before the dialog is asked for.
        QStringList order;
        QSignalSpy stateSpy(m_Helper.get(), &PresenceHelper::advancedPresenceStateChanged);
        connect(m_Helper.get(), &PresenceHelper::advancedPresenceStateChanged, this,
                [&order] { order << QStringLiteral("state"); });
        connect(m_Helper.get(), &PresenceHelper::openAdvancedPresenceDialog, this,
                [&order] { order << QStringLiteral("dialog"); });
        simService()->clearRequests();
        itemWithText(*m_Helper, QStringLiteral("Business Trip"))->trigger();
        QTRY_COMPARE(order, (QStringList{"state", "dialog"}));
        QCOMPARE(stateSpy.first().at(0).toInt(), 25);
        QCOMPARE(int(m_Helper->getAdvancedPresenceState()), 25);
        // Nothing has been sent yet; choosing the item only prepares the publication.
        QCOMPARE(lastPublished(), qMakePair(-1, -1));

        // The Z makes this a UTC time, so the comparison with the request does not depend on the
        // machine's time zone.
        const QDateTime until = QDateTime::fromString(QStringLiteral("2026-12-20T17:00:00Z"), Qt::ISODate);
        m_Helper->publishAdvancedPresence(until, QStringLiteral("+1 555 0100"), true, true, 4);
        const QList<QVariantMap> published = TestSupport::requestsNamed(QStringLiteral("presence.publish"));
        QCOMPARE(published.size(), 1);
        // The state is not an argument of the call; 25 comes from the item chosen before.
        QCOMPARE(published[0].value("state").toInt(), 25);
        QCOMPARE(published[0].value("transferNumber").toString(), QStringLiteral("+1 555 0100"));
        QCOMPARE(published[0].value("expiration").toDateTime(), until);
        QCOMPARE(published[0].value("silentAlert").toBool(), true);
        QCOMPARE(published[0].value("rings").toInt(), 4);
        QCOMPARE(m_Helper->getOwnPresenceTransferNumber(), QStringLiteral("+1 555 0100"));
        // The state stays for the next publication.
        QCOMPARE(int(m_Helper->getAdvancedPresenceState()), 25);

        // Without "alert me first" the rings come from forwarding on no answer.
        simService()->clearRequests();
        m_Helper->publishAdvancedPresence(until, QString(), false, false, 9);
        // The 9 passed in is ignored. The seed account forwards after three rings, so 3 is sent
        // and also stored in the own presence.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("presence.publish")).last().value("rings").toInt(), 3);
        QCOMPARE(ownPresence()->getNumberOfRingsForAlerting(), 3);
    }

    void withoutTheAssistantAnAdvancedStateIsPublished()
    {
        makeHelper({{kAssistant, true}, {kAssistantOptions, true}});
        // The options are in the menu, but the assistant is not switched on. This is the condition
        // that separates this case from advancedState.
        QVERIFY(!m_SignedIn->session()->getPersonalAssistantEnabled());
        QSignalSpy dialog(m_Helper.get(), &PresenceHelper::openAdvancedPresenceDialog);
        simService()->clearRequests();
        itemWithText(*m_Helper, QStringLiteral("Lunch"))->trigger();
        // Sent at once as a plain state without a time limit: 27 with duration -1.
        QTRY_COMPARE(lastPublished(), qMakePair(27, -1));
        QCOMPARE(dialog.count(), 0);
    }

    void failedAdvancedPresenceShowsAnError_data()
    {
        QTest::addColumn<bool>("isDelete");
        QTest::addColumn<QString>("text");
        QTest::newRow("set") << false << "Failed to set advanced presence.";
        QTest::newRow("clear") << true << "Failed to clear advanced presence.";
    }
    void failedAdvancedPresenceShowsAnError()
    {
        QFETCH(bool, isDelete);
        QFETCH(QString, text);
        makeHelper({{kAssistant, true}});
        // The failure is reported by the simulated server without a request from the helper; the
        // flag picks which of the two messages is shown.
        TestSupport::simSession().failAdvancedPresence(isDelete);
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes().first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box->text(), text);
        // The box exists before it is shown, so its visibility needs a wait of its own.
        QTRY_VERIFY(box->isVisible());
    }

private:
    Zelq::Presence::PresenceData* ownPresence() const
    {
        return m_SignedIn->session()->contactsManager()->ownContact()->presence();
    }

    // Settings and variant are written after the sign-in and before the reopening, so the reopened
    // session works with them. The helper comes last, because its menu is built from what that
    // session reports.
    void makeHelper(const QList<QPair<int, bool>>& config, const QString& variant = QString())
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        // An empty name leaves the service's variant as it is.
        if (!variant.isEmpty())
            simService()->setVariant(variant);
        TestSupport::simSession().enableFeature(QStringLiteral("presence"), true);
        for (const auto& value : config)
            TestSupport::simSession().setConfigValue(value.first, value.second);
        m_SignedIn->reopen();
        m_Helper = std::make_unique<PresenceHelper>(m_SignedIn->session(), ownPresence());
    }

    // In the order of creation, so destruction runs from the helper back to the sandbox.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<PresenceHelper> m_Helper;
};

QTEST_MAIN(TestPresenceHelperMenu)
#include "tst_presence_helper_menu.moc"
