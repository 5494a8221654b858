// The Outgoing Calls page of a signed-in session: its rows per configuration and assigned
// service, the server-backed switches, Highlight to Call and Review before Dialing bound to
// their settings, the calling-application registration, and the page on the real window.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <call_link_registry.h>
#include <changed_seed.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <outgoing_calls_page.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <sim_state_guard.h>
#include <text_items.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Simulation/Service.h>

#include <QJsonDocument>
#include <QKeySequence>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using ServiceValues = QMap<int, QVariantMap>;
using Id = SettingsItemTextId;

// The data tables carry this map through QVariant, which needs the type known to the meta-type
// system. The alias also keeps the comma between the template arguments out of the macro.
Q_DECLARE_METATYPE(ServiceValues)

namespace {

const int kServicesSubSession = Zelq::Sessions::SubSession::Qorx;
// The keys are held as plain int because the guards take them so and SettingWrites compares them
// with the int arguments of the signal. Where a SettingKey is wanted, the number is turned back
// into a UserKey first.
const int kHighlightToCall = Zelq::Setting::UserKey::HighlightToCall;
const int kHighlightToCallKeys = Zelq::Setting::UserKey::HighlightToCallKeys;
const int kReviewBeforeDialing = Zelq::Setting::ApplicationKey::ReviewBeforeDialing;
// The tests compare these two sentences with the help row word for word, so a change of wording on
// the page has to be made here too.
const QString kRegistered = QStringLiteral("Kestrov Connect is registered as a calling application.");
const QString kNotRegistered = QStringLiteral("Kestrov Connect is not registered as a calling application.");

// PortableText spells a combination alike on each platform, for example "Ctrl+Shift+C", which is
// the form the tests store and compare. Native text could differ by system.
QString portable(QKeySequence keys) { return keys.toString(QKeySequence::PortableText); }

// The account as the tests' seed has it, less its call services: the session then has no
// call-settings handler. The seed in force comes back at the end.
struct SeedWithoutCallServices : TestSupport::ChangedSeed
{
    // The base class receives the edit as a function on the seed's JSON object. The object has to
    // exist before a page signs in, and outlive it, for that session to go without the handler;
    // pageBuild() checks loaded() before it relies on the changed seed.
    SeedWithoutCallServices()
        : ChangedSeed([](QJsonObject& seed) { seed.remove(QStringLiteral("callServices")); })
    {
    }
};

// Each entry is one read by the hot-key controller, with the "keySequence" and "enabled" it found.
// The list grows until the simulation's request log is cleared, so a test either clears the log
// first or counts on from the reads before.
QList<QVariantMap> hotKeyReads() { return TestSupport::requestsNamed(QStringLiteral("shortcutDial.keySequenceChanged")); }

// Gives the names in the order the requests were logged, so that a test can filter them by prefix
// or pattern, as offline() does with "callProtocol.".
QStringList requestNames()
{
    QStringList names;
    for (const QVariant& request : simService()->requests())
        names << request.toMap().value(QStringLiteral("what")).toString();
    return names;
}

// Writes of one setting, as every live value sees them.
class SettingWrites
{
public:
    // The spy records from construction on, so the object is made right before the change it
    // should count. Type 0 goes with the user keys here and type 1 with the application key.
    SettingWrites(int type, int key)
        : m_Spy(Zelq::Setting::Settings::getNotifier(), &Zelq::Setting::SettingsNotifier::settingsChanged)
        , m_Type(type)
        , m_Key(key)
    {
    }
    // Goes through the recorded signals and adds 1 where both type and key match, else 0. With
    // type 0 and kHighlightToCall, a signal for kHighlightToCallKeys adds nothing, so a side
    // effect on another setting does not spoil the count.
    int count() const
    {
        int n = 0;
        for (const QList<QVariant>& args : m_Spy)
            n += args.at(0).toInt() == m_Type && args.at(1).toInt() == m_Key;
        return n;
    }

private:
    QSignalSpy m_Spy;
    int m_Type;
    int m_Key;
};

// Puts a user setting back to a value saved in an earlier session of the same user.
class PutBackUserSetting
{
public:
    // Declare it after the page whose session it is given: locals are destroyed in reverse order,
    // so the value is put back while that session still exists.
    PutBackUserSetting(Zelq::Sessions::SessionManagerBase* session, int key, const QVariant& value)
        : m_Settings(0, session->userLocalData()), m_Key(Zelq::Setting::UserKey(key)), m_Value(value)
    {
    }
    // An invalid value means nothing was stored at the time of saving. The key is then removed, so
    // that later tests find it absent again and not set to an empty entry.
    ~PutBackUserSetting()
    {
        if (m_Value.isValid())
            m_Settings.setValue(m_Key, m_Value);
        else
            m_Settings.remove(m_Key);
    }

private:
    Zelq::Setting::Settings m_Settings;
    Zelq::Setting::SettingKey m_Key;
    QVariant m_Value;
};

} // namespace

