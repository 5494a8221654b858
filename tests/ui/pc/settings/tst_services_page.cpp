// The Services page of a signed-in session: its sections by configuration, the Vesto switch,
// the presence rules against the simulated server, the meeting method on the own contact,
// and the page on the real main window.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <text_items.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "Utils/Settings/services_page_handler.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Models/left_pane_buttons_model.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>
#include <sim_state_guard.h>
#include <vector>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using Id = SettingsItemTextId;
using S = SettingsSectionType;

namespace {

// Kept as a plain int because setSubSessionState() is called with it twice in
// presenceRulesFetching(), once to drop the sub-session and once to bring it back.
const int kXmpp = Zelq::Sessions::SubSession::XMPP;
// Spelled with blanks because the stored rule and the item's value are compared with it character
// for character. The field on the real window shows it without them, so mainWindow() strips the
// blanks before it compares.
const QString kBusyNumber = QStringLiteral("+1 555 0199"); // the Busy rule of the tests' seed

// Every key the page reads, off unless the test turns it on.
ConfigValues with(const ConfigValues& on = {})
{
    // Eight keys are named here and set to false, so a section that appears in a case was asked
    // for by that case. A key the page comes to depend on belongs in this list too, or cases would
    // run with whatever value it has by default.
    ConfigValues values{{KWebPortalLogin, false}, {KTeamTelephony, false}, {KPresenceRules, false},
                        {KQueues, false},         {KCrossLaunchRoom, false}, {KContactListActions, false},
                        {KMyRoomEnabled, false},  {KAssistantSilentAlert, false}};
    // insert() replaces the value of a key that is already there and adds one that is not.
    // with({{KPresenceRules, true}}) thus gives seven keys off and one on, while
    // KAudioCallsEnabled, which is not in the list above, comes in as a ninth.
    for (auto it = on.cbegin(); it != on.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// A session with that configuration and the application's preferences rebuilt for it.
class ServicesPage
{
public:
    // The session is opened in the initializer list, so it exists by the time rebuild() hands it
    // to the settings model. Cases that need a changed seed or readiness must set that up before
    // they construct this object.
    ServicesPage(ZULKApplication* app, const ConfigValues& config)
        : m_Session(app, config), m_Model(app->getSettingsModel())
    {
        rebuild();
    }
    // Runs while m_Session is still alive, so the page is left before its session closes. After
    // this body the members go in reverse order: the session first, then m_Kept, which puts the
    // account's rules back.
    ~ServicesPage()
    {
        if (m_Model)
            m_Model->activatePage(SettingsPageType::Invalid);
    }

    // Called by the constructor, and again by cases that change settings or the own contact after
    // sign-in, because the rows take their start values when the pages are built. Item pointers
    // taken before a call must be looked up again after it. Without a session it leaves the model
    // as it is, and cases detect that with QVERIFY(page.session()).
    void rebuild()
    {
        if (!session())
            return;
        m_Model->initializePages(SettingsConfig(session()));
        // Objects released with deleteLater() wait for the event loop; this destroys them now, so
        // that leftovers of the previous pages cannot react to what the case does next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Requests made while the pages were built would otherwise be counted by requestCount(),
        // so each case starts from an empty record.
        simService()->clearRequests();
    }
    // Null when the session could not be opened; rebuild() relies on that to do nothing.
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    // Searches the model each time instead of keeping a pointer, because rebuild() replaces the
    // pages. Null when the model has no Services page.
    SettingsPage* page() const
    {
        for (SettingsPage* p : m_Model->getPages())
            if (p->getType() == SettingsPageType::Services)
                return p;
        return nullptr;
    }
    // Null both when the page is missing and when the page lacks that section, so a null result
    // alone does not tell the two apart. teamTelephonyWithoutBusyLampField() therefore also checks
    // for a section that must be there.
    SettingsSection* section(S::Value type) const
    {
        for (SettingsSection* s : page() ? page()->getSections() : QList<SettingsSection*>())
            if (s->getType() == type)
                return s;
        return nullptr;
    }
    // A row of any section, or a row's child at any depth.
    SettingsItem* item(Id::Value textId) const
    {
        // Sections and rows are walked in their order and the first match wins. For a text id that
        // several rows share, such as QueuesLineName, only the first row can be reached this way;
        // the queue cases go through getChildItems() for the others.
        for (SettingsSection* s : page() ? page()->getSections() : QList<SettingsSection*>())
            for (SettingsItem* row : s->getItems())
                if (SettingsItem* found = find(row, textId))
                    return found;
        return nullptr;
    }
    // Hiding means switching to the General page, so the settings stay open and only the Services
    // page stops being the active one. The destructor uses Invalid instead, which leaves the
    // settings altogether.
    void show(bool shown) { m_Model->activatePage(shown ? SettingsPageType::Services : SettingsPageType::General); }
    // Rings from that address and answers as the user does.
    bool ringAndAnswer(const QString& from, QString* callId)
    {
        // The call id goes to the caller through callId, who needs it to end the call later. When
        // ring() gives no conversation the answer step is skipped and the result is false.
        Zelq::Controllers::CommunicationSession* conversation = m_Session.ring(from, {}, callId);
        return conversation && m_Session.answerFromActions(conversation);
    }
    // Needs an open session, since session() is dereferenced without a check. The cases read the
    // meeting platform and URL here, to see what an edit stored and not just what the row shows.
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ownContact() const
    {
        // Id 0 is how the own contact is asked for here.
        return session()->contactsManager()->getContact(0);
    }

private:
    // Depth first, with the item itself tested before its children, so a parent wins over a
    // descendant with the same text id. Null when the whole branch has no match.
    static SettingsItem* find(SettingsItem* item, Id::Value textId)
    {
        if (item->getTextId() == textId)
            return item;
        for (SettingsItem* child : item->getChildItems())
            if (SettingsItem* found = find(child, textId))
                return found;
        return nullptr;
    }

    // The server keeps the rules a case stores for the next session: put back after the case.
    TestSupport::AccountSectionGuard m_Kept{{QStringLiteral("presenceRules")}};
    // Declared after m_Kept on purpose: members are destroyed in reverse, so the session is closed
    // before the guard restores the rules. The other order would restore them under a session that
    // is still open.
    TestSupport::AppCallSession m_Session;
    // A QPointer turns null if the model is destroyed first, which the destructor checks before it
    // leaves the page.
    QPointer<SettingsModel> m_Model;
};

// The rule of one state in the last store request: "action:param", empty when none was sent.
QString storedRule(int state)
{
    // Looks at the last store since the requests were last cleared. Earlier ones are ignored, so
    // cases that care how many were sent also check requestCount().
    const QList<QVariantMap> stores = TestSupport::requestsNamed(QStringLiteral("presenceRules.store"));
    if (stores.isEmpty())
        return QString();
    // A store carries a list of rules, one entry per state, and the entry is picked by its state
    // number. Action 0 with the Busy number gives "0:+1 555 0199"; action 2 without a parameter
    // gives "2:", which differs from the empty string for nothing sent. A store without the wanted
    // state also ends in the empty string.
    for (const QVariant& entry : stores.last().value(QStringLiteral("rules")).toList()) {
        const QVariantMap rule = entry.toMap();
        if (rule.value(QStringLiteral("state")).toInt() == state)
            return QStringLiteral("%1:%2").arg(rule.value(QStringLiteral("action")).toInt()).arg(rule.value(QStringLiteral("param")).toString());
    }
    return QString();
}

// Counts from the last clearRequests() on, so a case clears right before the step it wants to
// measure.
int requestCount(const QString& what) { return TestSupport::requestsNamed(what).size(); }

// True when the text occurs anywhere in a captured line, so prefixes such as a time or category do
// not matter. Captured lines add up until the case clears log.entries or makes a new LogCapture.
bool hasLine(const TestSupport::LogCapture& log, const QString& text)
{
    for (const QString& line : log.lines())
        if (line.contains(text))
            return true;
    return false;
}

// The busy-lamp field's readiness for sessions opened while it lives; ready again at the end.
void setBlfControllerReady(bool ready)
{
    // The method is called by name through the meta-object system, so the name and the bool
    // argument are matched at run time and the compiler does not notice when either changes.
    QMetaObject::invokeMethod(simService()->part(QStringLiteral("session")), "setBlfControllerReady", Q_ARG(bool, ready));
}

// Has to be created before the ServicesPage whose session it should affect. Being declared first
// it is also destroyed last, after that session has closed.
struct BlfReadiness
{
    explicit BlfReadiness(bool ready) { setBlfControllerReady(ready); }
    // Sets ready unconditionally and not to an earlier value, so instances must not be nested.
    ~BlfReadiness() { setBlfControllerReady(true); }
    // A copy would run the destructor a second time and report ready while the original still
    // holds the field back.
    BlfReadiness(const BlfReadiness&) = delete;
    BlfReadiness& operator=(const BlfReadiness&) = delete;
};

// The team-telephony rows in order with their on state, as "text:0/1".
QStringList teamTelephonyRows(const ServicesPage& page)
{
    // Order and selection come from the id list below, not from the page, so the result does not
    // prove how the rows are arranged on screen. A row the page lacks is left out, which shortens
    // the list and makes the comparison fail. A switched-on first row reads "Show window:1".
    QStringList rows;
    for (Id::Value id : {Id::ShowTeamTelephonyWindow, Id::BringToFront, Id::BringToFrontAlways,
                         Id::BringToFrontWhenLineRings, Id::MoveFocusToWindow, Id::AlwaysAskBeforeClosingWindow})
        if (SettingsItem* row = page.item(id))
            rows << QStringLiteral("%1:%2").arg(row->getDescription()).arg(int(row->isOn()));
    return rows;
}

// One entry per play request, in the order they were made since the last clear. An empty list is
// how a case sees that nothing was played.
QStringList filesPlayed()
{
    QStringList files;
    for (const QVariantMap& args : TestSupport::requestsNamed(QStringLiteral("sound.play")))
        files << args.value(QStringLiteral("file")).toString();
    return files;
}

// The tests' account with one section of its seed replaced (removed when the value is
// undefined) while it lives; the tests' account comes back at the end.
class SeedSection
{
public:
    // Copies the original seed in memory, changes one key, writes the result to a temporary file
    // and has the service load that. The original file is only read. The object must exist before
    // the session is opened that should see the changed account.
    SeedSection(const QString& key, const QJsonValue& value)
    {
        QFile file(m_Original);
        QJsonObject seed;
        if (file.open(QIODevice::ReadOnly))
            seed = QJsonDocument::fromJson(file.readAll()).object();
        // Leaving a section out and giving it an empty value are different seeds. An undefined
        // value asks for the first, which is how the account without a busy-lamp field is made.
        if (value.isUndefined())
            seed.remove(key);
        else
            seed.insert(key, value);
        const QString path = m_Dir.filePath(QStringLiteral("seed.json"));
        QFile out(path);
        // Each step runs only when the one before it succeeded; write() returns -1 on an error, so
        // more than 0 means that data was accepted.
        m_Loaded = m_Dir.isValid() && out.open(QIODevice::WriteOnly)
                   && out.write(QJsonDocument(seed).toJson()) > 0;
        // Closing flushes the buffered text to disk. The service opens the file by its path in the
        // next step and could otherwise read an incomplete one.
        out.close();
        // After a failed write the service is not asked to load, and loaded() stays false for the
        // case to check.
        m_Loaded = m_Loaded && simService()->loadSeed(path);
    }
    // The body runs before the members are destroyed, so the service is back on the original seed
    // by the time m_Dir removes the temporary file.
    ~SeedSection() { simService()->loadSeed(m_Original); }
    // A copy would load the original seed when it is destroyed, while the first object still
    // promises the changed one.
    SeedSection(const SeedSection&) = delete;
    SeedSection& operator=(const SeedSection&) = delete;
    bool loaded() const { return m_Loaded; }

private:
    // The tests' account, as the test program chose it at its start.
    const QString m_Original = QString::fromLocal8Bit(qgetenv("ZELQ_SIM_SEED"));
    // Holds seed.json and deletes it, with its folder, when the object goes.
    QTemporaryDir m_Dir;
    bool m_Loaded = false;
};

// The tests' account with a call-center agent of the test's own, and the service's
// call-center feature, while it lives.
class AgentSeed
{
public:
    // m_Seed is built in the initializer list, so the account already has its agent when the
    // feature and the assignment are switched on. Passing false for assigned gives the state in
    // which the service is there but not yet assigned to the user.
    explicit AgentSeed(const QVariantMap& agent, bool assigned = true)
        : m_Seed(QStringLiteral("callCenter"), QJsonObject::fromVariantMap(agent))
    {
        TestSupport::simSession().enableFeature(QStringLiteral("callCenter"), true);
        TestSupport::simSession().setCallCenterServiceAssigned(assigned);
    }
    // Takes the assignment and the feature away first; m_Seed is destroyed after this body and
    // then brings back the original account. Both end up off whatever they were before.
    ~AgentSeed()
    {
        TestSupport::simSession().setCallCenterServiceAssigned(false);
        TestSupport::simSession().enableFeature(QStringLiteral("callCenter"), false);
    }
    AgentSeed(const AgentSeed&) = delete;
    AgentSeed& operator=(const AgentSeed&) = delete;
    bool loaded() const { return m_Seed.loaded(); }

private:
    SeedSection m_Seed;
};

// Builds the callCenter section the queue cases share. The two queues differ on purpose: the first
// has a name and is joined, the second has no name, is not joined and may not be logged off. The
// default reason "09" is not among the named codes, so a publish with it can be told from one with
// "01" or "02".
QVariantMap agent(const QString& state, const QString& code = QString(), bool codesRequired = false)
{
    return {{"agentState", state},
            {"unavailableCode", code},
            {"unavailableCodes", QVariantMap{{"01", "Lunch"}, {"02", "Meeting"}}},
            {"codesRequired", codesRequired},
            {"defaultReason", "09"},
            {"queues", QVariantList{QVariantMap{{"id", "q1"}, {"name", "Customer hotline"}, {"number", "+1 555 0180"},
                                                {"joined", true}},
                                    QVariantMap{{"id", "q2"}, {"name", ""}, {"number", "+1 555 0181"}, {"joined", false},
                                                {"logOffAllowed", false}}}}};
}

// The last details published: "state|code|q1 joined,q2 joined".
QString published()
{
    // Only the last publish counts. The empty string means that none was sent since the requests
    // were cleared, which cannot be mistaken for a publish because that one contains the two bars.
    const QList<QVariantMap> sent = TestSupport::requestsNamed(QStringLiteral("callCenter.publish"));
    if (sent.isEmpty())
        return QString();
    const QVariantMap details = sent.last().value(QStringLiteral("details")).toMap();
    // The queues keep the order in which they were sent, with 1 for joined and 0 for not. Choosing
    // "Unavailable" for the agent of agent() therefore reads "Unavailable|09|1,0".
    QStringList joined;
    for (const QVariant& queue : details.value(QStringLiteral("queues")).toList())
        joined << QString::number(queue.toMap().value(QStringLiteral("joined")).toBool());
    return details.value(QStringLiteral("state")).toString() + '|' + details.value(QStringLiteral("code")).toString()
           + '|' + joined.join(',');
}

// Changes the own contact on the simulated server. Rows that are already built are not what this
// helper updates, so meetingMethod() calls rebuild() after it.
void setOwnMeetingRoom(int platform, const QString& url)
{
    QMetaObject::invokeMethod(simService()->part(QStringLiteral("people")), "setOwnMeetingRoom",
                              Q_ARG(int, platform), Q_ARG(QString, url));
}

} // namespace

// Each case opens its own session through ServicesPage with the configuration it needs, acts on
// the settings items or on the real window, and compares the rows with what the simulated service
// recorded or the settings hold. Seeds and readiness are set up before the page and therefore
// outlive it; guards on user settings need its session and are declared after it, so they restore
// their values while it is still open. Results that arrive through the event loop are awaited with
// QTRY, the others are checked directly.
class TestServicesPage : public QObject
{
    Q_OBJECT
public:
    // Nothing in the class assigns or deletes it; it has to be set before the first case runs, as
    // ServicesPage dereferences it at once.
    ZULKApplication* app = nullptr;

private slots:
    void sections_data()
    {
        // The second column lists the expected section types in the order the page must have them.
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QList<int>>("sections");
        // KQueues is on here too, yet no queues section is expected: this case uses the ordinary
        // account without the agent and feature that AgentSeed would add.
        QTest::newRow("all") << with({{KWebPortalLogin, true}, {KTeamTelephony, true}, {KPresenceRules, true},
                                      {KQueues, true}, {KCrossLaunchRoom, true}, {KContactListActions, true}})
                             << QList<int>{S::Vesto, S::TeamTelephony, S::PresenceRules, S::MeetingMethod};
        // KCrossLaunchRoom alone is not enough for the meeting section. The meetingMethod cases
        // get it by turning on KContactListActions as well.
        QTest::newRow("meeting needs 390") << with({{KWebPortalLogin, true}, {KCrossLaunchRoom, true}})
                                           << QList<int>{S::Vesto};
        QTest::newRow("rules only") << with({{KPresenceRules, true}}) << QList<int>{S::PresenceRules};
        // An empty list is met both by a page without sections and by no page at all; sections()
        // treats the two alike.
        QTest::newRow("nothing") << with() << QList<int>{};
    }
    // Sections in their fixed order; team telephony and queues stay empty and are dropped.
    void sections()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QList<int>, sections);
        ServicesPage page(app, config);
        QVERIFY(page.session());
        QList<int> types;
        for (SettingsSection* s : page.page() ? page.page()->getSections() : QList<SettingsSection*>())
            types << s->getType();
        // The lists are compared element by element, so a section in the wrong place fails just
        // like a missing one.
        QCOMPARE(types, sections);
        if (SettingsSection* vesto = page.section(S::Vesto))
            QCOMPARE(vesto->getHeader(), QStringLiteral("Vesto"));
    }

