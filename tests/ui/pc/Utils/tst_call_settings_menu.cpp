// The call-settings menu's service entries: what is built for the configuration and the
// services, check marks following the server, the settings button's badge conditions and
// tooltip, sub-menu texts, reconnection, the shared menu-bar items and the conversation form.
#include "Providers/media_audio_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/call_settings_toolbar_helper.h"

#include <configured_session.h>
#include <log_capture.h>
#include <manual_time.h>
#include <sim_requests.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <env_guard.h>

#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CallSettingsToolbarHelper;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using TestSupport::simService;
using namespace Zelq::Configuration;
using ConfigValues = QMap<int, QVariant>;
using ServiceChanges = QMap<int, QVariantMap>;
// The alias is needed here: the plain map type contains a comma, which the preprocessor would take
// for a second macro argument.
Q_DECLARE_METATYPE(ServiceChanges)

namespace {

ConfigValues everyEntry()
{
    ConfigValues values;
    // Walks the keys by number, so it relies on the menu's keys lying in one unbroken range; a key
    // added between the two ends is switched on here as well.
    for (int key = KCallSettingsMenu; key <= KCallSettingsMenuHideNumber; ++key)
        values.insert(key, true);
    values.insert(KVoicemailOffered, true);
    // The Outgoing Calls entry by its services alone.
    values.insert(KAudioCallsEnabled, false);
    // Set to true, this key keeps Outgoing Calls in the menu without any outgoing service, as the
    // row "incoming only, 418" of build_data() shows.
    values.insert(KOtherDeviceCalls, false);
    // The voicemail settings are fetched through the services sub-session.
    values.insert(KCallSettings, true);
    return values;
}

// The services of the tests: every one assigned, each as given.
QMap<int, QVariantMap> everyService()
{
    QMap<int, QVariantMap> services;
    // All twelve start inactive, so a check mark or tooltip line seen in a test comes from that
    // test's own change.
    for (int type = 1; type <= 12; ++type)
        services.insert(type, {{"active", false}});
    services[2] = {{"active", false}, {"number", "+1 555 0100"}};
    services[3] = {{"active", false}, {"number", "+1 555 0100"}};
    // The empty number is deliberate: sub_menus() needs one forwarding kind that cannot be
    // switched on beside others that can.
    services[4] = {{"active", false}, {"number", ""}};
    services[5] = {{"active", false}, {"number", "+1 555 0100"}, {"rings", 3}};
    services[6] = {{"active", false}, {"number", "+1 555 0106"}};
    return services;
}

// A signed-in session with exactly these services, known to the session.
class MenuSession
{
public:
    // After construction the server holds the given services and no others, and the record of
    // requests is empty. The optional blocks carry the locations for "simultaneousRing" and
    // "anywhere"; a block left out is not touched.
    MenuSession(const ConfigValues& config, const QMap<int, QVariantMap>& services = everyService(),
                const QVariantMap& blocks = {})
        : m_Session(config)
    {
        // Takes away what the account brought along first, since a service missing from the map
        // must really be missing and not keep its earlier assignment.
        for (int type = 1; type <= 12; ++type)
            TestSupport::simSession().unassignService(type);
        for (auto it = services.cbegin(); it != services.cend(); ++it)
            TestSupport::simSession().assignService(it.key(), it.value());
        if (blocks.contains("simultaneousRing"))
            TestSupport::simSession().setSimultaneousRing(blocks.value("simultaneousRing").toMap());
        if (blocks.contains("anywhere"))
            TestSupport::simSession().setAnywhere(blocks.value("anywhere").toMap());
        Zelq::Services::CallSettingsHandler* handler = session()->getCallSettingsHandler();
        // Waits up to ten seconds for the client to learn the services. A timeout only writes a
        // warning, so a later failure in a test can have its cause here.
        if (!QTest::qWaitFor([handler] { return handler->isReady(); }, 10000))
            qWarning("the call services did not become known");
        // Signing in and assigning services may leave requests behind; clearing them last lets the
        // tests compare exact counts.
        simService()->clearRequests();
    }
    // The body runs before m_Session is destroyed, so the blocks are emptied while the session
    // still exists and do not reach the next test.
    ~MenuSession()
    {
        TestSupport::simSession().setSimultaneousRing({});
        TestSupport::simSession().setAnywhere({});
    }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }

private:
    TestSupport::ConfiguredSession m_Session;
};