// The slots with a _data partner run once per table row, and each run builds its own page and
// session, so no row depends on an earlier one's rows. Since Q_OBJECT stands in a .cpp file, the
// generated .moc file has to be included at the end.
class TestOutgoingCallsPage : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class assigns the pointer, and the tests use it without a null check, so it
    // must be set before the first slot runs.
    ZULKApplication* app = nullptr;

private slots:
    // Qt Test calls this after each row, also a failed one. Boxes left open by one row therefore
    // cannot upset the check in errors() that no box is open.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // The numbers in the row names go with the keys set beside them: 240 with KCallSettings, 125
    // with KAudioCallsEnabled and 418 with KOtherDeviceCalls. A new row has to fill all five
    // columns in the order they are added.
    void pageBuild_data()
    {
        QTest::addColumn<bool>("callSettingsHandler");
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<ServiceValues>("services");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("rows");
        const QVariantMap off{{"active", false}};
        // The keys are service numbers: 12 brings "Automatic Callback" and 9 "Block My Caller ID".
        // The map sorts 9 before 12, yet the callback row is expected first, so the order on the
        // page does not follow the numbers.
        const ServiceValues both{{12, off}, {9, off}};
        const QStringList review{"Review before Dialing"};
        const QStringList highlight{"Highlight to Call", "Review before Dialing"};
        QTest::newRow("240, both services") << true << ConfigValues{{KCallSettings, true}} << both << true
                                            << QStringList{"Automatic Callback", "Block My Caller ID",
                                                           "Review before Dialing"};
        // Compared with the row above, 125 adds just "Highlight to Call", between the service
        // switches and the review row.
        QTest::newRow("240 and 125, both services")
            << true << ConfigValues{{KCallSettings, true}, {KAudioCallsEnabled, true}} << both << true
            << QStringList{"Automatic Callback", "Block My Caller ID", "Highlight to Call", "Review before Dialing"};
        QTest::newRow("240, callback only") << true << ConfigValues{{KCallSettings, true}}
                                            << ServiceValues{{12, off}} << true
                                            << QStringList{"Automatic Callback", "Review before Dialing"};
        QTest::newRow("240, caller id only") << true << ConfigValues{{KCallSettings, true}}
                                             << ServiceValues{{9, off}} << true
                                             << QStringList{"Block My Caller ID", "Review before Dialing"};
        QTest::newRow("125, no services") << true << ConfigValues{{KAudioCallsEnabled, true}} << ServiceValues()
                                          << true << highlight;
        // 418 alone gives the same four rows as 240 and 125 together: it brings the service
        // switches as well as "Highlight to Call".
        QTest::newRow("418, both services") << true << ConfigValues{{KOtherDeviceCalls, true}} << both << true
                                            << QStringList{"Automatic Callback", "Block My Caller ID",
                                                           "Highlight to Call", "Review before Dialing"};
        // Assigned services do not bring the page by themselves. The empty list only fills the
        // column, as pageBuild() returns before it compares rows.
        QTest::newRow("none of 240, 125, 418") << true << ConfigValues() << both << false << QStringList();
        // Neither local switch needs the call-settings handler: without it "Highlight to Call"
        // still follows 125, and the review row is there in both cases.
        QTest::newRow("no handler, 240 and 125")
            << false << ConfigValues{{KCallSettings, true}, {KAudioCallsEnabled, true}} << ServiceValues() << true
            << highlight;
        QTest::newRow("no handler, 240") << false << ConfigValues{{KCallSettings, true}} << ServiceValues() << true
                                         << review;
    }
    // The first section's rows in their order, then "Register to Call"; the emergency section
    // without its service is dropped; without 240, 125 and 418 there is no page.
    void pageBuild()
    {
        QFETCH(bool, callSettingsHandler);
        QFETCH(ConfigValues, config);
        QFETCH(ServiceValues, services);
        QFETCH(bool, offered);
        QFETCH(QStringList, rows);
        // Declared ahead of the page so that it is destroyed after it: the session signs in with
        // the changed seed and is gone before the old seed returns. The pointer stays null in rows
        // that keep the handler.
        std::unique_ptr<SeedWithoutCallServices> seed;
        if (!callSettingsHandler) {
            seed = std::make_unique<SeedWithoutCallServices>();
            QVERIFY(seed->loaded());
        }
        // Without a handler the seed holds no call services, so none are assigned either, whatever
        // the row's column says.
        TestSupport::OutgoingCallsPage page(app, config, callSettingsHandler ? services : ServiceValues());
        QVERIFY(page.session());
        // Checks the setup itself: if the session did not come up with the handler state the row
        // asks for, the row lists below would be compared under the wrong condition.
        QCOMPARE(page.session()->getCallSettingsHandler() != nullptr, callSettingsHandler);
        QCOMPARE(page.page() != nullptr, offered);
        if (!offered)
            return;
        // The whole list is compared, so an additional section or a changed order fails here too.
        QCOMPARE(page.sectionTypes(), (QList<int>{SettingsSectionType::SupplementaryServicesAndHighlightCall,
                                                  SettingsSectionType::RegisterCall}));
        QCOMPARE(page.descriptions(SettingsSectionType::SupplementaryServicesAndHighlightCall), rows);
        QCOMPARE(page.section(SettingsSectionType::RegisterCall)->getHeader(), QStringLiteral("Register to Call"));
        // The row is absent in configurations without 125 and 418. Skipping it then hides no
        // fault, since the comparison of descriptions above has already settled whether it should
        // be there.
        if (SettingsItem* highlight = page.item(Id::HighlightCall)) {
            QCOMPARE(highlight->getChildItemsCount(), 2);
            QCOMPARE(highlight->getChildItems().at(0)->getTextId(), Id::HighlightCallHelpText);
            QCOMPARE(highlight->getChildItems().at(1)->getTextId(), Id::HighlightCallKeySequence);
        }
        SettingsItem* reviewRow = page.item(Id::ReviewBeforeDialing);
        QVERIFY(reviewRow);
        QCOMPARE(reviewRow->getChildItemsCount(), 1);
        QCOMPARE(reviewRow->getChildItems().at(0)->getTextId(), Id::ReviewBeforeDialingHelpText);
    }

    // The help texts with their typographic quotes, and the hot-key choices as portable text.
    void texts()
    {
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        SettingsItem* help = page.item(Id::HighlightCallHelpText);
        SettingsItem* keys = page.item(Id::HighlightCallKeySequence);
        SettingsItem* reviewHelp = page.item(Id::ReviewBeforeDialingHelpText);
        QVERIFY(help && keys && reviewHelp);
        // The escapes are the UTF-8 bytes of the curly apostrophe and quotes, hence fromUtf8(). A
        // hex escape swallows all hex digits that follow it, so if a changed text puts a digit or
        // a letter from a to f right behind one, the literal has to be split there.
        QCOMPARE(help->getDescription(),
                 QString::fromUtf8("With a shortcut key, you can automatically call numbers you\xE2\x80\x99ve selected "
                                   "in text on screen. To set the shortcut, select the preferred combination from "
                                   "the dropdown below \xE2\x80\x9Cset hotkey\xE2\x80\x9D. These will override app "
                                   "keyboard shortcuts, so choose key commands you are not using elsewhere."));
        QCOMPARE(reviewHelp->getDescription(),
                 QStringLiteral("Calls started from outside applications are not dialed immediately. Instead, the "
                                "dialpad displays the number for editing."));
        QCOMPARE(keys->getDescription(), QStringLiteral("Set Hotkey"));
        // The order matters beyond this test: the first entry is the default expected by
        // hotKeyFirstBuild(), and bindings() relies on Ctrl+Shift+M at index 3 and Ctrl+Shift+D at
        // index 4.
        QCOMPARE(keys->getValues(), (QStringList{"Ctrl+Shift+C", "Ctrl+Shift+P", "Ctrl+Shift+R", "Ctrl+Shift+M",
                                                 "Ctrl+Shift+D"}));
    }

    void hotKeyFirstBuild_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // An empty first column stands for no stored value at all, and the first choice,
        // Ctrl+Shift+C, is then expected.
        QTest::newRow("none stored") << "" << portable(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QTest::newRow("a listed one") << "Ctrl+Shift+R" << "Ctrl+Shift+R";
        // Alt+F9 is not among the five choices. It must be shown and kept as it is, not replaced
        // by the first choice.
        QTest::newRow("a foreign one") << "Alt+F9" << "Alt+F9";
    }
    // The drop-down shows what is stored, or the first choice; that goes back to the store and
    // the controller reads it once.
    void hotKeyFirstBuild()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        // The guards need the page's session, so they can only come after the page, which by then
        // has been built once with whatever was stored. That is why the test sets its values and
        // then builds again.
        TestSupport::UserSettingGuard keys(page.session(), kHighlightToCallKeys);
        TestSupport::UserSettingGuard on(page.session(), kHighlightToCall);
        // The switch is on so that the controller's read can be checked for "enabled" being true.
        on.set(true);
        if (stored.isEmpty())
            keys.clear();
        else
            keys.set(stored);
        // The page built before follows these writes too; only the new build counts.
        simService()->clearRequests();
        // Builds the pages again on the same model. The item is looked up after this call, because
        // one fetched before would belong to the earlier build.
        page.model()->initializePages(SettingsConfig(page.session()));
        SettingsItem* item = page.item(Id::HighlightCallKeySequence);
        QVERIFY(item);
        QCOMPARE(item->getValue(), shown);
        QCOMPARE(keys.value().toString(), shown);
        const QList<QVariantMap> reads = hotKeyReads();
        // The size is checked first, as first() on an empty list is not allowed. A count of 2
        // would mean that writing the shown value back had set off another read.
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().value("keySequence").toString(), shown);
        QCOMPARE(reads.first().value("enabled").toBool(), true);
        QVERIFY(page.item(Id::HighlightCall)->isOn());
    }

    // Each way for user settings 63 and 64 and application setting 74: a change on the page is
    // one write (and, for the hot key, read by the controller after it); one made elsewhere moves
    // the page at once.
    void bindings()
    {
        // The application setting needs no session, so it is set before the page exists. The user
        // settings do need one and are set after it, which is why build() follows to start from a
        // known state.
        TestSupport::ApplicationSettingGuard appSettings({kReviewBeforeDialing});
        appSettings.set(kReviewBeforeDialing, false);
        TestSupport::OutgoingCallsPage page(app, {{KOtherDeviceCalls, true}}, {});
        TestSupport::UserSettingGuard on(page.session(), kHighlightToCall);
        TestSupport::UserSettingGuard keys(page.session(), kHighlightToCallKeys);
        on.set(false);
        page.build();
        SettingsItem* highlight = page.item(Id::HighlightCall);
        SettingsItem* keyItem = page.item(Id::HighlightCallKeySequence);
        SettingsItem* review = page.item(Id::ReviewBeforeDialing);
        QVERIFY(highlight && keyItem && review);
        // Both switches have to start off, or turning them on below would be no change and prove
        // nothing about the writes.
        QVERIFY(!highlight->isOn());
        QVERIFY(!review->isOn());

        {
            // Each block has its own counter, so the write of one step is not counted in the next.
            SettingWrites writes(0, kHighlightToCall);
            highlight->setOn(true);
            QCOMPARE(writes.count(), 1);
            QCOMPARE(on.value().toBool(), true);
            // The request log is not cleared between the blocks: one read after the switch, two
            // after the key. The second count therefore includes this one.
            QCOMPARE(hotKeyReads().size(), 1);
            QCOMPARE(hotKeyReads().first().value("enabled").toBool(), true);
        }
        {
            SettingWrites writes(0, kHighlightToCallKeys);
            // A choice in the drop-down arrives as an index and a value. Index 3 in C, P, R, M, D
            // is Ctrl+Shift+M, the same combination as the value, and the pair may cause only one
            // write.
            keyItem->setCurrentIndex(3);
            keyItem->setValue(QStringLiteral("Ctrl+Shift+M"));
            QCOMPARE(writes.count(), 1);
            QCOMPARE(keys.value().toString(), QStringLiteral("Ctrl+Shift+M"));
            QCOMPARE(hotKeyReads().size(), 2);
            QCOMPARE(hotKeyReads().last().value("keySequence").toString(), QStringLiteral("Ctrl+Shift+M"));
        }
        {
            SettingWrites writes(1, kReviewBeforeDialing);
            review->setOn(true);
            QCOMPARE(writes.count(), 1);
            QCOMPARE(appSettings.value(kReviewBeforeDialing).toBool(), true);
        }

        // From here on the changes are made through the guards, not the page. The items are read
        // with no waiting in between, so an update that came later through the event loop would
        // fail.
        on.set(false);
        QVERIFY(!highlight->isOn());
        // The item was left at index 3 by the block above, while Ctrl+Shift+D is the fifth choice,
        // index 4. An update of the value alone would leave the old index and be noticed.
        keys.set(QStringLiteral("Ctrl+Shift+D"));
        QCOMPARE(keyItem->getValue(), QStringLiteral("Ctrl+Shift+D"));
        // The drop-down shows the entry of the new value, not the one chosen before.
        QCOMPARE(keyItem->getCurrentIndex(), 4);
        appSettings.set(kReviewBeforeDialing, false);
        QVERIFY(!review->isOn());
    }

    void hotKeyOnWindow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("a listed one") << "Ctrl+Shift+R";
        QTest::newRow("a foreign one") << "Alt+F9";
    }
    // The "Set Hotkey" drop-down on the real window reads the stored combination, also one
    // that is not among its choices.
    void hotKeyOnWindow()
    {
        QFETCH(QString, stored);
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        TestSupport::UserSettingGuard keys(page.session(), kHighlightToCallKeys);
        TestSupport::UserSettingGuard on(page.session(), kHighlightToCall);
        // Both values are written after the first build, so the page is built again before it is
        // shown on the window.
        on.set(true);
        keys.set(stored);
        page.build();
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::OutgoingCalls);
        QVERIFY(root);
        QQuickItem* combo = nullptr;
        // The row's control may appear only after the event loop has run, so the lookup is
        // repeated until it succeeds. The assignment inside the condition keeps the pointer that
        // was found.
        QTRY_VERIFY((combo = TestSupport::settingsRowControl(root, Id::HighlightCallKeySequence)) != nullptr);
        QTRY_COMPARE(combo->property("displayText").toString(), stored);
        // The window belongs to the application and outlives this test, so it leaves the settings
        // page before the local page and its session go away.
        main->showContactList();
    }

    // A chosen hot key is there again after signing out and in.
    void hotKeyKeptAcrossSessions()
    {
        // Kept outside the inner block because it is read in the first session and put back in the
        // second. Restoring it at the end of the first would wipe out the very choice the test
        // looks for.
        QVariant before;
        {
            TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
            before = Zelq::Setting::Settings(0, page.session()->userLocalData())
                         .value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey(kHighlightToCallKeys)));
            SettingsItem* keyItem = page.item(Id::HighlightCallKeySequence);
            QVERIFY(keyItem);
            keyItem->setValue(QStringLiteral("Ctrl+Shift+P"));
        }
        // The first page went out of scope with the block above, so this one signs in anew and has
        // only the stored value to build from.
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        PutBackUserSetting putBack(page.session(), kHighlightToCallKeys, before);
        SettingsItem* keyItem = page.item(Id::HighlightCallKeySequence);
        QVERIFY(keyItem);
        QCOMPARE(keyItem->getValue(), QStringLiteral("Ctrl+Shift+P"));
    }

    void errors_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("errorText");
        // Two services by two kinds give four rows. The 12 in "Error Code: 12" is the error code
        // that errors() passes for either service, not the service number, so the caller id rows
        // expect it as well.
        for (int service : {12, 9}) {
            const int textId = service == 12 ? Id::AutomaticCallback : Id::HideNumber;
            const QByteArray name = service == 12 ? "callback" : "caller id";
            QTest::newRow(name + ", kind 7") << service << textId << 7 << "Busy\nError Code: 12";
            // For kind 2 the page shows a fixed text: neither the "Busy" nor the code 12 that came
            // with the failure appears.
            QTest::newRow(name + ", kind 2") << service << textId << 2 << "Authentication failed";
        }
    }
    // A failed toggle shows the error under its switch, busy until answered, and opens no box;
    // once the service is gone the error reads empty.
    void errors()
    {
        QFETCH(int, service);
        QFETCH(int, textId);
        QFETCH(int, kind);
        QFETCH(QString, errorText);
        TestSupport::ManualTime time;
        TestSupport::OutgoingCallsPage page(app, {{KCallSettings, true}}, {{12, {{"active", false}}}, {9, {{"active", false}}}});
        // A QPointer, because the row is deleted during the test: it turns null by itself, which
        // the last check waits for.
        QPointer<SettingsItem> item = page.item(Id::Value(textId));
        QVERIFY(item);
        // Finishes what building the page has left pending, so that the later completeAll() is
        // about the toggle. The failure has to be set up before setOn() sends the request it is
        // meant for.
        TestSupport::simCompletions().completeAll();
        TestSupport::simCompletions().failNext(QStringLiteral("callSettings%1").arg(service), "setActive", kind, 12,
                                               "Busy");
        item->setOn(true);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("callSettings%1.setActive").arg(service)).size(), 1);
        // The request is sent but not yet answered, so the switch must show as busy now and stop
        // being so only after completeAll().
        QVERIFY(item->isWaiting());
        TestSupport::simCompletions().completeAll();
        QVERIFY(!item->isWaiting());
        QCOMPARE(item->getErrorText(), errorText);
        QCOMPARE(TestSupport::messageBoxes().size(), 0);

        TestSupport::simSession().unassignService(service);
        // The row is still there right after the service is gone and is deleted later from the
        // event loop. In that gap it can still be asked for its error text, which must be empty
        // and not the old one.
        QVERIFY(item);
        QCOMPARE(item->getErrorText(), QString());
        QTRY_VERIFY(!item);
    }

    void offline_data()
    {
        QTest::addColumn<bool>("builtOffline");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        const int connected = Zelq::Sessions::SubSession::Connected;
        const int down = Zelq::Sessions::SubSession::None;
        // The enabled column follows the final state alone: "built offline, back" ends connected
        // and expects usable switches although its rows were made while the connection was down.
        QTest::newRow("online") << false << connected << true;
        QTest::newRow("built offline") << true << down << false;
        QTest::newRow("going offline") << false << down << false;
        QTest::newRow("built offline, back") << true << connected << true;
    }
    // The service switches follow the services sub-session; the local switches stay usable;
    // showing the page fetches only online, and checks the registration either way.
    void offline()
    {
        QFETCH(bool, builtOffline);
        QFETCH(int, state);
        QFETCH(bool, enabled);
        TestSupport::ManualTime time;
        TestSupport::OutgoingCallsPage page(app, {{KCallSettings, true}, {KAudioCallsEnabled, true}},
                               {{12, {{"active", false}}}, {9, {{"active", false}}}});
        // The constructor has already built the page, so it is built again after the sub-session
        // went down; otherwise the rows would merely have gone offline, which is the "going
        // offline" case.
        if (builtOffline) {
            TestSupport::simSession().setSubSessionState(kServicesSubSession, Zelq::Sessions::SubSession::None);
            page.build();
        }
        TestSupport::simSession().setSubSessionState(kServicesSubSession, state);
        // The null check comes before isEnabled(), so a missing row fails with its id in the
        // message and does not crash.
        for (Id::Value id : {Id::AutomaticCallback, Id::HideNumber})
            QVERIFY2(page.item(id) && page.item(id)->isEnabled() == enabled, qPrintable(QString::number(id)));
        QVERIFY(page.item(Id::HighlightCall)->isEnabled());
        QVERIFY(page.item(Id::ReviewBeforeDialing)->isEnabled());

        const TestSupport::SimFeatureGuard callProtocol(QStringLiteral("callProtocol"));
        // Drops the requests made while signing in and building, so the counts below are those of
        // showing the page.
        simService()->clearRequests();
        QPointer<SettingsItem> button = page.item(Id::RegisterNow);
        page.show(true);
        // Online, one fetch is expected for each of the two services, so a showing that fetched
        // twice would fail as well.
        const int fetches = enabled ? 1 : 0;
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("callSettings12.fetch")).size(), fetches);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("callSettings9.fetch")).size(), fetches);
        // Looking at the registration must not change it: no request to the calling-application
        // helper is expected from a mere showing.
        QCOMPARE(requestNames().filter(QStringLiteral("callProtocol.")).isEmpty(), true);
        // The section is made again on every showing.
        QTRY_VERIFY(!button);
        // Looked up only after the old button is gone, so this is surely the row of the new
        // section.
        QVERIFY(page.item(Id::RegisterNow));
        // In the connected rows the two fetches are still open; they are answered here, before the
        // page and its session are destroyed.
        TestSupport::simCompletions().completeAll();
    }

    void registration_data()
    {
        QTest::addColumn<bool>("helper");
        QTest::addColumn<bool>("entries");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("buttonBefore");
        QTest::addColumn<bool>("entriesAfter");
        QTest::addColumn<QString>("helpAfter");
        QTest::addColumn<QString>("buttonAfter");
        // Without the helper a click changes nothing: entries stay as they were, and even with
        // entries in place the section reads as not registered.
        QTest::newRow("no helper") << false << false << "" << "Register Now" << false << kNotRegistered
                                   << "Register Now";
        QTest::newRow("no helper, entries in place")
            << false << true << "" << "Register Now" << true << kNotRegistered << "Register Now";
        // With the helper, the entries decide. Registered: the button reads "Unregister", the
        // click sends callProtocol.unregister, the entries go, and the new button reads "Register
        // Now". The next row runs the other way through callProtocol.repair.
        QTest::newRow("registered") << true << true << "callProtocol.unregister" << "Unregister" << false
                                    << kNotRegistered << "Register Now";
        QTest::newRow("not registered") << true << false << "callProtocol.repair" << "Register Now" << true
                                        << kRegistered << "Unregister";
    }
    // The section says what the registry holds; the button undoes or repairs it and the section
    // is made again with the new state.
    void registration()
    {
        QFETCH(bool, helper);
        QFETCH(bool, entries);
        QFETCH(QString, call);
        QFETCH(QString, buttonBefore);
        QFETCH(bool, entriesAfter);
        QFETCH(QString, helpAfter);
        QFETCH(QString, buttonAfter);
        // The entries are written before the page is made, so its first build already finds the
        // state the row describes.
        TestSupport::CallLinkRegistry registry;
        if (entries)
            registry.writeHandlers();
        // The program's own link scheme is none of the section's business.
        const QString ownScheme = QStringLiteral("SOFTWARE/CLASSES/zulk/shell/open/command/Default");
        const QVariant ownBefore = QSettings(registry.hive(), QSettings::IniFormat).value(ownScheme);
        // An existing value is written back unchanged and needs no clean-up. Where there was none,
        // "own" is put in as a marker, and the scope guard below removes it again.
        const QString own = ownBefore.isValid() ? ownBefore.toString() : QStringLiteral("own");
        QSettings(registry.hive(), QSettings::IniFormat).setValue(ownScheme, own);
        // The guard captures by reference and uses the registry, so it has to be declared after
        // it; it then runs first, on a failed check too.
        const auto putBackOwnScheme = qScopeGuard([&] {
            if (!ownBefore.isValid())
                QSettings(registry.hive(), QSettings::IniFormat).remove(ownScheme);
        });
        // Set before the page is made, because the session that comes with the page is asked for
        // its helper right away.
        const TestSupport::SimFeatureGuard callProtocol(QStringLiteral("callProtocol"), helper);
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        QCOMPARE(page.session()->callProtocolHelper() != nullptr, helper);
        SettingsItem* button = page.item(Id::RegisterNow);
        QVERIFY(button);
        QCOMPARE(button->getDescription(), buttonBefore);
        QCOMPARE(page.item(Id::RegisterCallHelpText)->getDescription(),
                 buttonBefore == QLatin1String("Unregister") ? kRegistered : kNotRegistered);

        // Waiting for the old button to vanish shows that the section was made again. From then on
        // the plain button pointer is dangling, so the checks below look their rows up anew.
        QPointer<SettingsItem> clicked = button;
        emit button->clicked();
        QTRY_VERIFY(!clicked);
        // The pattern keeps just the two calls that change the registration, and the whole list is
        // compared: exactly one call with the helper, none without.
        QCOMPARE(requestNames().filter(QRegularExpression("^callProtocol\\.(unregister|repair)$")),
                 call.isEmpty() ? QStringList() : QStringList{call});
        QCOMPARE(registry.hasHandlers(), entriesAfter);
        QCOMPARE(registry.hasAnyHandlerKey(), entriesAfter);
        QCOMPARE(QSettings(registry.hive(), QSettings::IniFormat).value(ownScheme).toString(), own);
        QCOMPARE(page.item(Id::RegisterCallHelpText)->getDescription(), helpAfter);
        QCOMPARE(page.item(Id::RegisterNow)->getDescription(), buttonAfter);
    }

    // On the real window: the page is offered with its rows; the review switch and the
    // registration button are pressed as a user does.
    void mainWindow()
    {
        TestSupport::CallLinkRegistry registry;
        TestSupport::ApplicationSettingGuard appSettings({kReviewBeforeDialing});
        // Starts off, so that one click turns the setting on. The registry gets no entries either,
        // which is why the page must first say that the program is not registered.
        appSettings.set(kReviewBeforeDialing, false);
        const TestSupport::SimFeatureGuard callProtocol(QStringLiteral("callProtocol"));
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::OutgoingCalls);
        QVERIFY(root);
        for (const char* text : {"Highlight to Call", "Review before Dialing", "Register to Call"})
            QTRY_VERIFY2(TestSupport::findItemByText(root, text), text);

        QQuickItem* reviewSwitch = nullptr;
        QTRY_VERIFY((reviewSwitch = TestSupport::settingsRowControl(root, Id::ReviewBeforeDialing)) != nullptr);
        // A control can be found before it has been laid out; with no width there would be nothing
        // to click on.
        QTRY_VERIFY(reviewSwitch->width() > 0);
        bool clicked = false;
        // QTRY_VERIFY may evaluate its condition several times. The flag stops after the first
        // click that succeeds, as a second one would turn the switch off again.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(reviewSwitch)));
        QTRY_COMPARE(appSettings.value(kReviewBeforeDialing).toBool(), true);

        QQuickItem* registerButton = nullptr;
        QTRY_VERIFY((registerButton = TestSupport::settingsRowControl(root, Id::RegisterNow)) != nullptr);
        QTRY_VERIFY(TestSupport::findItemByText(root, kNotRegistered));
        // The button may lie outside the visible part of the page, where a click would not reach
        // it.
        TestSupport::scrollIntoView(registerButton);
        QTRY_VERIFY(registerButton->width() > 0);
        // Has to be reset: still true from the switch, it would satisfy the next condition at once
        // and the button would never be pressed.
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(registerButton)));
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("callProtocol.repair")).size(), 1);
        QVERIFY(registry.hasHandlers());
        // The help text comes from the section made after the repair, so the window needs some
        // time to show it.
        QTRY_VERIFY(TestSupport::findItemByText(root, kRegistered));
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestOutgoingCallsPage, ZULKApplication, Initialized)
#include "tst_outgoing_calls_page.moc"