    // The switch and application setting 79 follow each other; user setting 66 and the main
    // window follow the switch; its two children are enabled with it.
    void vesto()
    {
        // Declared before the page, so the application setting is restored after the session has
        // closed and no row is left to follow the change.
        TestSupport::ApplicationSettingGuard portal({Zelq::Setting::ApplicationKey::WebPortalEnabled});
        ServicesPage page(app, with({{KWebPortalLogin, true}}));
        // Needs the session of the page, so it can only come after it. It is destroyed first and
        // restores the value while that session still exists.
        TestSupport::UserSettingGuard visible(page.session(), Zelq::Setting::UserKey::PortalPaneVisible);
        SettingsItem* enable = page.item(Id::EnableVesto);
        QVERIFY(enable);
        QCOMPARE(enable->getDescription(), QStringLiteral("Enable Vesto"));
        QVERIFY(enable->isOn());
        QStringList children;
        for (SettingsItem* child : enable->getChildItems())
            children << child->getDescription();
        QCOMPARE(children, (QStringList{"Go to Vesto Settings to Enable Apps", "Vesto Settings"}));
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);

        // The two scopes of settings the switch writes to: scope 1 holds the application's values,
        // scope 0 with the session's local data those of the signed-in user.
        const Zelq::Setting::Settings application(1);
        const Zelq::Setting::Settings user(0, page.session()->userLocalData());
        // The switch was on at the start, so each of the three values differs from the one before.
        // That is why exactly one vestoEnabledChanged can be demanded per pass.
        for (bool on : {false, true, false}) {
            // A new spy per pass starts at zero, so the count below belongs to this change alone.
            QSignalSpy calls(main, &QML::MainWindow::vestoEnabledChanged);
            enable->setOn(on);
            // The default passed in is the opposite of what is expected, so a value that was never
            // written cannot pass as the right one. The next line does the same for the user
            // setting.
            QCOMPARE(application.value(Zelq::Setting::ApplicationKey::WebPortalEnabled, !on, false).toBool(), on);
            QCOMPARE(user.value(Zelq::Setting::UserKey::PortalPaneVisible, !on, false).toBool(), on);
            QCOMPARE(main->isVestoEnabled(), on);
            QCOMPARE(calls.count(), 1);
            for (SettingsItem* child : enable->getChildItems())
                QCOMPARE(child->isEnabled(), on);
        }
        // The loop left the switch off, so this write is a real change. It tests the other
        // direction: the setting is written from outside and the row and the window must follow.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::ApplicationKey::WebPortalEnabled, true);
        QTRY_VERIFY(enable->isOn());
        QVERIFY(main->isVestoEnabled());
    }

    void presenceRuleChanges_data()
    {
        // choice and numberField hold text ids, with 0 for leaving that step out. state is the
        // number the rule has in the store request: 12 in the Available rows, 19 in the Busy ones.
        // sent is in the form storedRule() returns, and empty means that no store may happen.
        QTest::addColumn<bool>("silentAlert");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("numberField");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("logged");
        // The seed forwards Busy calls. Switching to "No rules" changes the action to 0 but still
        // sends the number, so the user finds it again when forwarding is turned back on.
        QTest::newRow("no rules on a forwarding rule")
            << false << int(Id::PresenceRuleBusyNoRules) << 0 << "" << 19 << "0:" + kBusyNumber << false;
        // The silent alert row exists only with KAssistantSilentAlert on, so this row of the table
        // sets silentAlert; its rule has no parameter.
        QTest::newRow("silent alert") << true << int(Id::PresenceRuleAvailableSilentAlertMode) << 0 << "" << 12
                                      << "2:" << false;
        // Forwarding needs a number and Available has none, so the choice is only logged and
        // nothing goes to the server.
        QTest::newRow("forward without number") << false << int(Id::PresenceRuleAvailableForwardTo) << 0 << "" << 12
                                                << "" << true;
        // The choice alone is logged and held back, as in the row above. The number completes the
        // rule, and a single store then carries both.
        QTest::newRow("forward, then a number")
            << false << int(Id::PresenceRuleAvailableForwardTo) << int(Id::PresenceRuleAvailableForwardToSetNumber)
            << "+1 555 0100" << 12 << "1:+1 555 0100" << true;
        // Busy already forwards, so a new number is a complete change without any choice being
        // made.
        QTest::newRow("another number while forwarding")
            << false << 0 << int(Id::PresenceRuleBusyForwardToSetNumber) << "+1 555 0123" << 19 << "1:+1 555 0123"
            << false;
    }
    // What a choice or a number sends for its state, once the fetched rules are applied.
    void presenceRuleChanges()
    {
        QFETCH(bool, silentAlert);
        QFETCH(int, choice);
        QFETCH(int, numberField);
        QFETCH(QString, number);
        QFETCH(int, state);
        QFETCH(QString, sent);
        QFETCH(bool, logged);
        ServicesPage page(app, with({{KPresenceRules, true}, {KAssistantSilentAlert, silentAlert}}));
        // This item is the column that holds the rules as its children. It also carries the
        // waiting state for fetches and stores, so the case watches it throughout.
        SettingsItem* column = page.item(Id::PresenceRulesHelpText);
        QVERIFY(column);
        page.show(true);
        // Checked without waiting, because showing the page must put the column into its waiting
        // state at once. Edits made before that state ends would not be sent.
        QVERIFY(column->isWaiting());
        QTRY_VERIFY(!column->isWaiting());
        // Started after the rules have been applied, so only lines caused by the edits below are
        // captured.
        TestSupport::LogCapture log;
        simService()->clearRequests();
        // The choice comes before the number, as a user would do it; the row "forward, then a
        // number" depends on this order for its log line.
        if (choice)
            page.item(Id::Value(choice))->setOn(true);
        if (numberField)
            page.item(Id::Value(numberField))->setValue(number);
        QCOMPARE(storedRule(state), sent);
        // Exactly one store even when both a choice and a number were given, which shows that the
        // incomplete first step sent nothing.
        QCOMPARE(requestCount(QStringLiteral("presenceRules.store")), sent.isEmpty() ? 0 : 1);
        QCOMPARE(hasLine(log, QStringLiteral("no action was set, possibly enabled forward to number but there is no number yet")),
                 logged);
        // Where a store was sent, its answer has to arrive before the second part; an edit during
        // the wait would be dropped and prove nothing.
        QTRY_VERIFY(!column->isWaiting());
        if (numberField) {
            // The same number again is nothing new.
            simService()->clearRequests();
            SettingsItem* field = page.item(Id::Value(numberField));
            // Emptying the field first makes the next setValue() a real change of the item.
            // Neither step may send: an empty number is no complete rule, and the one after it
            // equals the rule already stored.
            field->setValue(QString());
            field->setValue(number);
            QVERIFY(!column->isWaiting());
            QCOMPARE(requestCount(QStringLiteral("presenceRules.store")), 0);
        }
    }

    // The shown page fetches while the XMPP sub-session is up; edits while the column waits,
    // or before any rules were applied, are not sent; a failed fetch is fetched again.
    void presenceRulesFetching()
    {
        ServicesPage page(app, with({{KPresenceRules, true}}));
        SettingsItem* column = page.item(Id::PresenceRulesHelpText);
        QVERIFY(column);
        QStringList groups;
        for (SettingsItem* child : column->getChildItems())
            groups << child->getDescription();
        // mid(1) skips the first child, which is not one of the four state groups.
        QCOMPARE(groups.mid(1), (QStringList{"Available", "Away", "Busy", "Offline"}));
        // With the silent alert key off, each state offers one choice less; the check on the
        // silent alert row below shows the same from the other side.
        QCOMPARE(page.item(Id::PresenceRuleBusy)->getChildItemsCount(), 2);
        // Nothing fetched yet: a choice is not sent.
        QVERIFY(!page.item(Id::PresenceRuleAvailableSilentAlertMode));
        // The old radio is switched off and the new one on by hand, because the case sets the
        // items directly. With the number this makes a complete rule, so if nothing is sent the
        // reason is not a missing number.
        page.item(Id::PresenceRuleAwayNoRules)->setOn(false);
        page.item(Id::PresenceRuleAwayForwardTo)->setOn(true);
        page.item(Id::PresenceRuleAwayForwardToSetNumber)->setValue(QStringLiteral("+1 555 0177"));
        QCOMPARE(requestCount(QStringLiteral("presenceRules.store")), 0);
        // Puts the Away choice back so that the later fetch starts from the same selection as an
        // untouched page.
        page.item(Id::PresenceRuleAwayForwardTo)->setOn(false);
        page.item(Id::PresenceRuleAwayNoRules)->setOn(true);

        {
            // Holds the answer back, which gives the case time to edit while the column waits.
            // Without it the fetch might finish before the edits below are made.
            TestSupport::ManualTime time;
            page.show(true);
            QVERIFY(column->isWaiting());
            QCOMPARE(requestCount(QStringLiteral("presenceRules.fetch")), 1);
            // Again a complete rule, choice and number, made during the wait. It must neither be
            // sent nor survive the rules that arrive afterwards.
            page.item(Id::PresenceRuleAvailableForwardTo)->setOn(true);
            page.item(Id::PresenceRuleAvailableForwardToSetNumber)->setValue(QStringLiteral("+1 555 0100"));
            // Releases the held fetch; the scope then ends and the rest of the case runs with
            // ordinary timing.
            TestSupport::simCompletions().completeAll();
        }
        QTRY_VERIFY(!column->isWaiting());
        // Nothing has been cleared since the page was built, so this zero covers the edits before
        // the fetch as well as those during it.
        QCOMPARE(requestCount(QStringLiteral("presenceRules.store")), 0);
        QVERIFY(page.item(Id::PresenceRuleBusyForwardTo)->isOn());
        QVERIFY(!page.item(Id::PresenceRuleBusyNoRules)->isOn());
        QCOMPARE(page.item(Id::PresenceRuleBusyForwardToSetNumber)->getValue(), kBusyNumber);
        QVERIFY(page.item(Id::PresenceRuleBusyForwardToSetNumber)->isEnabled());
        // Action 3 is "No rules" too; the fetched rule puts back what was chosen before.
        QVERIFY(page.item(Id::PresenceRuleOfflineNoRules)->isOn());
        // The user's choice made during the wait is gone: the fetched rule for Available has
        // replaced it.
        QVERIFY(page.item(Id::PresenceRuleAvailableNoRules)->isOn());
        QVERIFY(!page.item(Id::PresenceRuleAvailableForwardTo)->isOn());

        // Hidden or offline, nothing is fetched; back online while shown, it is.
        page.show(false);
        // The page is hidden first, so the loss of the connection and the later showing are two
        // separate steps. The column is disabled as long as the sub-session is down.
        TestSupport::simSession().setSubSessionState(kXmpp, Zelq::Sessions::SubSession::None);
        QTRY_VERIFY(!column->isEnabled());
        simService()->clearRequests();
        page.show(true);
        // Showing the page alone is no reason to fetch while disconnected; the reconnect below has
        // to trigger it, and exactly once.
        QCOMPARE(requestCount(QStringLiteral("presenceRules.fetch")), 0);
        TestSupport::simSession().setSubSessionState(kXmpp, Zelq::Sessions::SubSession::Connected);
        QTRY_VERIFY(column->isEnabled());
        QCOMPARE(requestCount(QStringLiteral("presenceRules.fetch")), 1);
        QTRY_VERIFY(!column->isWaiting());

        // A refused fetch (state 2) is asked again and then applied.
        page.show(false);
        simService()->clearRequests();
        // Only the next fetch is made to fail, so the repeated one gets a normal answer. It is set
        // while the page is hidden, because showing the page is what starts the fetch.
        TestSupport::simCompletions().failNext(QStringLiteral("presenceRules"), QStringLiteral("fetch"), 7, 503,
                                               QStringLiteral("down"));
        page.show(true);
        // Two requests: the refused one and its repetition. The column may stop waiting only after
        // the second has been applied, and neither leads to a store.
        QTRY_COMPARE(requestCount(QStringLiteral("presenceRules.fetch")), 2);
        QTRY_VERIFY(!column->isWaiting());
        QCOMPARE(requestCount(QStringLiteral("presenceRules.store")), 0);
    }

    void meetingMethod_data()
    {
        // platform and url are what the own contact has before the step. step names the action, or
        // is empty when only the display is checked. storedUrl and storedPlatform are what the
        // contact must hold afterwards, which may differ from what the radios show.
        QTest::addColumn<bool>("myRoomOffered");
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("myRoomOn");
        QTest::addColumn<bool>("pluvoOn");
        QTest::addColumn<QString>("storedUrl");
        QTest::addColumn<int>("storedPlatform");
        const QString room = QStringLiteral("https://cloud.example/room");
        // Platform 0 is displayed like platform 2, but the contact still holds 0 afterwards:
        // showing the page writes nothing back.
        QTest::newRow("0 shows the cloud choice") << true << 0 << "" << "" << "" << false << true << "" << 0;
        QTest::newRow("1 shows My Room") << true << 1 << "" << "" << "" << true << false << "" << 1;
        QTest::newRow("2 shows the cloud choice") << true << 2 << room << "" << "" << false << true << room << 2;
        // The radio moves, yet the contact keeps platform 1, because without a URL the cloud
        // choice cannot take effect.
        QTest::newRow("cloud chosen without URL") << true << 1 << "" << "pluvo" << "" << false << true << "" << 1;
        // Only the platform changes to 1. The URL stays stored, so going back later does not mean
        // typing it again.
        QTest::newRow("My Room chosen") << true << 2 << room << "myRoom" << "" << true << false << room << 1;
        // A valid URL does two things at once: it is stored, and the platform moves from 1 to 2
        // without a press on the radio.
        QTest::newRow("https URL") << true << 1 << "" << "url" << room << false << true << room << 2;
        QTest::newRow("ftp URL") << true << 1 << "" << "url" << "ftp://x" << true << false << "" << 1;
        // A single blank is not the same as an empty field. It fails the validation and leaves
        // everything as it was, while the empty string in the next rows is accepted as clearing
        // the URL.
        QTest::newRow("blank URL") << true << 2 << room << "url" << " " << false << true << room << 2;
        // Without a URL the cloud choice has nothing to point to, so the platform falls back to 1
        // where My Room is offered and to 0 in the next row, where it is not.
        QTest::newRow("cleared, My Room offered") << true << 2 << room << "url" << "" << true << false << "" << 1;
        QTest::newRow("cleared, no My Room") << false << 2 << room << "url" << "" << false << false << "" << 0;
        // In the rows without My Room the two radio columns are placeholders: meetingMethod()
        // compares the radios only when the My Room item exists.
        QTest::newRow("https URL, no My Room") << false << 0 << "" << "url" << room << false << false << room << 2;
    }
    // The radios show the own contact's platform; choices and URLs change it as far as they may.
    void meetingMethod()
    {
        QFETCH(bool, myRoomOffered);
        QFETCH(int, platform);
        QFETCH(QString, url);
        QFETCH(QString, step);
        QFETCH(QString, input);
        QFETCH(bool, myRoomOn);
        QFETCH(bool, pluvoOn);
        QFETCH(QString, storedUrl);
        QFETCH(int, storedPlatform);
        ServicesPage page(app, with({{KCrossLaunchRoom, true}, {KContactListActions, true},
                                     {KMyRoomEnabled, myRoomOffered}}));
        // The contact can be changed only once the session is open, but by then the constructor
        // has built the rows from the old values. Hence the rebuild right after it.
        setOwnMeetingRoom(platform, url);
        page.rebuild();
        SettingsSection* section = page.section(S::MeetingMethod);
        QVERIFY(section);
        SettingsItem* field = page.item(Id::MeetingMethodPluvoUrlInput);
        QVERIFY(field);
        QCOMPARE(field->getValue(), url);
        SettingsItem* myRoom = page.item(Id::MeetingMethodMyRoom);
        SettingsItem* pluvo = page.item(Id::MeetingMethodPluvo);
        // The My Room radio must exist exactly when it is offered. The code below uses myRoom
        // without a check for the steps "pluvo" and "myRoom", so these may only be used in rows
        // that offer it.
        QCOMPARE(myRoom != nullptr, myRoomOffered);
        if (!myRoomOffered) {
            // Without My Room the section's own rows are the cloud item and the URL field, with
            // nothing around them.
            QList<int> ids;
            for (SettingsItem* row : section->getItems())
                ids << row->getTextId();
            QCOMPARE(ids, (QList<int>{Id::MeetingMethodPluvo, Id::MeetingMethodPluvoUrlInput}));
        }
        // Made after the rebuild, so that only the step below can add lines.
        TestSupport::LogCapture log;
        if (step == QLatin1String("pluvo")) {
            // Both halves of a radio change are done by hand, the old one off and then the new one
            // on, as the items are set directly here and no view does it for them.
            myRoom->setOn(false);
            pluvo->setOn(true);
        } else if (step == QLatin1String("myRoom")) {
            pluvo->setOn(false);
            myRoom->setOn(true);
        } else if (step == QLatin1String("url")) {
            field->setValue(input);
        }
        if (myRoom) {
            QCOMPARE(myRoom->isOn(), myRoomOn);
            QCOMPARE(pluvo->isOn(), pluvoOn);
        }
        QCOMPARE(page.ownContact()->getPluvoMyPersonalRoomUrl(), storedUrl);
        QCOMPARE(page.ownContact()->getMeetingPlatform(), storedPlatform);
        // Only the two rejected inputs are logged. The empty string is a valid way to clear the
        // field and must not appear as a failed validation.
        QCOMPARE(hasLine(log, QStringLiteral(" as does not validate.")), input == QLatin1String("ftp://x") || input == QLatin1String(" "));
        // Takes the room off the own contact for the next case. m_Kept does not do this, as it
        // covers the presenceRules section alone.
        setOwnMeetingRoom(0, QString());
    }

    // An own My Room conversation locks the choice with a note until it closes.
    void meetingMethodLock()
    {
        ServicesPage page(app, with({{KCrossLaunchRoom, true}, {KContactListActions, true}, {KMyRoomEnabled, true}}));
        // With My Room offered, the section's first item is a column around the choices, and the
        // lock and its note are set on that. value(0) gives null for an empty list, which the
        // check below turns into a plain failure.
        SettingsItem* column = page.section(S::MeetingMethod) ? page.section(S::MeetingMethod)->getItems().value(0) : nullptr;
        QVERIFY(column);
        QVERIFY(column->isEnabled());
        QCOMPARE(column->getErrorText(), QString());
        // The conversation is marked as a My Room owned by the user; the column has to react to it
        // without the page being built again.
        const QString room = TestSupport::simConversations().createConversation(QStringLiteral("myroom-alice@conference.kestrov.invalid"),
                                                              {{"kind", "myRoom"}, {"chat", true}, {"owner", true}});
        QTRY_VERIFY(!column->isEnabled());
        QCOMPARE(column->getErrorText(),
                 QStringLiteral("Note: Your My Room must be closed before making changes to the settings."));
        // Ending the conversation must undo both effects, the disabled column and the note.
        TestSupport::simConversations().endConversation(room);
        QTRY_VERIFY(column->isEnabled());
        QCOMPARE(column->getErrorText(), QString());
    }

    // Watchers are made once per session; an edit of an unknown text id is always logged.
    void handlerSessionAndTextIds()
    {
        TestSupport::ApplicationSettingGuard portal({Zelq::Setting::ApplicationKey::WebPortalEnabled});
        ServicesPage page(app, with({{KWebPortalLogin, true}}));
        // A handler of the case's own, apart from the one behind the real page, so its watchers
        // can be counted without touching the application's.
        ServicesPageHandler handler(nullptr);
        // Only direct children are counted, since the handler is the parent of the watchers it
        // makes. The lambda looks again on each call and therefore shows the current number.
        const auto watchers = [&handler] {
            return handler.findChildren<Utils::SessionStateWatcherEnabler*>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        SettingsSection first(S::Vesto);
        SettingsSection second(S::Vesto);
        // Two sections are filled for the same session. Two watchers afterwards, not four, show
        // that the second call used the existing ones.
        handler.populateSection(&first, SettingsConfig(page.session()), &first);
        handler.populateSection(&second, SettingsConfig(page.session()), &second);
        QCOMPARE(watchers(), 2);

        TestSupport::LogCapture log;
        // Replaces the session while the page object is still alive. From here on the case uses
        // app->getCurrentSession(), because the session the page was opened with is closed.
        TestSupport::simSession().closeSession();
        simService()->openTestSession();
        QVERIFY(app->getCurrentSession());
        SettingsSection third(S::Vesto);
        handler.populateSection(&third, SettingsConfig(app->getCurrentSession()), &third);
        // The new session gets two watchers of its own, and the first two are still children of
        // the handler, which makes four.
        QCOMPARE(watchers(), 4);
        // Filling a section for the new session finds the watchers of the old one still set, and
        // this is logged once.
        QCOMPARE(log.lines().filter(QStringLiteral("!m_XmppStateEnabler && !m_NetworkEnabler failed")).size(), 1);

        // CallWaiting is a text id this handler does not serve, which makes the item unknown to
        // it.
        SettingsItem unknown(SettingsItemType::Label, &handler, Id::CallWaiting);
        log.entries.clear();
        QVERIFY(!handler.setText(&unknown, QStringLiteral("x")));
        QVERIFY(hasLine(log, QStringLiteral("Using text id")));
        // Cleared so that the line from setText() is not mistaken for one from getText(). With
        // true as its second argument, getText() returns an empty string for the unknown id and
        // stays silent.
        log.entries.clear();
        QCOMPARE(handler.getText(&unknown, true), QString());
        QVERIFY(!hasLine(log, QStringLiteral("Using text id")));
    }

    // On the real main window: the portal switch and link, the Busy rule as the server holds
    // it, and a choice that is still there when the page is shown again.
    void mainWindow()
    {
        // Created first, so that warnings from building the page and the window are collected too;
        // the last line of the case checks them.
        TestSupport::QtWarningCollector warnings;
        TestSupport::ApplicationSettingGuard portal({Zelq::Setting::ApplicationKey::WebPortalEnabled});
        ServicesPage page(app, with({{KWebPortalLogin, true}, {KPresenceRules, true}}));
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Services);
        QVERIFY(root);
        QTRY_VERIFY(TestSupport::findItemByText(root, "Enable Vesto"));
        QVERIFY(TestSupport::findItemByText(root, "Availability Rules"));
        SettingsItem* column = page.item(Id::PresenceRulesHelpText);
        QTRY_VERIFY(!column->isWaiting());
        QQuickItem* busyForward = nullptr;
        // The row may not exist yet when the page opens, so the lookup is part of the condition
        // and repeated on each try. It ends when the row is there and checked, as the seed
        // forwards Busy calls.
        QTRY_VERIFY((busyForward = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(Id::PresenceRuleBusyForwardTo)))
                    && busyForward->property("checked").toBool());
        // root is captured by reference because it is assigned again further down, after the page
        // has been left and reopened. A copy would keep searching the old item tree.
        const auto shownText = [&root](int textId) {
            QQuickItem* item = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
            return item ? item->property("text").toString() : QString();
        };
        const auto checked = [&root](int textId) {
            QQuickItem* item = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
            return item && item->property("checked").toBool();
        };
        // The field drops blanks.
        QTRY_COMPARE(shownText(Id::PresenceRuleBusyForwardToSetNumber), QString(kBusyNumber).remove(QLatin1Char(' ')));

        // "Vesto Settings" opens the portal; the switch turns it off.
        QQuickItem* link = TestSupport::findItemByText(root, "Vesto Settings");
        QVERIFY(link);
        bool clicked = false;
        // QTRY_VERIFY evaluates its condition repeatedly, and once more after it has become true.
        // The flag stops at the first click that worked; without it a second evaluation would
        // press the item again, which for a switch undoes the first press.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(link)));
        auto* views = qobject_cast<Models::LeftPaneButtonsModel*>(main->getLeftpaneButtonsModel());
        QVERIFY(views);
        QTRY_COMPARE(views->activeView(), Models::LeftPaneButtonsModel::Vesto);
        // The link has taken the window to the portal, so the settings page is opened again and
        // root renewed. Items found before this point must not be used any more.
        root = TestSupport::showSettingsPage(main, SettingsPageType::Services);
        QVERIFY(root);
        QQuickItem* vestoSwitch = nullptr;
        QTRY_VERIFY((vestoSwitch = TestSupport::settingsRowControl(root, Id::EnableVesto)) != nullptr);
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(vestoSwitch)));
        // True is the default here, so only a stored false can end the wait.
        QTRY_VERIFY(!Zelq::Setting::Settings(1).value(Zelq::Setting::ApplicationKey::WebPortalEnabled, true, false).toBool());
        QVERIFY(!main->isVestoEnabled());

        // "No rules" for Busy, pressed; shown again, it is what the server holds.
        QQuickItem* busyNoRules = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(Id::PresenceRuleBusyNoRules));
        QVERIFY(busyNoRules);
        // The row may lie outside the visible part of the page, where a click would not reach it.
        TestSupport::scrollIntoView(busyNoRules);
        // Cleared right before the press, so the single store awaited below can only come from it.
        simService()->clearRequests();
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(busyNoRules)));
        QTRY_COMPARE(requestCount(QStringLiteral("presenceRules.store")), 1);
        QCOMPARE(storedRule(19), "0:" + kBusyNumber);
        QTRY_VERIFY(!column->isWaiting());
        // Hiding and showing makes the page fetch again. The checks after it therefore see what
        // the server returned and not just the state the press left behind.
        page.show(false);
        page.show(true);
        QTRY_VERIFY(!column->isWaiting());
        QTRY_VERIFY(checked(Id::PresenceRuleBusyNoRules));
        QVERIFY(!checked(Id::PresenceRuleBusyForwardTo));
        main->showContactList();
        // Fails the case when Qt reported a warning at any point since the collector was made.
        KC_VERIFY_NO_WARNINGS(warnings);
    }

    void teamTelephonyStart_data()
    {
        // stored holds user settings by key number, written as text because a QVariantMap has
        // string keys. bringToFront is the expected stored value of TeamBringToFront, and an
        // invalid QVariant means that the key must not be stored.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QVariant>("bringToFront");
        using Key = Zelq::Setting::UserKey;
        // Only three rows vary between the cases; the other three are on in each of them. The
        // arguments come as always, front, rings, while the list starts with front: rows(0, 1, 1)
        // means "Bring to front" on, "always" off and "when line rings" on.
        const auto rows = [](int always, int front, int rings) {
            return QStringList{"Show window:1", QStringLiteral("Bring to front:%1").arg(front),
                               QStringLiteral("always:%1").arg(always), QStringLiteral("when line rings:%1").arg(rings),
                               "... and move focus to window:1", "Always ask before closing window:1"};
        };
        // With no key stored, the rows show their defaults and nothing is written for
        // TeamBringToFront.
        QTest::newRow("nothing stored") << QVariantMap() << rows(0, 1, 1) << QVariant();
        // The older key takes effect because the newer one is missing. In the next row both are
        // stored, and the newer value false wins over the older true.
        QTest::newRow("older always only") << QVariantMap{{QString::number(Key::LegacyTeamAlwaysOnTop), true}}
                                           << rows(1, 1, 1) << QVariant();
        QTest::newRow("older always, newer stored")
            << QVariantMap{{QString::number(Key::LegacyTeamAlwaysOnTop), true}, {QString::number(Key::TeamAlwaysOnTop), false}}
            << rows(0, 1, 1) << QVariant();
        // With both radios stored as off, the parent "Bring to front" has nothing left to mean. It
        // shows as off, and this is the one case where a value is written for it.
        QTest::newRow("neither radio") << QVariantMap{{QString::number(Key::TeamAlwaysOnTop), false},
                                                      {QString::number(Key::TeamBringToFrontWhenLineRings), false}}
                                       << rows(0, 0, 0) << QVariant(false);
        // The older key holds false, but the focus row is still expected to be on; what the case
        // adds is that the key is gone afterwards.
        QTest::newRow("older focus") << QVariantMap{{QString::number(Key::LegacyTeamMoveFocus), false}}
                                     << rows(0, 1, 1) << QVariant();
    }
    // Start values from the user settings; the older keys are read and then removed.
    void teamTelephonyStart()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, rows);
        QFETCH(QVariant, bringToFront);
        using Key = Zelq::Setting::UserKey;
        ServicesPage page(app, with({{KTeamTelephony, true}}));
        QVERIFY(page.session());
        // Held by pointer, so the guards stay where they are when the vector grows. The vector
        // comes after the page and is destroyed before it, which restores the values while the
        // session is open.
        std::vector<std::unique_ptr<TestSupport::UserSettingGuard>> guards;
        for (int key : {Key::ShowTeamWindow, Key::LegacyTeamAlwaysOnTop, Key::LegacyTeamMoveFocus, Key::TeamBringToFront,
                        Key::TeamAlwaysOnTop, Key::TeamBringToFrontWhenLineRings, Key::TeamMoveFocus,
                        Key::AskBeforeClosingTeamWindow}) {
            // The guard has to be made before the key is removed, otherwise it would remember the
            // empty state and the user's value would be lost.
            guards.push_back(std::make_unique<TestSupport::UserSettingGuard>(page.session(), key));
            Zelq::Setting::Settings(0, page.session()->userLocalData()).remove(Zelq::Setting::SettingKey(0, key));
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            Zelq::Setting::Settings(0, page.session()->userLocalData()).setValue(Zelq::Setting::SettingKey(0, it.key().toInt()), it.value());
        // The start values are read, and the older keys removed, when the section is built; so the
        // rebuild comes after all settings are in place.
        page.rebuild();
        QTRY_VERIFY(page.item(Id::ShowTeamTelephonyWindow));
        QCOMPARE(teamTelephonyRows(page), rows);
        const Zelq::Setting::Settings settings(0, page.session()->userLocalData());
        // contains() is asked first, because value() alone could not tell a key that is not stored
        // from one that holds false.
        QCOMPARE(settings.contains(Key::TeamBringToFront) ? settings.value(Key::TeamBringToFront) : QVariant(), bringToFront);
        QVERIFY(!settings.contains(Key::LegacyTeamAlwaysOnTop));
        QVERIFY(!settings.contains(Key::LegacyTeamMoveFocus));
        // Each row writes its setting at once; a write elsewhere moves the row.
        page.item(Id::AlwaysAskBeforeClosingWindow)->setOn(false);
        QCOMPARE(settings.value(Key::AskBeforeClosingTeamWindow, true, false).toBool(), false);
        // The opposite direction: the setting is written through a separate Settings object, and
        // the row has to pick it up.
        Zelq::Setting::Settings(0, page.session()->userLocalData()).setValue(Key::ShowTeamWindow, false);
        QTRY_VERIFY(!page.item(Id::ShowTeamTelephonyWindow)->isOn());
    }

    // An account without a busy-lamp field has no Team Telephony section, whatever the
    // configuration says.
    void teamTelephonyWithoutBusyLampField()
    {
        // Before the page, because the session takes the account as it is when it opens.
        SeedSection seed(QStringLiteral("blf"), QJsonValue(QJsonValue::Undefined));
        QVERIFY(seed.loaded());
        ServicesPage page(app, with({{KTeamTelephony, true}, {KPresenceRules, true}}));
        QVERIFY(page.session());
        QVERIFY(!page.session()->getBlf());
        // Shows that the page itself was built, so the missing section below is due to the account
        // and not to a missing page.
        QVERIFY(page.section(S::PresenceRules));
        QVERIFY(!page.section(S::TeamTelephony));
    }

    // Hidden until the controller reports ready; built once, never hidden again.
    void teamTelephonyReadiness()
    {
        // Applies to sessions opened after it, so it must stand before the page.
        BlfReadiness notReady(false);
        ServicesPage page(app, with({{KTeamTelephony, true}}));
        QVERIFY(page.session());
        // Available and ready are two separate conditions. The case waits until the first is met,
        // so the section being hidden below can only be due to the second.
        QTRY_VERIFY(page.session()->getBlf() && page.session()->getBlf()->isControllerAvailable());
        SettingsSection* section = page.section(S::TeamTelephony);
        QVERIFY(section);
        QVERIFY(!section->isVisible());
        SettingsItem* column = section->getItems().value(0);
        QVERIFY(column);
        // Losing and regaining availability must not be taken for readiness: the section stays
        // hidden and its column empty.
        TestSupport::simSession().setBlfControllerAvailable(false);
        TestSupport::simSession().setBlfControllerAvailable(true);
        QVERIFY(!section->isVisible());
        QCOMPARE(column->getChildItemsCount(), 0);
        setBlfControllerReady(true);
        QTRY_VERIFY(section->isVisible());
        // The pointers are kept for the comparison at the end.
        const QList<SettingsItem*> rows = column->getChildItems();
        QCOMPARE(rows.size(), 4);
        // A second round of readiness must leave the section visible and hold the very same items.
        // Comparing pointers shows that the rows were not built anew, which would break views
        // bound to them.
        setBlfControllerReady(false);
        setBlfControllerReady(true);
        QVERIFY(section->isVisible());
        QCOMPARE(column->getChildItems(), rows);
    }

    void teamTelephonySound_data()
    {
        // choice and picked may be empty to leave out that step. shown is the value of the
        // drop-down afterwards, and an empty storedFile means that the stored file must not have
        // changed. played is the file the button then plays, empty for silence, and dialogs is how
        // often the file dialog is asked for.
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("storedOn");
        QTest::addColumn<QString>("storedFile");
        QTest::addColumn<QString>("played");
        QTest::addColumn<int>("dialogs");
        const QString own = QStringLiteral("/tmp/kc-own-ring.wav");
        QTest::newRow("nothing chosen") << true << "" << "" << "Digital 2" << true << "" << ":/sounds/digital2.wav" << 0;
        // "None" switches the sound off but leaves the stored file alone, so the two settings are
        // independent.
        QTest::newRow("None") << true << "None" << "" << "None" << false << "" << "" << 0;
        QTest::newRow("a ring signal") << true << "Mobile 1" << "" << "Mobile 1" << true << ":/sounds/mobile1.wav"
                                       << ":/sounds/mobile1.wav" << 0;
        QTest::newRow("standard") << true << "Standard ring signal" << "" << "Standard ring signal" << true
                                  << ":/sounds/ringing.wav" << ":/sounds/ringing.wav" << 0;
        // The dialog is asked for but no file comes back. The row returns to its earlier sound and
        // nothing is stored.
        QTest::newRow("select other") << true << "Select other..." << "" << "Digital 2" << true << "" << ":/sounds/digital2.wav" << 1;
        QTest::newRow("picked file") << true << "Select other..." << "file://" + own << own << true << own << own << 1;
        // The picked file is remembered although the sound is off: the row still shows "None", and
        // the button plays nothing.
        QTest::newRow("picked file, sound off") << false << "Select other..." << "file://" + own << "None" << false << own << "" << 1;
        // A URL that is not a local file is ignored, with the same result as closing the dialog
        // without a choice.
        QTest::newRow("picked remote") << true << "Select other..." << "https://a.example/x.wav" << "Digital 2" << true << ""
                                       << ":/sounds/digital2.wav" << 1;
    }
    // Choices of the sound row and what the play button then plays.
    void teamTelephonySound()
    {
        QFETCH(bool, soundOn);
        QFETCH(QString, choice);
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        QFETCH(bool, storedOn);
        QFETCH(QString, storedFile);
        QFETCH(QString, played);
        QFETCH(int, dialogs);
        using Key = Zelq::Setting::UserKey;
        ServicesPage page(app, with({{KTeamTelephony, true}}));
        TestSupport::UserSettingGuard ringOn(page.session(), Key::TeamRingOn);
        TestSupport::UserSettingGuard ringFile(page.session(), Key::TeamRingFile);
        // Removed and then set before the rebuild, as the drop-down takes its start value when it
        // is built. Without a stored file it shows "Digital 2", or "None" when the sound is off.
        Zelq::Setting::Settings(0, page.session()->userLocalData()).remove(Key::TeamRingFile);
        ringOn.set(soundOn);
        page.rebuild();
        SettingsItem* dropDown = nullptr;
        QTRY_VERIFY((dropDown = page.item(Id::ChooseSound)) != nullptr);
        const QStringList fixed{"Select other...", "Standard ring signal", "Digital 1", "Digital 2", "Mobile 1",
                                "Mobile 2", "Mobile 3", "Moog", "Moog dual tone", "Phone", "Tune", "None"};
        QCOMPARE(dropDown->getValues(), fixed);
        QCOMPARE(dropDown->getValue(), soundOn ? QStringLiteral("Digital 2") : QStringLiteral("None"));

        const Zelq::Setting::Settings stored(0, page.session()->userLocalData());
        // Read after the rebuild and before the choice, so it is exactly what the choice would
        // have to change.
        const QString fileBefore = stored.value(Key::TeamRingFile, QString(), false).toString();
        // Has to exist before the choice is made, because the request for the dialog is sent
        // during setValue().
        QSignalSpy dialog(dropDown, &SettingsItem::openFileDialog);
        if (!choice.isEmpty())
            dropDown->setValue(choice);
        QCOMPARE(dialog.count(), dialogs);
        if (dialogs)
            QCOMPARE(dialog.first(), (QVariantList{"Open Sound File", "", QStringList{"Sound files (*.wav)"}}));
        // Stands in for the user's choice in the dialog, which the case does not open; the signal
        // is emitted as the view would do it.
        if (!picked.isEmpty())
            emit dropDown->fileSelected(QUrl(picked));
        const Zelq::Setting::Settings settings(0, page.session()->userLocalData());
        QCOMPARE(settings.value(Key::TeamRingOn, true, false).toBool(), storedOn);
        // Empty: whatever was stored before stays.
        QCOMPARE(settings.value(Key::TeamRingFile, QString(), false).toString(), storedFile.isEmpty() ? fileBefore : storedFile);
        QCOMPARE(dropDown->getValue(), shown);
        if (picked.startsWith(QLatin1String("file:")))
            QCOMPARE(dropDown->getValues().value(1), QUrl(picked).toLocalFile());
        // Drops what was recorded before, so the list below holds just what the play button
        // caused.
        simService()->clearRequests();
        page.item(Id::ChooseSoundPlayButton)->clicked();
        QCOMPARE(filesPlayed(), played.isEmpty() ? QStringList() : QStringList{played});
    }

    // The play button is off from the first active call until none is active.
    void teamTelephonyPlayWhileCalling()
    {
        // KAudioCallsEnabled is not among the keys with() turns off; it is added here because the
        // case needs a real call.
        ServicesPage page(app, with({{KTeamTelephony, true}, {KAudioCallsEnabled, true}}));
        SettingsItem* play = nullptr;
        QTRY_VERIFY((play = page.item(Id::ChooseSoundPlayButton)) != nullptr);
        QVERIFY(play->isEnabled());
        QString callId;
        QVERIFY(page.ringAndAnswer(QStringLiteral("bob@kestrov.invalid"), &callId));
        QTRY_VERIFY(!play->isEnabled());
        // This was the only call, so with its end none is active and the button must come back
        // without the page being built again.
        TestSupport::simCalls().remoteHangUp(callId);
        QTRY_VERIFY(play->isEnabled());
    }

    // On the real main window: "Team Telephony" with its default sound; "Show window" pressed
    // hides the team-telephony window and shows it again; "►" plays the chosen sound.
    void teamTelephonyMainWindow()
    {
        TestSupport::QtWarningCollector warnings;
        ServicesPage page(app, with({{KTeamTelephony, true}}));
        // The three guards cover the settings this case depends on or changes; the switch pressed
        // below writes ShowTeamWindow.
        TestSupport::UserSettingGuard shown(page.session(), Zelq::Setting::UserKey::ShowTeamWindow);
        TestSupport::UserSettingGuard ringFile(page.session(), Zelq::Setting::UserKey::TeamRingFile);
        TestSupport::UserSettingGuard ringOn(page.session(), Zelq::Setting::UserKey::TeamRingOn);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Services);
        QVERIFY(root);
        QTRY_VERIFY(TestSupport::findItemByText(root, "Team Telephony"));
        QTRY_VERIFY(TestSupport::findItemByText(root, "Digital 2"));
        // The window has to be open at the start, otherwise the first press would show it instead
        // of hiding it.
        QTRY_VERIFY(main->getBlfWindow() && main->getBlfWindow()->isVisible());

        QQuickItem* showSwitch = nullptr;
        QTRY_VERIFY((showSwitch = TestSupport::settingsRowControl(root, Id::ShowTeamTelephonyWindow)) != nullptr);
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(showSwitch)));
        QTRY_VERIFY(!main->getBlfWindow()->isVisible());
        // Reset before each new press; a flag still true from the previous one would end the wait
        // without a click.
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(showSwitch)));
        QTRY_VERIFY(main->getBlfWindow()->isVisible());

        QQuickItem* play = nullptr;
        QTRY_VERIFY((play = TestSupport::settingsRowControl(root, Id::ChooseSoundPlayButton)) != nullptr);
        TestSupport::scrollIntoView(play);
        simService()->clearRequests();
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(play)));
        QTRY_COMPARE(filesPlayed(), QStringList{":/sounds/digital2.wav"});
        main->showContactList();
        KC_VERIFY_NO_WARNINGS(warnings);
    }

    void queuesAgentStates_data()
    {
        QTest::addColumn<QVariantMap>("agentData");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("status");
        // The fixed states come first and the named codes after them, each as "Unavailable: " and
        // its name.
        const QStringList fixed{"Sign-In", "Available", "Unavailable", "Wrap-Up", "Sign-Out"};
        const QStringList codes{"Unavailable: Lunch", "Unavailable: Meeting"};
        QTest::newRow("available") << agent("available") << fixed + codes << "Available"
                                   << "You are ready to receive calls.";
        // The server sends the code, not its name: "02" has to be looked up to choose the entry
        // with "Meeting" and to end the status text with it.
        QTest::newRow("code entry") << agent("unavailable", "02") << fixed + codes << "Unavailable: Meeting"
                                    << "You are not available to receive calls: Meeting";
        // When a code is required, the plain "Unavailable" is not offered, which leaves four fixed
        // entries before the two codes.
        QTest::newRow("codes required") << agent("wrapUp", "", true)
                                        << QStringList{"Sign-In", "Available", "Wrap-Up", "Sign-Out"} + codes
                                        << "Wrap-Up" << "You are wrapping up and not available to receive calls.";
        // "onBreak" matches no entry, so the drop-down shows no value and the status line is
        // empty; the entries themselves are unaffected.
        QTest::newRow("no match") << agent("onBreak") << fixed + codes << "" << "";
    }
    // The drop-down's entries, the server's state chosen, and its description under it.
    void queuesAgentStates()
    {
        QFETCH(QVariantMap, agentData);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        QFETCH(QString, status);
        AgentSeed seed(agentData);
        QVERIFY(seed.loaded());
        ServicesPage page(app, with({{KQueues, true}}));
        SettingsItem* states = nullptr;
        QTRY_VERIFY((states = page.item(Id::QueuesStates)) != nullptr);
        QCOMPARE(states->getValues(), entries);
        QCOMPARE(states->getValue(), current);
        QCOMPARE(page.item(Id::QueuesStatusText)->getDescription(), status);
        QStringList names;
        // item() returns the first line with this id, so the list has one name although the agent
        // has two queues. The second queue is checked in queuesAssignmentAndRights().
        for (Id::Value id : {Id::QueuesLineName})
            if (SettingsItem* line = page.item(id))
                names << line->getDescription();
        QCOMPARE(names, QStringList{"Customer hotline\n+1 555 0180"});
    }

    void queuesSending_data()
    {
        // Either choice is set or queue is used: an empty choice sends the case to the queue with
        // that index, and -1 fills the column where it is not needed. sent has the form of
        // published().
        QTest::addColumn<QVariantMap>("agentData");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("queue");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("status");
        // Starting from a state that none of the choices below repeats makes each of them a real
        // change.
        const QVariantMap wrapUp = agent("wrapUp");
        QTest::newRow("available") << wrapUp << "Available" << -1 << "Available||1,0" << "You are ready to receive calls.";
        // Without a code of its own the choice takes the agent's default reason, "09". That code
        // has no name, so the status text ends without one.
        QTest::newRow("plain unavailable") << wrapUp << "Unavailable" << -1 << "Unavailable|09|1,0"
                                           << "You are not available to receive calls.";
        QTest::newRow("a code") << wrapUp << "Unavailable: Lunch" << -1 << "Unavailable|01|1,0"
                                << "You are not available to receive calls: Lunch";
        // Changing a queue sends the whole set of details again: the current state goes along
        // unchanged, and the first queue turns "1,0" into "0,0".
        QTest::newRow("queue out") << wrapUp << "" << 0 << "Wrap-Up||0,0"
                                   << "You are wrapping up and not available to receive calls.";
        // No state is sent: the service keeps the one it holds.
        QTest::newRow("queue out, no current state") << agent("onBreak") << "" << 0 << "onBreak||0,0" << "";
        QVariantMap sharedName = wrapUp;
        // Two codes named "Lunch" lead to the same entry text. QVariantMap is sorted by key
        // whatever order is written here, so "03" comes before "05" and is the one sent.
        sharedName.insert("unavailableCodes", QVariantMap{{"05", "Lunch"}, {"03", "Lunch"}, {"02", "Meeting"}});
        QTest::newRow("a name two codes share") << sharedName << "Unavailable: Lunch" << -1 << "Unavailable|03|1,0"
                                                << "You are not available to receive calls: Lunch";
    }
    // A choice sends the state, its reason and the queues at once; the answer ends the wait.
    // Without a current state only the queues change; a name that two codes share sends the
    // first code in key order.
    void queuesSending()
    {
        QFETCH(QVariantMap, agentData);
        QFETCH(QString, choice);
        QFETCH(int, queue);
        QFETCH(QString, sent);
        QFETCH(QString, status);
        AgentSeed seed(agentData);
        QVERIFY(seed.loaded());
        ServicesPage page(app, with({{KQueues, true}}));
        SettingsItem* states = nullptr;
        QTRY_VERIFY((states = page.item(Id::QueuesStates)) != nullptr);
        SettingsItem* column = page.item(Id::ShowQueuesWindow);
        // The first fetch must be over, or its end could be mistaken for the answer to the publish
        // below.
        QTRY_VERIFY(!column->isWaiting());
        simService()->clearRequests();
        if (!choice.isEmpty()) {
            // Sets the index as well as the value, so the item is in the state a choice in the
            // drop-down would leave.
            states->setCurrentIndex(states->getValues().indexOf(choice));
            states->setValue(choice);
        } else {
            SettingsItem* line = nullptr;
            // The queue lines sit in a child of type Column; value(queue) picks the line and gives
            // null when there is none, which the check below reports.
            for (SettingsItem* child : column->getChildItems())
                if (child->getType() == SettingsItemType::Column)
                    line = child->getChildItems().value(queue);
            QVERIFY(line);
            // A line's first child is the name and its second the "In"/"Out" choice. Queue 0 is
            // joined in the seed, so it starts as "In".
            SettingsItem* availability = line->getChildItems().value(1);
            QCOMPARE(availability->getValue(), QStringLiteral("In"));
            availability->setValue(QStringLiteral("Out"));
        }
        // Not awaited: the column must wait and the publish must be out as soon as the choice is
        // made. The status text also changes before the server has answered.
        QVERIFY(column->isWaiting());
        QCOMPARE(published(), sent);
        QCOMPARE(page.item(Id::QueuesStatusText)->getDescription(), status);
        QTRY_VERIFY(!column->isWaiting());
        QCOMPARE(column->getErrorText(), QString());
    }

    // A refused publish shows the error under the column and ends the wait.
    void queuesPublishRefused()
    {
        AgentSeed seed(agent("available"));
        QVERIFY(seed.loaded());
        ServicesPage page(app, with({{KQueues, true}}));
        SettingsItem* states = nullptr;
        QTRY_VERIFY((states = page.item(Id::QueuesStates)) != nullptr);
        SettingsItem* column = page.item(Id::ShowQueuesWindow);
        // Set once the drop-down is there, and for the publish alone, so the fetch that filled the
        // column is not affected.
        TestSupport::simCompletions().failNext(QStringLiteral("callCenter"), QStringLiteral("publish"), 7, 503,
                                               QStringLiteral("down"));
        states->setValue(QStringLiteral("Sign-Out"));
        QTRY_VERIFY(!column->isWaiting());
        QCOMPARE(column->getErrorText(),
                 QStringLiteral("Error: There was an error saving your changes. Please try again later or contact your "
                                "system administrator"));
        // The refused choice stays selected; the error text is what tells the user that it was not
        // saved.
        QCOMPARE(states->getValue(), QStringLiteral("Sign-Out"));
        // The failure was ordered for one publish, so this one succeeds and has to remove the
        // error text.
        states->setValue(QStringLiteral("Available"));
        QTRY_VERIFY(!column->isWaiting());
        QCOMPARE(column->getErrorText(), QString());
    }

    // Not yet assigned: the column waits; assigned, it fetches; unassigned, it goes. A basic
    // agent sees only the queues; a queue without the log-off right is not changeable.
    void queuesAssignmentAndRights()
    {
        {
            // The braces end the page and then the seed before the next part begins, since each
            // part needs a different agent and a new session.
            AgentSeed seed(agent("available"), false);
            QVERIFY(seed.loaded());
            ServicesPage page(app, with({{KQueues, true}}));
            SettingsItem* column = page.item(Id::ShowQueuesWindow);
            QVERIFY(column);
            QVERIFY(column->isWaiting());
            // While the assignment is missing there is nothing to show, so the column exists with
            // no children until the fetch that follows the assignment.
            QCOMPARE(column->getChildItemsCount(), 0);
            TestSupport::simSession().setCallCenterServiceAssigned(true);
            QTRY_VERIFY(page.item(Id::QueuesStates));
            QVERIFY(!column->isWaiting());
            // A QPointer becomes null when its object is destroyed, so the wait below ends only
            // when the column is really deleted and not merely hidden.
            QPointer<SettingsItem> gone(column);
            TestSupport::simSession().setCallCenterServiceAssigned(false);
            QTRY_VERIFY(!gone);
        }
        QVariantMap basic = agent("available");
        basic.insert("basicAgent", true);
        {
            AgentSeed seed(basic);
            ServicesPage page(app, with({{KQueues, true}}));
            SettingsItem* column = page.item(Id::ShowQueuesWindow);
            QVERIFY(column);
            QTRY_VERIFY(!column->isWaiting());
            // A basic agent gets neither the states nor the status text, so the column's first
            // child is the list of queues.
            QVERIFY(!page.item(Id::QueuesStates));
            QVERIFY(!page.item(Id::QueuesStatusText));
            QPointer<SettingsItem> queues = column->getChildItems().value(0);
            QVERIFY(queues);
            QCOMPARE(queues->getChildItemsCount(), 2);
            // In each line the second child is the "In"/"Out" choice. It can be used for the first
            // queue and is disabled for the second, whose seed has logOffAllowed set to false.
            QVERIFY(queues->getChildItems().at(0)->getChildItems().at(1)->isEnabled());
            QVERIFY(!queues->getChildItems().at(1)->getChildItems().at(1)->isEnabled());
            // The second queue has an empty name, so its id takes the place of the name above the
            // number.
            QCOMPARE(queues->getChildItems().at(1)->getChildItems().at(0)->getDescription(), QStringLiteral("q2\n+1 555 0181"));
            // Each showing fetches again and rebuilds.
            page.show(true);
            // The old list being destroyed is the proof of a rebuild; pointers to queue rows do
            // not survive another showing of the page.
            QTRY_VERIFY(!queues);
            QTRY_VERIFY(!column->isWaiting());
        }
        // Replaces the two queues in the same map, so the agent is still a basic one, now without
        // any queue.
        basic.insert("queues", QVariantList());
        {
            AgentSeed seed(basic);
            ServicesPage page(app, with({{KQueues, true}}));
            QTRY_VERIFY(page.item(Id::NoQueuesAssigned));
            QCOMPARE(page.item(Id::NoQueuesAssigned)->getDescription(), QStringLiteral("No queues assigned"));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it, as the last line does; without it the meta-object code would be missing at link time.
KC_OFFSCREEN_TEST_MAIN(TestServicesPage, ZULKApplication, Initialized)
#include "tst_services_page.moc"