// Returns the first match, hidden entries included, and null when there is none. Many callers use
// the result directly, so they must have set up the configuration and services for that entry.
MenuItem* entry(MenuModel* menu, const QString& text)
{
    for (MenuItem* item : menu->getItems())
        if (item->getText() == text)
            return item;
    return nullptr;
}

// Visible entries' texts, separators as "-".
QStringList shown(MenuModel* menu)
{
    QStringList texts;
    for (MenuItem* item : menu->getItems())
        if (item->isVisible())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->getText());
    return texts;
}

// Unlike shown() this lists hidden entries too. A null menu gives an empty list, so an entry
// without a sub-menu fails the comparison instead of crashing.
QStringList texts(MenuModel* menu)
{
    QStringList found;
    if (menu)
        for (MenuItem* item : menu->getItems())
            found << (item->isSeparator() ? QStringLiteral("-") : item->getText());
    return found;
}

} // namespace

class TestCallSettingsMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void build_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QList<int>>("unassigned");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("toolbarEnabled");
        const QStringList all{"Do Not Disturb", "Call Forwarding", "Remote Office", "Varnholt Anywhere",
                              "Simultaneous Ring", "Block My Caller ID", "-", "Incoming Calls", "Outgoing Calls"};
        QTest::newRow("everything") << everyEntry() << QList<int>() << all << true;
        ConfigValues noMenu = everyEntry();
        // Key 432 governs only the toolbar button: the row expects the full list of entries, but a
        // disabled toolbar.
        noMenu[KCallSettingsMenu] = false;
        QTest::newRow("432 off") << noMenu << QList<int>() << all << false;
        ConfigValues noKinds = everyEntry();
        // The four forwarding services stay assigned in this row; with each kind switched off in
        // the configuration, the parent entry has nothing to offer and goes as well.
        for (int key : {KCallSettingsMenuForwardAlways, KCallSettingsMenuForwardBusy, KCallSettingsMenuForwardNoAnswer,
                        KCallSettingsMenuForwardNotReachable})
            noKinds[key] = false;
        QStringList withoutForwarding = all;
        withoutForwarding.removeAll("Call Forwarding");
        QTest::newRow("437 without kinds") << noKinds << QList<int>() << withoutForwarding << true;
        // Varnholt Anywhere and Simultaneous Ring survive because they do not depend on any of the
        // twelve numbered services, only on their configuration values.
        QTest::newRow("no services") << everyEntry() << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                     << QStringList{"Varnholt Anywhere", "Simultaneous Ring"} << true;
        // Services 9 and 12 remain. The first brings back Block My Caller ID, and together they
        // leave an outgoing side without an incoming one, so only one page entry follows the
        // separator.
        QTest::newRow("outgoing only") << everyEntry() << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}
                                       << QStringList{"Varnholt Anywhere", "Simultaneous Ring", "Block My Caller ID",
                                                      "-", "Outgoing Calls"}
                                       << true;
        ConfigValues outgoingByKey = everyEntry();
        // Removing 9 and 12 takes away the outgoing services, so it is this value that keeps the
        // Outgoing Calls entry in the expected list.
        outgoingByKey.insert(KOtherDeviceCalls, true);
        QTest::newRow("incoming only, 418") << outgoingByKey << QList<int>{9, 12}
                                            << QStringList{"Do Not Disturb", "Call Forwarding", "Remote Office",
                                                           "Varnholt Anywhere", "Simultaneous Ring", "-",
                                                           "Incoming Calls", "Outgoing Calls"}
                                            << true;
        QTest::newRow("page entries only") << ConfigValues{{KCallSettingsMenu, true}, {KCallSettingsPageEntries, true}}
                                           << QList<int>() << QStringList{"-", "Incoming Calls", "Outgoing Calls"}
                                           << true;
        // The menu key alone is not enough: without a single entry the toolbar button stays
        // disabled.
        QTest::newRow("nothing configured") << ConfigValues{{KCallSettingsMenu, true}} << QList<int>() << QStringList()
                                            << false;
    }
    // Each entry needs its value and its service; the page entries need a service of their side.
    void build()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QList<int>, unassigned);
        QFETCH(QStringList, entries);
        QFETCH(bool, toolbarEnabled);
        QMap<int, QVariantMap> services = everyService();
        for (int type : unassigned)
            services.remove(type);
        MenuSession signedIn(config, services);
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        // Watches the model from here on and checks its consistency whenever it signals a change,
        // so a wrong insert or remove during the later passes is reported as a test failure.
        QAbstractItemModelTester tester(helper.getMenuModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Separators left without entries are hidden on the model's next pass.
        QTRY_COMPARE(shown(helper.getMenuModel()), entries);
        QCOMPARE(helper.isToolbarEnabled(), toolbarEnabled);
        // Rows without Do Not Disturb skip the shortcut check, since entry() then returns null.
        if (MenuItem* dnd = entry(helper.getMenuModel(), "Do Not Disturb"))
            QCOMPARE(dnd->getShortcut(true), Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sDoNotDisturb));
    }

    // Before the services are known the service entries are hidden and the page entries shown.
    void hiddenUntilServicesKnown()
    {
        // MenuSession would not do here, because its constructor waits until the services are
        // known, and this test needs the moment before.
        TestSupport::ConfiguredSession signedIn(everyEntry());
        // Guards the premise of the test: if the handler were ready already, the comparison below
        // would say nothing about the early state.
        QVERIFY(!signedIn.session()->getCallSettingsHandler()->isReady());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        // Compared at once, without running the event loop, since the services could arrive as
        // soon as it runs. The wait that follows lets them in and expects the entry to appear.
        QCOMPARE(shown(helper.getMenuModel()), (QStringList{"-", "Incoming Calls", "Outgoing Calls"}));
        QTRY_VERIFY(entry(helper.getMenuModel(), "Do Not Disturb")
                    && entry(helper.getMenuModel(), "Do Not Disturb")->isVisible());
    }

    void sub_menus()
    {
        // The three Anywhere locations cover the text rules: number with description gives "Mobile
        // (+1 555 0151)", a number alone gives "+1 555 0152", and an empty number gives an empty
        // text even though the description is "Lake".
        MenuSession signedIn(everyEntry(), everyService(),
                             {{"anywhere", QVariantMap{{"locations", QVariantList{
                                                           QVariantMap{{"number", "+1 555 0151"}, {"description", "Mobile"}, {"active", true}},
                                                           QVariantMap{{"number", "+1 555 0152"}},
                                                           QVariantMap{{"number", ""}, {"description", "Lake"}}}}}},
                              {"simultaneousRing", QVariantMap{{"active", true}, {"locations", QVariantList{
                                                           QVariantMap{{"number", "+1 555 0150"}},
                                                           QVariantMap{{"number", ""}}}}}}});
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        MenuModel* menu = helper.getMenuModel();
        QCOMPARE(texts(entry(menu, "Call Forwarding")->getMenuModel()),
                 (QStringList{"Call Forward Always", "Call Forward Busy", "Call Forward No Answer",
                              "Call Forward Not Reachable", "-", "Configure"}));
        QCOMPARE(texts(entry(menu, "Remote Office")->getMenuModel()), (QStringList{"Enable", "-", "Configure"}));
        QCOMPARE(texts(entry(menu, "Varnholt Anywhere")->getMenuModel()),
                 (QStringList{"Mobile (+1 555 0151)", "+1 555 0152", "", "-", "Configure"}));
        // One active location out of three is enough to check the parent entry.
        QVERIFY(entry(menu, "Varnholt Anywhere")->isChecked());
        MenuModel* ring = entry(menu, "Simultaneous Ring")->getMenuModel();
        // The location with the empty number gets no entry here, unlike in the Anywhere sub-menu.
        // The first item reads "Disable" because the service is active.
        QCOMPARE(texts(ring), (QStringList{"Disable", "+1 555 0150", "-", "Configure"}));
        QVERIFY(ring->getItemAt(0)->isEnabled());
        // The number is listed for information only and cannot be chosen; the service is switched
        // by the item above it.
        QVERIFY(!ring->getItemAt(1)->isEnabled());
        QVERIFY(entry(menu, "Simultaneous Ring")->isChecked());
        // A forwarding kind without a number cannot be switched on.
        MenuModel* forwarding = entry(menu, "Call Forwarding")->getMenuModel();
        QVERIFY(!entry(forwarding, "Call Forward Not Reachable")->isEnabled());
        QVERIFY(entry(forwarding, "Call Forward Busy")->isEnabled());

        // Numbers added and removed on the server rebuild the sub-menus.
        TestSupport::simSession().setSimultaneousRing({{"active", true}, {"locations", QVariantList{}}});
        // Looked up again because the pointer taken before the change may no longer be the entry's
        // sub-menu once it has been rebuilt.
        ring = entry(menu, "Simultaneous Ring")->getMenuModel();
        QCOMPARE(texts(ring), (QStringList{"Disable", "-", "Configure"}));
        // The service is still marked active on the server, but without a number the toggle is
        // disabled and the parent entry loses its mark.
        QVERIFY(!ring->getItemAt(0)->isEnabled());
        QVERIFY(!entry(menu, "Simultaneous Ring")->isChecked());
        TestSupport::simSession().setAnywhere({{"locations", QVariantList{QVariantMap{{"number", "+1 555 0153"}, {"description", "Desk"}}}}});
        QCOMPARE(texts(entry(menu, "Varnholt Anywhere")->getMenuModel()),
                 (QStringList{"Desk (+1 555 0153)", "-", "Configure"}));
        // The only location left was sent without an active flag, so the mark that the earlier
        // active location gave is gone.
        QVERIFY(!entry(menu, "Varnholt Anywhere")->isChecked());
    }

    void configureEntries_data()
    {
        // The parent's text selects the sub-menu to open, and the item is the value expected as
        // the signal's third argument.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("item");
        QTest::newRow("forwarding") << "Call Forwarding" << int(Utils::Settings::SettingsItemTextId::CallForwarding);
        QTest::newRow("remote office") << "Remote Office" << int(Utils::Settings::SettingsItemTextId::RemoteOffice);
        QTest::newRow("anywhere") << "Varnholt Anywhere" << int(Utils::Settings::SettingsItemTextId::VarnholtAnywhere);
        QTest::newRow("simultaneous ring") << "Simultaneous Ring"
                                           << int(Utils::Settings::SettingsItemTextId::SimultaneousRing);
    }
    // "Configure" opens the Incoming Calls page at its block.
    void configureEntries()
    {
        QFETCH(QString, parent);
        QFETCH(int, item);
        MenuSession signedIn(everyEntry());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        QSignalSpy opened(&helper, &CallSettingsToolbarHelper::openCallSettings);
        MenuModel* sub = entry(helper.getMenuModel(), parent)->getMenuModel();
        entry(sub, "Configure")->trigger();
        QCOMPARE(opened.count(), 1);
        // The signal must carry page, section and item in this order; the first two are the same
        // for all four sub-menus, so only the item tells the blocks apart.
        QCOMPARE(opened.first(), (QVariantList{int(Utils::Settings::SettingsPageType::IncomingCalls),
                                               int(Utils::Settings::SettingsSectionType::IncomingCalls), item}));
    }

    void checkMarks_data()
    {
        QTest::addColumn<QString>("text");
        // The service number forms the request name: type 3, for example, is expected to send
        // "callSettings3.setActive".
        QTest::addColumn<int>("type");
        QTest::newRow("do not disturb") << "Do Not Disturb" << 1;
        QTest::newRow("block caller id") << "Block My Caller ID" << 9;
        QTest::newRow("forward busy") << "Call Forward Busy" << 3;
    }
    // A check is one request; the mark follows the server's answer, a refusal puts it back, and
    // a change made on the server moves it with no request.
    void checkMarks()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        MenuSession signedIn(everyEntry());
        // Set up after signing in, which waits on the event loop. From here the test releases the
        // answers itself with completeAll(), so it can look at an entry between its request and
        // the answer.
        TestSupport::ManualTime time;
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        MenuItem* item = entry(helper.getMenuModel(), text);
        // Forward Busy is not in the top menu, so the search goes on in the Call Forwarding
        // sub-menu; the other two rows are found at once.
        if (!item)
            item = entry(entry(helper.getMenuModel(), "Call Forwarding")->getMenuModel(), text);
        QVERIFY(item);
        const QString request = QStringLiteral("callSettings%1.setActive").arg(type);
        QVERIFY(!item->isChecked());
        item->trigger();
        QCOMPARE(TestSupport::requestsNamed(request).size(), 1);
        TestSupport::simCompletions().completeAll();
        QVERIFY(item->isChecked());

        // Arranged before the trigger, so that the request to switch the service off again is the
        // one refused.
        TestSupport::simCompletions().failNext(QStringLiteral("callSettings%1").arg(type), "setActive", 7, 500, "Busy");
        // The entry was checked, so this asks for off. Types 1 and 9 show the unchecked mark while
        // the request is open; type 3 is already checked again. After the refusal all three rows
        // must be checked.
        item->trigger();
        // A forwarding kind shows the server's state again as soon as its request starts.
        QCOMPARE(item->isChecked(), type == 3);
        TestSupport::simCompletions().completeAll();
        QVERIFY(item->isChecked());

        TestSupport::simSession().changeService(type, {{"active", false}});
        QVERIFY(!item->isChecked());
        // Still two, one for each trigger: the change made on the server reached the mark without
        // the client sending anything.
        QCOMPARE(TestSupport::requestsNamed(request).size(), 2);
    }

    // The remote-office toggle reads after the service and needs a number.
    void remoteOfficeToggle()
    {
        MenuSession signedIn(everyEntry());
        TestSupport::ManualTime time;
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        MenuItem* office = entry(helper.getMenuModel(), "Remote Office");
        // The toggle is fetched once and kept, so the test also shows that this same item changes
        // its text from "Enable" to "Disable" when the answer comes.
        MenuItem* toggle = office->getMenuModel()->getItemAt(0);
        QCOMPARE(toggle->getText(), QStringLiteral("Enable"));
        toggle->trigger();
        QCOMPARE(TestSupport::requestsNamed("callSettings6.setActive").size(), 1);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(toggle->getText(), QStringLiteral("Disable"));
        QVERIFY(office->isChecked());
        QVERIFY(helper.isRemoteOfficeActive());
        TestSupport::simSession().changeService(6, {{"number", ""}});
        TestSupport::simCompletions().completeAll();
        // Asks for the service's content explicitly, so that the client reads the emptied number;
        // the completeAll() that follows delivers it.
        signedIn.session()->getCallSettingsHandler()->fetchServiceContent(Zelq::Services::CallSettingsObject::RemoteOffice);
        TestSupport::simCompletions().completeAll();
        // The service was not switched off before this point; the missing number alone disables
        // the toggle.
        QVERIFY(!toggle->isEnabled());
        QVERIFY(helper.isRemoteOfficeNumberEmpty());
    }

    // A location entry switches its location on the server; the simultaneous-ring toggle the service.
    void anywhereAndRingToggles()
    {
        // Neither block says that anything is active, so both entries start unchecked and the
        // marks seen below come from the two triggers.
        MenuSession signedIn(everyEntry(), everyService(),
                             {{"anywhere", QVariantMap{{"locations", QVariantList{QVariantMap{{"number", "+1 555 0151"}}}}}},
                              {"simultaneousRing", QVariantMap{{"locations", QVariantList{QVariantMap{{"number", "+1 555 0150"}}}}}}});
        TestSupport::ManualTime time;
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        MenuItem* anywhere = entry(helper.getMenuModel(), "Varnholt Anywhere");
        MenuItem* location = anywhere->getMenuModel()->getItemAt(0);
        location->trigger();
        QCOMPARE(TestSupport::requestsNamed("anywhere.saveLocationDetails").size(), 1);
        // The request must carry the new state, on, and not the state the location had before the
        // click.
        QCOMPARE(TestSupport::requestsNamed("anywhere.saveLocationDetails").first().value("active").toBool(), true);
        TestSupport::simCompletions().completeAll();
        QVERIFY(location->isChecked());
        // The parent's mark and the tooltip follow from the location, without a switch of their
        // own being pressed.
        QVERIFY(anywhere->isChecked());
        QCOMPARE(helper.getCallSettingsTooltip(), QStringLiteral("Varnholt Anywhere enabled"));

        MenuItem* ring = entry(helper.getMenuModel(), "Simultaneous Ring");
        // Item 0 is the toggle for the whole service, so this sends simultaneousRing.setActive and
        // not a request for one location.
        ring->getMenuModel()->getItemAt(0)->trigger();
        QCOMPARE(TestSupport::requestsNamed("simultaneousRing.setActive").size(), 1);
        TestSupport::simCompletions().completeAll();
        QVERIFY(ring->isChecked());
        QCOMPARE(ring->getMenuModel()->getItemAt(0)->getText(), QStringLiteral("Disable"));
    }

    void badge_data()
    {
        // The changes map a service number to the fields changed on the server after the helper
        // has been built; the two voicemail columns go into the account before signing in.
        QTest::addColumn<ServiceChanges>("changes");
        QTest::addColumn<bool>("voicemail");
        QTest::addColumn<int>("voicemailRings");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("tooltip");
        const QString warning =
            QStringLiteral("Calls will not be received, please check your call forwarding and voicemail settings.");
        using Changes = QMap<int, QVariantMap>;
        QTest::newRow("nothing") << Changes() << false << 3 << false << "";
        QTest::newRow("forward always with a number") << Changes{{2, {{"active", true}}}} << false << 3 << true
                                                      << "Call Forwarding enabled";
        // Without a number no badge is expected, yet the tooltip still names Call Forwarding.
        // Remote Office differs: in its row without a number both the badge and the tooltip line
        // are missing.
        QTest::newRow("forward always without a number") << Changes{{2, {{"active", true}, {"number", ""}}}} << false
                                                         << 3 << false << "Call Forwarding enabled";
        QTest::newRow("do not disturb") << Changes{{1, {{"active", true}}}} << false << 3 << true
                                        << "Do Not Disturb enabled";
        QTest::newRow("remote office with a number") << Changes{{6, {{"active", true}}}} << false << 3 << true
                                                     << "Remote Office enabled";
        QTest::newRow("remote office without a number") << Changes{{6, {{"active", true}, {"number", ""}}}} << false
                                                        << 3 << false << "";
        // Caller ID blocking adds a tooltip line but is no reason for a badge. The map sorts its
        // keys, so service 1 changes before 9 although it is written second.
        QTest::newRow("dnd and caller id") << Changes{{9, {{"active", true}}}, {1, {{"active", true}}}} << false << 3
                                           << true << "Do Not Disturb enabled\nBlock My Caller ID enabled";
        // The seed's schema keeps voicemail's rings at 0 or more.
        for (int rings : {0, 3}) {
            for (bool voicemail : {false, true}) {
                // The warning needs voicemail switched on and a ring count of 0 or less: on with 0
                // rings shows it, on with 3 does not, and with voicemail off neither count does.
                const bool shows = voicemail && rings <= 0;
                QTest::newRow(qPrintable(QStringLiteral("voicemail %1, its rings %2").arg(voicemail).arg(rings)))
                    << Changes() << voicemail << rings << shows << (shows ? warning : QString());
            }
        }
        // Here the ring count comes from forwarding service 5 while voicemail's own stays at 3, so
        // an invalid count on either side must be enough. Values -1 and 0 both count as invalid;
        // three counts with voicemail off and on give six rows.
        for (int rings : {-1, 0, 3}) {
            for (bool voicemail : {false, true}) {
                const bool shows = voicemail && rings <= 0;
                QTest::newRow(qPrintable(QStringLiteral("voicemail %1, forwarding rings %2").arg(voicemail).arg(rings)))
                    << Changes{{5, {{"rings", rings}}}} << voicemail << 3 << shows << (shows ? warning : QString());
            }
        }
    }
    // The badge conditions and the tooltip's lines, in their order.
    void badge()
    {
        QFETCH(ServiceChanges, changes);
        QFETCH(bool, voicemail);
        QFETCH(int, voicemailRings);
        QFETCH(bool, badge);
        QFETCH(QString, tooltip);
        // The server's voicemail settings come with the account.
        QFile seedFile(QString::fromLocal8Bit(qgetenv("ZELQ_SIM_SEED")));
        QVERIFY(seedFile.open(QIODevice::ReadOnly));
        QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
        QJsonObject voicemailSettings = seed.value("voicemailSettings").toObject();
        // Only these two fields change; the rest of the seed is written back as it was read, so
        // the account is otherwise the usual one.
        voicemailSettings["active"] = voicemail;
        voicemailSettings["rings"] = voicemailRings;
        seed["voicemailSettings"] = voicemailSettings;
        QTemporaryFile seedCopy(QDir::tempPath() + "/kc_menu_seed_XXXXXX.json");
        QVERIFY(seedCopy.open());
        seedCopy.write(QJsonDocument(seed).toJson());
        // Closing writes out the buffered data, so that the whole file can be read when the
        // session signs in. The file itself stays until seedCopy is destroyed at the end of the
        // test.
        seedCopy.close();
        // Must stand before MenuSession, which signs in with the seed named by this variable.
        // Being declared earlier, the guard and the file also outlive the session.
        TestSupport::EnvGuard seedChoice("ZELQ_SIM_SEED", QFile::encodeName(seedCopy.fileName()));
        // The empty list of locations keeps Varnholt Anywhere inactive, so it cannot add a line of
        // its own to the tooltip.
        MenuSession signedIn(everyEntry(), everyService(), {{"anywhere", QVariantMap{{"locations", QVariantList{}}}}});
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        QSignalSpy invalidChanged(&helper, &CallSettingsToolbarHelper::noAnswerNumberOfRingsAreInvalidChanged);
        QVERIFY(signedIn.session()->getVoicemailSettingsHandler());
        QTRY_VERIFY(signedIn.session()->getVoicemailSettingsHandler()->getDone());
        // Expected in every row, also with voicemail off or a valid ring count: the signal tells
        // that the settings have been evaluated, not that the answer is true.
        QVERIFY(!invalidChanged.isEmpty());
        // Applied after the helper exists, so they reach it as changes made on the server and not
        // as its starting state.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            TestSupport::simSession().changeService(it.key(), it.value());
        // The forwarding entries take their marks when their objects report.
        signedIn.session()->getCallSettingsHandler()->fetchAllServicesContents();
        Zelq::Services::CallSettingsObject* always =
            signedIn.session()->getCallSettingsHandler()->getCallSettingsObject(Zelq::Services::CallSettingsObject::ForwardAlways);
        // The changes and the fetch are answered through the event loop, so the getters are read
        // only after the forwarding object reports that it is done.
        QTRY_VERIFY(always->getDone());
        QCOMPARE(helper.isVoiceMessagingActive(), voicemail);
        // Puts the badge rule together from the helper's getters: remote office counts only with a
        // number, voicemail only with an invalid ring count. Forwarding has no number check here,
        // so for an empty number isCallForwardAlwaysActive() itself must answer false.
        const bool shownBadge = helper.isCallForwardAlwaysActive() || helper.isDoNotDisturbActive()
            || (helper.isRemoteOfficeActive() && !helper.isRemoteOfficeNumberEmpty())
            || (helper.isVoiceMessagingActive() && helper.getNoAnswerNumberOfRingsAreInvalid());
        QCOMPARE(shownBadge, badge);
        QCOMPARE(helper.getCallSettingsTooltip(), tooltip);
    }

    void numberOfRingsToPresence_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("alertMeFirst");
        QTest::addColumn<bool>("set");
        // The first two rows share state 29 and differ only in alert-me-first, and the third
        // changes only the state, so each condition is tested alone.
        QTest::newRow("out of office") << 29 << false << true;
        QTest::newRow("out of office, alert me first") << 29 << true << false;
        QTest::newRow("available") << 12 << false << false;
    }
    // A no-answer ring count reaches the own presence only outside alert-me-first, in a
    // personal-assistant state.
    void numberOfRingsToPresence()
    {
        QFETCH(int, state);
        QFETCH(bool, alertMeFirst);
        QFETCH(bool, set);
        MenuSession signedIn(everyEntry());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        Zelq::Presence::PresenceData* own = signedIn.session()->contactsManager()->ownContact()->presence();
        QVERIFY(own);
        own->setAlertMeFirst(alertMeFirst);
        own->publishInternalPresence(Zelq::Presence::PresenceState::IMPState(state), false, 0);
        // Publishing takes effect later, so the test waits for the state to arrive; a ring count
        // sent earlier would be judged against the old state.
        QTRY_COMPARE(int(own->internalPresence()), state);
        // Starts from a known 0, so that a 4 afterwards can only come from the change below, and a
        // 0 shows that the change was kept out.
        own->setNumberOfRingsForAlerting(0);
        TestSupport::LogCapture log;
        TestSupport::simSession().changeService(5, {{"rings", 4}});
        QCOMPARE(own->getNumberOfRingsForAlerting(), set ? 4 : 0);
        const QString line = QStringLiteral("Number of rings set is 4 for OutOfOffice");
        // The log line must appear exactly when the count was taken over, so the two rows that
        // leave the presence alone must also stay silent about it.
        QCOMPARE(log.texts(2).join('\n').contains(line), set);
    }

    // While the session reconnects every entry but the audio devices is disabled.
    void reconnection()
    {
        MenuSession signedIn(everyEntry());
        // Handing over an audio helper puts "Set Audio Device" first in the menu; tests that pass
        // null do not have this entry. It is declared before the menu helper and therefore
        // outlives it.
        Providers::MediaAudioHelper audio(signedIn.session()->callController()->GetMediaHandlerAudio(), nullptr);
        CallSettingsToolbarHelper helper(signedIn.session(), &audio, nullptr);
        MenuModel* menu = helper.getMenuModel();
        QCOMPARE(menu->getItemAt(0)->getText(), QStringLiteral("Set Audio Device"));
        QSignalSpy offline(&helper, &CallSettingsToolbarHelper::sessionOfflineChanged);
        TestSupport::simSession().setReconnecting(true);
        // One change of the connection must give one signal, even though it disables many entries.
        QCOMPARE(offline.count(), 1);
        QVERIFY(helper.isSessionOffline());
        // The expected value is true only for the first item, so this one comparison checks both
        // that the audio entry stays usable and that the others are disabled.
        for (MenuItem* item : menu->getItems())
            if (!item->isSeparator())
                QCOMPARE(item->isEnabled(), item == menu->getItemAt(0));
        TestSupport::simSession().setReconnecting(false);
        QVERIFY(!helper.isSessionOffline());
        // Passes the text as the failure message, so a failing run names the entry that stayed
        // disabled.
        for (const char* text : {"Do Not Disturb", "Call Forwarding", "Incoming Calls", "Outgoing Calls"})
            QVERIFY2(entry(menu, QLatin1String(text))->isEnabled(), text);
    }

    // The menu bar holds the very same items; a native menu shows them.
    void sharedItems()
    {
        MenuSession signedIn(everyEntry());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        MenuModel bar(nullptr, 0xFFFFFFFFu);
        helper.populateMenu(&bar);
        // Compares lists of pointers, so it passes only if both menus hold the same objects in the
        // same order; copies with equal texts would fail.
        QCOMPARE(bar.getItems(), helper.getMenuModel()->getItems());
        QMenu native;
        new Utils::Menu::MenuAdapter(&bar, &native, 0xFFFFFFFFu);
        QStringList actions;
        // Separators are left out, so the result is the complete list of build_data() without its
        // "-".
        for (QAction* action : native.actions())
            if (action->isVisible() && !action->isSeparator())
                actions << action->text();
        QCOMPARE(actions, (QStringList{"Do Not Disturb", "Call Forwarding", "Remote Office", "Varnholt Anywhere",
                                       "Simultaneous Ring", "Block My Caller ID", "Incoming Calls", "Outgoing Calls"}));
    }

    // A conversation's menu holds only the audio devices, and knows no service.
    void conversationForm()
    {
        MenuSession signedIn(everyEntry());
        Providers::MediaAudioHelper audio(signedIn.session()->callController()->GetMediaHandlerAudio(), nullptr);
        // This constructor takes no session, so the getters checked below must answer without one:
        // false for the flags and an empty tooltip.
        CallSettingsToolbarHelper helper(&audio, nullptr);
        QTRY_COMPARE(shown(helper.getMenuModel()), QStringList{"Set Audio Device"});
        // The devices offered are those of the simulated client, so this list changes with its
        // set-up.
        QCOMPARE(texts(helper.getMenuModel()->getItemAt(0)->getMenuModel()), (QStringList{"Headset", "Speakers"}));
        QVERIFY(!helper.isToolbarEnabled());
        QVERIFY(!helper.isDoNotDisturbActive());
        QVERIFY(!helper.isVoiceMessagingActive());
        QVERIFY(!helper.getNoAnswerNumberOfRingsAreInvalid());
        QCOMPARE(helper.getCallSettingsTooltip(), QString());
    }

    // A repeated servicesReady gives one update per server change.
    void repeatedServicesReady()
    {
        MenuSession signedIn(everyEntry());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        // Stands for the services being reported again while the helper is already connected to
        // them; calling it twice must not add connections or entries.
        helper.callSettingsHandlerReady();
        helper.callSettingsHandlerReady();
        QSignalSpy dnd(&helper, &CallSettingsToolbarHelper::doNotDisturbActiveChanged);
        TestSupport::simSession().changeService(1, {{"active", true}});
        // A second connection to the same service object would make this two.
        QCOMPARE(dnd.count(), 1);
        entry(helper.getMenuModel(), "Do Not Disturb")->trigger();
        // The change before it came from the server, so the only request is the one from this
        // trigger; an entry connected twice would send two.
        QCOMPARE(TestSupport::requestsNamed("callSettings1.setActive").size(), 1);
        QCOMPARE(shown(helper.getMenuModel()).count("Do Not Disturb"), 1);
    }
};

QTEST_MAIN(TestCallSettingsMenu)
#include "tst_call_settings_menu.moc"
