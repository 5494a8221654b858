/*
 * Checks the preferences from their section lists up to the window that draws them. The first
 * tests configure a page or a model directly from a sign-in, session or meeting configuration and
 * compare the resulting type lists, order included. The later ones open a session on the shared
 * application object, then follow values into settings, API requests, visual items and cache
 * folders. Helpers at the top turn pages and models into plain lists or look up one row, giving
 * null when it is missing. Row providers, variants and settings are put in place by local guards
 * before the pages that depend on them are built.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <qt_warnings.h>
#include <application_setting_guard.h>
#include <data_home_folder.h>
#include <message_boxes.h>
#include <settings_fixture_provider.h>
#include <settings_page_selector.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <user_admin_guard.h>
#include <user_setting_guard.h>
#include <variant_guard.h>
#include <visual_items.h>

#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"

#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::AppCallSession;
using TestSupport::FixturePageProvider;
using TestSupport::PageProviderFactoryGuard;
using ConfigValues = QMap<int, QVariant>;

namespace {

// The numbers are part of the contract: inSituation compares them with SettingsConfig::mode(), so
// they have to stay equal to the mode values. Data rows carry them as int.
enum Situation { SignIn = 0, Session = 1, Meeting = 2 };

// Every key the page and section lists read, off; a row turns on what it needs.
ConfigValues with(const ConfigValues& on = {})
{
    // KVoicemailPage is the one entry that is text rather than a switch, so its off state is an
    // empty string. The page list rows set it to "hide" or "show".
    ConfigValues values{{KPresenceRules, false}, {KTestCall, false}, {KAudioCallsEnabled, false},
                        {KDefaultCallTypeChoice, false}, {KVoicemailPage, QString()}, {KChatEnabled, false},
                        {KTeamTelephony, false}, {KUpdatesAllowed, false}, {KUpdatesNeedAdmin, false},
                        {KUpdatesManagedElsewhere, false}, {KCallSettings, false}, {KVoicemailOffered, false},
                        {KApiNeedsServer, false}, {KContactListActions, false}, {KOtherDeviceCalls, false},
                        {KWebPortalLogin, false}, {KQueues, false}, {KCrossLaunchRoom, false}};
    // insert() replaces the value of a key that is already there, so the caller's values win over
    // the defaults. A key without a default, such as KRoomsUseYrv, is simply added.
    for (auto it = on.cbegin(); it != on.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Keeps the page's own order, so comparing the result checks the sequence of the sections as well
// as which ones are there.
QList<int> sectionTypes(const SettingsPage& page)
{
    QList<int> types;
    for (SettingsSection* section : page.getSections())
        types << section->getType();
    return types;
}

// Reads through rowCount() and TypeRole, as a view would, instead of getPages(). A wrong row count
// or role therefore shows up in the comparison.
QList<int> pageTypes(const SettingsModel& model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), SettingsModel::TypeRole).toInt();
    return types;
}

// Finds the first page of the type among those the model currently lists. A page that the
// configuration left out gives null, which section() accepts as input.
SettingsPage* page(const SettingsModel& model, SettingsPageType::Value type)
{
    for (SettingsPage* p : model.getPages())
        if (p->getType() == type)
            return p;
    return nullptr;
}

// A null page counts as a page without sections, so the result of page() can be passed in
// unchecked. Both "page missing" and "section missing" end as null.
SettingsSection* section(const SettingsPage* p, SettingsSectionType::Value type)
{
    for (SettingsSection* s : p ? p->getSections() : QList<SettingsSection*>())
        if (s->getType() == type)
            return s;
    return nullptr;
}

// Searches the direct rows of each section and not their child items. Where two rows share a text
// id, the first one is returned; credentialsRows therefore collects both DMUrl rows itself to
// reach the second.
SettingsItem* item(const SettingsModel& model, SettingsPageType::Value type, SettingsItemTextId::Value textId)
{
    if (SettingsPage* p = page(model, type))
        for (SettingsSection* s : p->getSections())
            for (SettingsItem* i : s->getItems())
                if (i->getTextId() == textId)
                    return i;
    return nullptr;
}

// The built-in configuration URL while it lives; the earlier one is put back.
struct DefaultDmUrlGuard
{
    // The old URL is copied in the initialiser list, which runs before the body overwrites the
    // static. Moving the copy into the body after the assignment would save the new URL instead.
    explicit DefaultDmUrlGuard(const QString& url) : old(Zelq::Setting::Settings::KDefaultDmUrl)
    {
        Zelq::Setting::Settings::KDefaultDmUrl = url;
    }
    ~DefaultDmUrlGuard() { Zelq::Setting::Settings::KDefaultDmUrl = old; }
    // Copying is ruled out because each copy would restore the URL in its own destructor, possibly
    // while another guard is still meant to hold its value.
    DefaultDmUrlGuard(const DefaultDmUrlGuard&) = delete;
    DefaultDmUrlGuard& operator=(const DefaultDmUrlGuard&) = delete;
    QString old;
};

// A missing section gives an empty list, so a comparison with expected ids fails with a readable
// difference instead of dereferencing null.
QList<int> textIds(const SettingsSection* s)
{
    QList<int> ids;
    for (SettingsItem* i : s ? s->getItems() : QList<SettingsItem*>())
        ids << i->getTextId();
    return ids;
}

// Creates the folder with a one-byte "cookies" file, whose presence later tells whether the cache
// was cleared. True means that the folder, the file and the byte were all made.
bool makeFilledFolder(const QString& path)
{
    // Constructing the QFile touches nothing on disk, so it may come before the folder exists. The
    // order within the && chain does matter: open() needs the folder that mkpath() makes, and
    // write() needs the open file.
    QFile file(path + QStringLiteral("/cookies"));
    return QDir().mkpath(path) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// Returns -1 when the model has no active page or the active object is not a SettingsPage, so
// callers can compare numbers without a null check.
int activePageType(const SettingsModel* model)
{
    const auto* active = qobject_cast<SettingsPage*>(model->getActivePage());
    return active ? int(active->getType()) : -1;
}

} // namespace

// QTest keeps column values by metatype, so both types are declared before addColumn and QFETCH
// use them. The macro specialises a Qt template and therefore stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(ConfigValues)

// The pages and sections the preferences offer in each situation, what a signed-in session
// hands to the local API, and the preferences as the running client opens them.
class TestSettingsPages : public QObject
{
    Q_OBJECT
public:
    // Public so that it can be set from outside the class. The tests use it without creating or
    // checking it, so it has to point to the running application before the first one starts.
    ZULKApplication* app = nullptr;

private:
    // Runs body with the preferences configuration of the situation; a session is opened on
    // the application with the values.
    template <typename Body>
    void inSituation(int situation, const ConfigValues& values, Body body)
    {
        // The meeting configuration receives the addresses of these two objects, so they are
        // declared in the outer scope and outlive both config and the call to body.
        Zelq::MediaEngine::CallControllerBase callController(false);
        Config meetingConfig(values);
        std::unique_ptr<AppCallSession> session;
        if (situation == Session) {
            session = std::make_unique<AppCallSession>(app, values);
            // A failed QVERIFY or QCOMPARE returns from this helper only, not from the test that
            // called it. The callers keep their checks inside body, which is then never reached.
            QVERIFY(session->session());
        }
        // Whatever is neither Session nor Meeting takes the login handler. In that case the values
        // have no effect on the configuration, which is why the sign-in rows pass an empty map.
        const SettingsConfig config = situation == Session ? SettingsConfig(session->session())
            : situation == Meeting ? SettingsConfig(&callController, &meetingConfig)
                                   : SettingsConfig(app->getClient()->getLoginHandler());
        // Confirms that the chosen constructor led to the intended mode before body draws
        // conclusions from it.
        QCOMPARE(config.mode(), situation);
        body(config);
    }

private slots:
    void sectionLists_data()
    {
        // A value streamed into a row must have exactly the type of its column, hence the int()
        // casts on enumeration values throughout the rows. A plain "" is fine for a QString
        // column, since QTest converts character literals.
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("situation");
        QTest::addColumn<ConfigValues>("values");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QList<int>>("expected");
        using S = SettingsSectionType;
        const int general = SettingsPageType::General;
        const int advanced = SettingsPageType::Advanced;
        // The first three rows differ in the situation alone. Login needs a session or a meeting
        // configuration, while Notifications and Accessibility appear just for the session;
        // Language and Appearance are in all three.
        QTest::newRow("general, sign-in") << general << int(SignIn) << ConfigValues() << "" << false
                                          << QList<int>{S::Language, S::Appearance};
        QTest::newRow("general, session") << general << int(Session) << with() << "" << false
                                          << QList<int>{S::Language, S::Login, S::Notifications, S::Appearance,
                                                        S::Accessibility};
        QTest::newRow("general, meeting-only") << general << int(Meeting) << with() << "" << false
                                               << QList<int>{S::Language, S::Login, S::Appearance};
        QTest::newRow("updates for anyone") << general << int(Meeting) << with({{KUpdatesAllowed, true}}) << "" << false
                                            << QList<int>{S::Language, S::Login, S::Appearance, S::SoftwareUpdate};
        // This row and the next have the same configuration and differ only in the admin flag, so
        // the extra SoftwareUpdate section can come from nothing else.
        QTest::newRow("updates for administrators, user")
            << general << int(Meeting) << with({{KUpdatesAllowed, true}, {KUpdatesNeedAdmin, true}}) << "" << false
            << QList<int>{S::Language, S::Login, S::Appearance};
        QTest::newRow("updates for administrators, administrator")
            << general << int(Meeting) << with({{KUpdatesAllowed, true}, {KUpdatesNeedAdmin, true}}) << "" << true
            << QList<int>{S::Language, S::Login, S::Appearance, S::SoftwareUpdate};
        // Admin is true here on purpose: the section is missing because of
        // KUpdatesManagedElsewhere and not for lack of rights.
        QTest::newRow("updates managed elsewhere")
            << general << int(Meeting) << with({{KUpdatesAllowed, true}, {KUpdatesManagedElsewhere, true}}) << ""
            << true << QList<int>{S::Language, S::Login, S::Appearance};
        QTest::newRow("advanced, sign-in") << advanced << int(SignIn) << ConfigValues() << "" << false
                                           << QList<int>{S::Troubleshoot, S::Proxy, S::Web};
        // Same as the row before except for the variant, which alone adds Credentials at sign-in.
        // The session row below gets Credentials with no variant set.
        QTest::newRow("advanced, sign-in, cloud") << advanced << int(SignIn) << ConfigValues() << "pluvo" << false
                                                  << QList<int>{S::Troubleshoot, S::Proxy, S::Web, S::Credentials};
        QTest::newRow("advanced, session") << advanced << int(Session) << with() << "" << false
                                           << QList<int>{S::Troubleshoot, S::Proxy, S::Web, S::Credentials};
        QTest::newRow("advanced, meeting-only") << advanced << int(Meeting) << with() << "" << false
                                                << QList<int>{S::Troubleshoot};
        const int media = SettingsPageType::Media;
        // At sign-in Media has no sections at all, whereas the next row gets Audio from a meeting
        // configuration with all the default keys off.
        QTest::newRow("media, sign-in") << media << int(SignIn) << ConfigValues() << "" << false << QList<int>{};
        QTest::newRow("media, audio only") << media << int(Meeting) << with() << "" << false << QList<int>{S::Audio};
        // Three keys are on together and add Video and TestCall after Audio. The row fixes the
        // order of the sections but does not tell which key brings which one.
        QTest::newRow("media, video and test call")
            << media << int(Session)
            << with({{KDefaultCallTypeChoice, true}, {KAudioCallsEnabled, true}, {KTestCall, true}}) << "" << false
            << QList<int>{S::Audio, S::Video, S::TestCall};
        QTest::newRow("incoming calls") << int(SettingsPageType::IncomingCalls) << int(Meeting)
                                        << with({{KCallSettings, true}}) << "" << false << QList<int>{S::IncomingCalls};
        QTest::newRow("outgoing, no configuration") << int(SettingsPageType::OutgoingCalls) << int(SignIn)
                                                    << ConfigValues() << "" << false << QList<int>{};
        // RegisterCall and EmergencyService come with the default keys off, so having a
        // configuration is enough for them. The sign-in row above, which has none, gets an empty
        // list.
        QTest::newRow("outgoing") << int(SettingsPageType::OutgoingCalls) << int(Meeting) << with() << "" << false
                                  << QList<int>{S::RegisterCall, S::EmergencyService};
        // The section added by KOtherDeviceCalls goes in front of the two that are there anyway,
        // not at the end.
        QTest::newRow("outgoing, other devices") << int(SettingsPageType::OutgoingCalls) << int(Meeting)
                                                 << with({{KOtherDeviceCalls, true}}) << "" << false
                                                 << QList<int>{S::SupplementaryServicesAndHighlightCall,
                                                               S::RegisterCall, S::EmergencyService};
        QTest::newRow("voicemail") << int(SettingsPageType::Voicemail) << int(Meeting)
                                   << with({{KVoicemailOffered, true}}) << "" << false << QList<int>{S::Voicemail};
        // Six keys give five sections, because MeetingMethod depends on KCrossLaunchRoom and
        // KContactListActions together. The next row turns on KCrossLaunchRoom alone and gets
        // nothing.
        QTest::newRow("services, all")
            << int(SettingsPageType::Services) << int(Meeting)
            << with({{KWebPortalLogin, true}, {KTeamTelephony, true}, {KPresenceRules, true}, {KQueues, true},
                     {KCrossLaunchRoom, true}, {KContactListActions, true}})
            << "" << false << QList<int>{S::Vesto, S::TeamTelephony, S::PresenceRules, S::Queues, S::MeetingMethod};
        QTest::newRow("services, meeting needs both keys")
            << int(SettingsPageType::Services) << int(Meeting) << with({{KCrossLaunchRoom, true}}) << "" << false
            << QList<int>{};
        // Compared with the sign-in row below, the session adds PluginIntegrationSettings in
        // front; the other two sections do not depend on being signed in.
        QTest::newRow("extensions, session") << int(SettingsPageType::Extensions) << int(Session) << with() << ""
                                             << false
                                             << QList<int>{S::PluginIntegrationSettings, S::ExtensionSettings,
                                                           S::ManageExtensions};
        QTest::newRow("extensions, sign-in") << int(SettingsPageType::Extensions) << int(SignIn) << ConfigValues()
                                             << "" << false << QList<int>{S::ExtensionSettings, S::ManageExtensions};
    }
    // With a row in every section, a page keeps exactly the sections it offers.
    void sectionLists()
    {
        QFETCH(int, pageType);
        QFETCH(int, situation);
        QFETCH(ConfigValues, values);
        QFETCH(QString, variant);
        QFETCH(bool, admin);
        QFETCH(QList<int>, expected);
        // Installed before the page is configured, since configure() settles which sections remain
        // and needs rows for them by then.
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        TestSupport::UserAdminGuard administrator(admin);
        // Declared outside the if so that the guard lives until the test function ends. With an
        // empty variant no guard is made and the application keeps the variant it has.
        std::unique_ptr<TestSupport::VariantGuard> variantGuard;
        if (!variant.isEmpty())
            variantGuard = std::make_unique<TestSupport::VariantGuard>(variant);
        inSituation(situation, values, [&](const SettingsConfig& config) {
            // The page is configured on its own, without a model, so the outcome does not depend
            // on whether a model would list this page. Inside the lambda the name hides the page()
            // helper.
            SettingsPage page(SettingsPageType::Value(pageType), nullptr);
            page.configure(config);
            QCOMPARE(sectionTypes(page), expected);
        });
    }

    void pageLists_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<ConfigValues>("values");
        QTest::addColumn<QList<int>>("expected");
        using P = SettingsPageType;
        QTest::newRow("sign-in") << int(SignIn) << ConfigValues() << QList<int>{P::General, P::Advanced};
        // General is absent although the section rows above give it Language, Login and Appearance
        // for the same configuration. Whether a page is listed is thus decided apart from whether
        // it has sections.
        QTest::newRow("meeting-only") << int(Meeting) << with() << QList<int>{P::Media, P::Advanced};
        QTest::newRow("session, nothing offered") << int(Session) << with() << QList<int>{P::General, P::Advanced};
        // Chat alone brings in Media, without a call key being on.
        // sessionHandsExportedValuesToTheApi relies on this to get its Media page.
        QTest::newRow("session, chat") << int(Session) << with({{KChatEnabled, true}})
                                       << QList<int>{P::General, P::Media, P::Advanced};
        QTest::newRow("session, audio calls") << int(Session) << with({{KAudioCallsEnabled, true}})
                                              << QList<int>{P::General, P::Media, P::OutgoingCalls, P::Advanced};
        // Call settings bring both call pages but not Media, while audio calls in the row above
        // bring Media and OutgoingCalls but not IncomingCalls.
        QTest::newRow("session, call settings")
            << int(Session) << with({{KCallSettings, true}})
            << QList<int>{P::General, P::IncomingCalls, P::OutgoingCalls, P::Advanced};
        QTest::newRow("session, voicemail") << int(Session) << with({{KVoicemailOffered, true}})
                                            << QList<int>{P::General, P::Voicemail, P::Advanced};
        // "hide" overrides KVoicemailOffered. "show" in the next row gives the same list as the
        // empty text in the row above; all three rows have voicemail offered, so none of them
        // tells what "show" does without it.
        QTest::newRow("session, voicemail page hidden")
            << int(Session) << with({{KVoicemailOffered, true}, {KVoicemailPage, QStringLiteral("hide")}})
            << QList<int>{P::General, P::Advanced};
        QTest::newRow("session, voicemail page shown")
            << int(Session) << with({{KVoicemailOffered, true}, {KVoicemailPage, QStringLiteral("show")}})
            << QList<int>{P::General, P::Voicemail, P::Advanced};
        QTest::newRow("session, team telephony") << int(Session) << with({{KTeamTelephony, true}})
                                                 << QList<int>{P::General, P::Services, P::Advanced};
        QTest::newRow("session, integrations") << int(Session) << with({{KApiNeedsServer, true}})
                                               << QList<int>{P::General, P::Extensions, P::Advanced};
    }
    // With a row in every section, under the model tester; in a session the page list follows
    // the configuration.
    void pageLists()
    {
        QFETCH(int, situation);
        QFETCH(ConfigValues, values);
        QFETCH(QList<int>, expected);
        PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        inSituation(situation, values, [&](const SettingsConfig& config) {
            SettingsModel model(nullptr);
            // Attached while the model is still empty, so it also checks the signals sent while
            // initializePages fills the model. A violation is reported as a failure of this test.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.initializePages(config);
            QCOMPARE(pageTypes(model), expected);
        });
    }

    // A session hands over the exported rows once per rebuild; each later change follows.
    void sessionHandsExportedValuesToTheApi()
    {
        using Row = FixturePageProvider::Row;
        using T = SettingsItemTextId;
        // The rows are chosen so that section and type each decide once. RunOnStartup has the type
        // of StartCallWithVideoOn but sits in Login, and is left out. InputLevelIndicator and
        // EnableAdvancedLogging share a section with an exported row but have another type, and
        // are left out too.
        PageProviderFactoryGuard rows(
            {{SettingsPageType::General,
              {{SettingsSectionType::Language, {Row{SettingsItemType::DropDown, T::Languages}}},
               {SettingsSectionType::Login, {Row{SettingsItemType::SwitchWithColumn, T::RunOnStartup}}}}},
             {SettingsPageType::Media,
              {{SettingsSectionType::Audio, {Row{SettingsItemType::DropDown, T::OutputDevices},
                                             Row{SettingsItemType::LevelIndicator, T::InputLevelIndicator}}},
               {SettingsSectionType::Video, {Row{SettingsItemType::SwitchWithColumn, T::StartCallWithVideoOn}}}}},
             {SettingsPageType::Advanced,
              {{SettingsSectionType::Troubleshoot, {Row{SettingsItemType::SwitchWithColumn, T::EnableBasicLogging},
                                                    Row{SettingsItemType::Switch, T::EnableAdvancedLogging}}}}}});
        // These two keys are enough for the Media page together with its Video section, where the
        // StartCallWithVideoOn row lives.
        AppCallSession fixture(app, with({{KChatEnabled, true}, {KDefaultCallTypeChoice, true}}));
        QVERIFY(fixture.session());
        Zelq::ApiProvider::Controller controller;
        SettingsModel model(&controller);
        // The spy and the connection come before initializePages because itemsCollected is emitted
        // during that call. Connected later, the controller would start with an empty cache.
        QSignalSpy collected(&model, &SettingsModel::itemsCollected);
        connect(&model, &SettingsModel::itemsCollected, &controller, &Zelq::ApiProvider::Controller::setSettingCache);
        const SettingsConfig config(fixture.session());
        model.initializePages(config);
        QCOMPARE(collected.count(), 1);
        // Values travel as text under the name of the text id: a drop-down without a choice is "",
        // a switch that is off is "false".
        const Zelq::Utils::SettingsMap expected{{"Languages", ""}, {"OutputDevices", ""},
                                                {"StartCallWithVideoOn", "false"}, {"EnableBasicLogging", "false"}};
        QCOMPARE(collected.at(0).at(0).value<Zelq::Utils::SettingsMap>(), expected);

        // Drops what was recorded during sign-in and the first build, so that the request list
        // below holds just what the setOn calls cause.
        TestSupport::simService()->clearRequests();
        item(model, SettingsPageType::Media, T::StartCallWithVideoOn)->setOn(true);
        // Rows outside the exported sections, and plain switches, are not handed over.
        item(model, SettingsPageType::General, T::RunOnStartup)->setOn(true);
        item(model, SettingsPageType::Advanced, T::EnableAdvancedLogging)->setOn(true);
        // Three rows were switched on, but one request is expected. It is read without waiting, so
        // the change has to be handed over within setOn itself.
        const QList<QVariantMap> changes = TestSupport::requestsNamed("api.settingChanged");
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).value("key").toString(), QString("StartCallWithVideoOn"));
        QCOMPARE(changes.at(0).value("value").toString(), QString("true"));
        // A change must reach the controller's own cache as well as being sent out; otherwise a
        // later read of the cache would still give "false".
        QCOMPARE(controller.settingCache().value("StartCallWithVideoOn"), QString("true"));

        // Handed over again, whole, by the next rebuild.
        model.initializePages(config);
        // The same map is expected although StartCallWithVideoOn was set to true above. The
        // rebuild reads freshly made rows, which start at "false" again, and does not carry over
        // the edited value.
        QCOMPARE(collected.count(), 2);
        QCOMPARE(collected.at(1).at(0).value<Zelq::Utils::SettingsMap>(), expected);
    }

    // The preferences command opens a page at a row; without a page it opens the one shown last.
    void openPreferencesAtARow()
    {
        using Row = FixturePageProvider::Row;
        // The guard precedes the session so that the application's own model, used below, is built
        // from these rows. The target row is the second one in the second section, so landing on
        // the first row or section of the page would not pass.
        PageProviderFactoryGuard rows(
            {{SettingsPageType::General, {{SettingsSectionType::Language, {Row{SettingsItemType::Label, SettingsItemTextId::None}}}}},
             {SettingsPageType::Advanced,
              {{SettingsSectionType::Troubleshoot, {Row{SettingsItemType::Label, SettingsItemTextId::None}}},
               {SettingsSectionType::Credentials, {Row{SettingsItemType::Label, SettingsItemTextId::MyRoomHostPin},
                                                   Row{SettingsItemType::InputField, SettingsItemTextId::MyRoomDialInNumber}}}}}});
        AppCallSession fixture(app, with());
        SettingsModel* model = app->getSettingsModel();
        QVERIFY(model);
        QCOMPARE(pageTypes(*model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        QAction* preferences = app->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionPreferences);
        QVERIFY(preferences);

        // Nothing shown yet: a page number outside the list falls back to General.
        app->openPreferences(42);
        QCOMPARE(activePageType(model), int(SettingsPageType::General));

        SettingsSection* credentials = section(page(*model, SettingsPageType::Advanced), SettingsSectionType::Credentials);
        SettingsItem* dialIn = item(*model, SettingsPageType::Advanced, SettingsItemTextId::MyRoomDialInNumber);
        // Both lookups can return null, and the signal spies below need real objects.
        QVERIFY(credentials && dialIn);
        QSignalSpy sectionShown(credentials, &SettingsSection::activated);
        QSignalSpy rowShown(dialIn, &SettingsItem::activated);
        app->openPreferences(SettingsPageType::Advanced, SettingsSectionType::Credentials,
                             SettingsItemTextId::MyRoomDialInNumber);
        QCOMPARE(activePageType(model), int(SettingsPageType::Advanced));
        // wait() counts only signals that arrive after it is called, so the row has to be
        // activated from the event loop, after openPreferences has returned. By then the section
        // must have been activated exactly once.
        QVERIFY(rowShown.wait());
        QCOMPARE(sectionShown.count(), 1);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QTRY_VERIFY(TestSupport::findVisualItem(main->contentItem(), "settingsPageView"));
        // The row's field takes the keys.
        QQuickItem* dialInField = nullptr;
        // The lookup is repeated on each try because the row's visual item appears some time after
        // the page does. Its name is built from the text id, so it changes with the enumeration
        // value.
        QTRY_VERIFY((dialInField = TestSupport::findVisualItem(
                         main->contentItem(), QStringLiteral("settingsItem_%1").arg(int(SettingsItemTextId::MyRoomDialInNumber)))));
        QTRY_VERIFY(dialInField->hasActiveFocus());

        // The view closes; the plain command opens the page shown last.
        model->activatePage(SettingsPageType::Invalid);
        preferences->trigger();
        QCOMPARE(activePageType(model), int(SettingsPageType::Advanced));
        // A section or row number outside its enumeration opens the page only.
        app->openPreferences(SettingsPageType::Advanced, 99, SettingsItemTextId::MyRoomDialInNumber);
        // The row id is valid here and only section 99 is not, yet neither may be activated.
        // Checking that the section has no timer child shows that nothing is pending, without
        // waiting for a signal that must not come.
        QVERIFY(credentials->findChildren<QTimer*>().isEmpty());
        // An unknown page number opens the page shown last.
        model->activatePage(SettingsPageType::Invalid);
        // The same number as at the start of the test, with another result: it led to General
        // while nothing had been shown and leads to Advanced now.
        app->openPreferences(42);
        QCOMPARE(activePageType(model), int(SettingsPageType::Advanced));
    }

    // Signed in on the account's own configuration, the main window's settings view offers the
    // pages that have rows in its drop-down and comes back on the page shown last; Advanced
    // offers the logging switches, which write their application settings.
    void mainWindowSettingsViewRemembersThePage_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("mouse") << false;
        QTest::newRow("keys") << true;
    }
    void mainWindowSettingsViewRemembersThePage()
    {
        QFETCH(bool, byKeys);
        // Both off: detailed logging can be switched on once basic logging is.
        TestSupport::ApplicationSettingGuard logging({56, 57});
        // Set before the session opens, so the later check that each switch starts unchecked does
        // not depend on what the settings held before. The keys 56 and 57 return in the switches
        // table.
        logging.set(56, false);
        logging.set(57, false);
        // Created ahead of the session and the window so that warnings from the whole drawing are
        // caught; the last line of the test evaluates them.
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, with()); // every keyed page off
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // The application is shared, and openPreferencesAtARow ends on Advanced. Showing General
        // and then closing it makes General the page shown last, which is what showSettings should
        // come up with.
        app->getSettingsModel()->activatePage(SettingsPageType::General);
        app->getSettingsModel()->activatePage(SettingsPageType::Invalid);
        main->showSettings();
        QQuickItem* root = main->contentItem();
        QQuickItem* selector = nullptr;
        QTRY_VERIFY((selector = TestSupport::findVisualItem(root, "pageSelector")) && selector->isVisible());
        QQuickItem* title = TestSupport::findVisualItem(selector, "navSelectorTitle");
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("General"));

        // The list opens under the button with one row per page that has rows.
        if (byKeys) {
            // Key presses go to the item with the focus, so Space must not be sent before the
            // selector really has it.
            selector->forceActiveFocus();
            QTRY_VERIFY(selector->hasActiveFocus());
            QTest::keyClick(main, Qt::Key_Space);
        } else {
            // QTRY_VERIFY evaluates its condition repeatedly, and a second click on the title
            // could close the list again. The flag stops further clicks once one has succeeded.
            bool opened = false;
            QTRY_VERIFY(opened || (opened = TestSupport::clickItem(title)));
        }
        QTRY_VERIFY(selector->property("expanded").toBool());
        QQuickItem* advanced = nullptr;
        // Waiting for the entry of the last page means the list has been filled, so the loop below
        // can look up each number once without retrying. The title check further down confirms
        // that entry 7 is Advanced.
        QTRY_VERIFY((advanced = TestSupport::findVisualItem(root, "settingsPageEntry_7")) != nullptr);
        QList<int> listed;
        // Walks the numeric range from General to Advanced and keeps those with an entry in the
        // list. A page type added outside that range would go unnoticed here.
        for (int type = SettingsPageType::General; type <= SettingsPageType::Advanced; ++type)
            if (TestSupport::findVisualItem(root, QStringLiteral("settingsPageEntry_%1").arg(type)))
                listed << type;
        QCOMPARE(listed, (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
        QQuickItem* advancedTitle = TestSupport::findVisualItem(advanced, "pageTitle");
        QVERIFY(advancedTitle);
        QCOMPARE(advancedTitle->property("text").toString(), QStringLiteral("Advanced"));
        // Each row draws its page's icon: the active page's in the active colour.
        for (int type : listed) {
            QQuickItem* icon = TestSupport::findVisualItem(
                TestSupport::findVisualItem(root, QStringLiteral("settingsPageEntry_%1").arg(type)), "pageIcon");
            QVERIFY(icon);
            const QString source = icon->property("source").toUrl().toString();
            // Only the end of the URL is compared, so the resource prefix may change. General is
            // the active page at this point and so must use the "active" image, Advanced the
            // "normal" one.
            QVERIFY2(source.endsWith(type == SettingsPageType::General ? "windows/Settings/settings_general_active.png"
                                                                       : "windows/Settings/settings_advanced_normal.png"),
                     qPrintable(source));
            // An image can finish loading after its item exists, hence the retry.
            QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
        }

        if (byKeys) {
            // The list has two entries and General is the current one, so a single Down reaches
            // Advanced. A further page in the list would need more key presses.
            QTest::keyClick(main, Qt::Key_Down);
            QTest::keyClick(main, Qt::Key_Return);
        } else {
            // Besides preventing a second click, the flag keeps the retries from touching the
            // advanced item after the choice has closed the list.
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(advanced)));
        }
        const QString troubleshooting = QStringLiteral("settingsSection_%1").arg(int(SettingsSectionType::Troubleshoot));
        // Hides the section() helper for the rest of this function.
        QQuickItem* section = nullptr;
        QTRY_VERIFY((section = TestSupport::findVisualItem(root, troubleshooting)) && section->isVisible());
        QTRY_VERIFY(!selector->property("expanded").toBool());
        QCOMPARE(activePageType(app->getSettingsModel()), int(SettingsPageType::Advanced));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Advanced"));
        QQuickItem* header = TestSupport::findVisualItem(section, "sectionHeader");
        QVERIFY(header);
        QCOMPARE(header->property("text").toString(), QStringLiteral("Troubleshooting"));

        // The switches show their settings and a press writes them.
        const struct { SettingsItemTextId::Value textId; int key; const char* text; } switches[] = {
            {SettingsItemTextId::EnableBasicLogging, 56, "Basic Logging"},
            {SettingsItemTextId::EnableAdvancedLogging, 57, "Detailed Logging"}};
        // The order of the table matters: the detailed logging switch becomes usable only after
        // the first pass has turned basic logging on.
        for (const auto& entry : switches) {
            QQuickItem* row = TestSupport::findVisualItem(section, QStringLiteral("settingsItem_%1").arg(int(entry.textId)));
            QVERIFY(row);
            QQuickItem* text = TestSupport::findVisualItem(row, "switchText");
            QQuickItem* control = TestSupport::findVisualItem(row, "control");
            QVERIFY(text && control && control->inherits("QQuickSwitch"));
            QCOMPARE(text->property("text").toString(), QString::fromLatin1(entry.text));
            // On the second pass this waits until the row has followed the change made by the
            // first; a click on a disabled switch would do nothing.
            QTRY_VERIFY(control->isEnabled());
            QCOMPARE(control->property("checked").toBool(), false);
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(control)));
            // The stored setting is read first and the control afterwards, so a switch that merely
            // looks pressed without writing does not pass.
            QTRY_COMPARE(logging.value(entry.key).toBool(), true);
            QCOMPARE(control->property("checked").toBool(), true);
        }

        main->showContactList();
        QTRY_VERIFY(!TestSupport::findVisualItem(root, "settingsPageView"));
        main->showSettings();
        QTRY_VERIFY(TestSupport::findVisualItem(root, troubleshooting));
        // The title is looked up again because the view it belonged to was taken down in between;
        // the earlier pointers into that view must not be used from here on.
        QTRY_VERIFY((title = TestSupport::findVisualItem(root, "navSelectorTitle")));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Advanced"));
        QCOMPARE(activePageType(app->getSettingsModel()), int(SettingsPageType::Advanced));
        // The pages' rows draw without a warning.
        KC_VERIFY_NO_WARNINGS(warnings);
    }

    void credentialsRows_data()
    {
        using T = SettingsItemTextId;
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("builtInUrl");
        QTest::addColumn<bool>("roomHidden");
        QTest::addColumn<bool>("roomFixed");
        QTest::addColumn<QList<int>>("rows");
        // The configuration URL takes two rows that share one text id, hence DMUrl twice. The
        // second is the input field.
        const QList<int> url{T::DMUrl, T::DMUrl};
        const QList<int> room{T::CallBridge, T::MyRoomDialInNumber, T::MyRoomHostPin, T::MyRoomPin1, T::MyRoomPin2};
        QTest::newRow("desktop") << "desktop" << "" << false << false << url;
        QTest::newRow("rooms") << "tessaro" << "" << false << false << url + room;
        // Read-only rooms give the same rows as the case above; the difference is tested on the
        // rows' isReadOnly() instead.
        QTest::newRow("rooms read-only") << "tessaro" << "" << false << true << url + room;
        QTest::newRow("rooms hidden by the configuration") << "tessaro" << "" << true << false << url;
        // A built-in URL removes both URL rows and leaves the personal room, whereas the row above
        // removes the room and leaves the URL.
        QTest::newRow("built-in configuration URL") << "tessaro" << "https://dm.kestrov.invalid" << false << false << room;
    }
    // The configuration URL is shown, never written; the personal room's values come from the
    // user's settings without the extension marker and are written back when edited.
    void credentialsRows()
    {
        QFETCH(QString, variant);
        QFETCH(QString, builtInUrl);
        QFETCH(bool, roomHidden);
        QFETCH(bool, roomFixed);
        QFETCH(QList<int>, rows);
        AppCallSession fixture(app, with({{KRoomsUseYrv, roomHidden}, {KConferenceBridgeAutoDetect, roomFixed}}));
        QVERIFY(fixture.session());
        // Variant and URL are in place before the local model is initialised, since its
        // Credentials rows are chosen at that moment.
        TestSupport::VariantGuard variantGuard(variant);
        DefaultDmUrlGuard urlGuard(builtInUrl);
        // Declared after the fixture, so the guards are destroyed first, while the session they
        // were given still exists. They are held by pointer, so growing the vector does not move
        // them.
        std::vector<std::unique_ptr<TestSupport::UserSettingGuard>> room;
        // Pairs of setting number and stored text, in the order in which the rows are checked
        // below. The dial-in number has to stay first, because room.front() is read for it at the
        // end.
        const QList<QPair<int, QString>> stored{{16, "12345@extensionOnly"}, {18, "4321"}, {17, "1111"}, {19, "22#2"}};
        for (const auto& value : stored) {
            room.push_back(std::make_unique<TestSupport::UserSettingGuard>(fixture.session(), value.first));
            room.back()->set(value.second);
        }

        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(fixture.session()));
        QCOMPARE(textIds(section(page(model, SettingsPageType::Advanced), SettingsSectionType::Credentials)), rows);
        // The lookup gives null when the URL is built in, and the whole block is then skipped.
        // Otherwise it returns the first of the two rows, the one carrying the description.
        if (SettingsItem* url = item(model, SettingsPageType::Advanced, SettingsItemTextId::DMUrl)) {
            QCOMPARE(url->getDescription(), QString("Configuration URL"));
            QList<SettingsItem*> both;
            for (SettingsItem* i : section(page(model, SettingsPageType::Advanced), SettingsSectionType::Credentials)->getItems())
                if (i->getTextId() == SettingsItemTextId::DMUrl)
                    both << i;
            QCOMPARE(both.last()->getType(), SettingsItemType::UrlInputField);
            QVERIFY(both.last()->isReadOnly());
            // What the field shows beforehand is compared with the stored setting after the
            // attempt to change it. The setting is read directly because the row could hold the
            // new text without having written it.
            const QString before = both.last()->getValue();
            both.last()->setValue("https://elsewhere.invalid");
            QCOMPARE(Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, 12)).toString(), before);
        }
        SettingsItem* dialIn = item(model, SettingsPageType::Advanced, SettingsItemTextId::MyRoomDialInNumber);
        // Cases without a personal room end here, after checking that the model really has no such
        // row; the checks below would dereference null.
        if (!rows.contains(SettingsItemTextId::MyRoomDialInNumber)) {
            QVERIFY(!dialIn);
            return;
        }
        // The stored "12345@extensionOnly" is shown as "12345". The other three come through
        // unchanged, including the "#" in "22#2".
        const QList<QPair<int, QString>> shown{{SettingsItemTextId::MyRoomDialInNumber, "12345"},
                                               {SettingsItemTextId::MyRoomHostPin, "4321"},
                                               {SettingsItemTextId::MyRoomPin1, "1111"},
                                               {SettingsItemTextId::MyRoomPin2, "22#2"}};
        for (const auto& field : shown) {
            SettingsItem* row = item(model, SettingsPageType::Advanced, SettingsItemTextId::Value(field.first));
            QCOMPARE(row->getValue(), field.second);
            // KConferenceBridgeAutoDetect makes all four room rows read-only together; their
            // values are still shown.
            QCOMPARE(row->isReadOnly(), roomFixed);
        }
        QCOMPARE(item(model, SettingsPageType::Advanced, SettingsItemTextId::MyRoomHostPin)->getDescription(),
                 QString("Moderator PIN"));
        // exactMatch tests the whole text, so "+4930123" passes and "123" is refused. The accepted
        // number is the one written next.
        QVERIFY(dialIn->getValidatorRegExp().exactMatch("+4930123"));
        QVERIFY(!dialIn->getValidatorRegExp().exactMatch("123"));
        // This runs in the read-only case as well, where setValue called from code is still
        // expected to reach the setting. The number is stored as typed, without a marker added.
        dialIn->setValue("+4930123");
        QCOMPARE(room.front()->value().toString(), QString("+4930123"));
        QCOMPARE(dialIn->getValue(), QString("+4930123"));
    }

    void webCacheQuestionTakesTheMainWindowAside_data()
    {
        // The answer is the text of the button to press, so it has to match the message box's
        // label exactly.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("cancelled") << "Cancel" << false;
        QTest::newRow("confirmed") << "Clear Web Cache" << true;
    }
    // While the question is open the main window's web views use a temporary cache beside the
    // user's; however it is answered they come back to the user's cache.
    void webCacheQuestionTakesTheMainWindowAside()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cleared);
        TestSupport::DataHomeFolder data;
        QVERIFY(data.isValid());
        AppCallSession fixture(app, {});
        QVERIFY(fixture.session() && fixture.session()->userLocalData());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        // The user's folder is named by the hex SHA-256 of the user name in UTF-8. The test works
        // the name out in the same way, so a change to the client's naming must be made here too.
        const QByteArray user = fixture.session()->userLocalData()->getUserName().toUtf8();
        const QString userFolder = data.dataPath() + "/users/"
            + QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex();
        const QString userCache = userFolder + "/WebCache";
        const QString appCache = data.dataPath() + "/WebCache";
        // Two caches are filled, one for the user and one for the whole application, because a
        // confirmed clearing has to empty both.
        QVERIFY(makeFilledFolder(userCache) && makeFilledFolder(appCache));
        main->setUserWebCachePath(userCache);

        SettingsItem* clear = item(*app->getSettingsModel(), SettingsPageType::Advanced, SettingsItemTextId::ClearWebCache);
        QVERIFY(clear);
        // Emits the row's signal directly in place of a press, so no settings view has to be drawn
        // for this test.
        emit clear->clicked();
        // Checked without retrying and before the question is answered: the switch to the
        // temporary folder takes place while the signal is handled. The handler also returns with
        // the box still open, or the button could not be clicked below.
        QCOMPARE(main->getUserWebCachePath(), userFolder + "/TempCache");
        const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(TestSupport::clickButton(boxes.first(), answer));
        QTRY_COMPARE(main->getUserWebCachePath(), userCache);
        // There is no retry here, so the deletion has to be finished by the time the path is back
        // at the user's cache. Cancel leaves both files, confirming removes both.
        QCOMPARE(QFile::exists(userCache + "/cookies"), !cleared);
        QCOMPARE(QFile::exists(appCache + "/cookies"), !cleared);
        // The next data row expects exactly one message box, so none may be left over from this
        // one.
        TestSupport::deleteMessageBoxes();
    }

    void everyRowIsDrawnOnTheMainWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<ConfigValues>("config");
        QTest::newRow("General") << int(SettingsPageType::General) << ConfigValues();
        QTest::newRow("Advanced") << int(SettingsPageType::Advanced) << ConfigValues();
        // KCallService3 and KWebPopUrl have no default in with(); they are added on top of it.
        QTest::newRow("Incoming Calls") << int(SettingsPageType::IncomingCalls)
                                        << ConfigValues{{KCallSettings, true}, {KCallService3, true}, {KWebPopUrl, true}};
        QTest::newRow("Media") << int(SettingsPageType::Media)
                               << ConfigValues{{KAudioCallsEnabled, true}, {KDefaultCallTypeChoice, true}, {KTestCall, true}};
    }
    // Each row a page's provider makes, its children included, has a delegate on the real
    // window's settings view once the page is chosen there.
    void everyRowIsDrawnOnTheMainWindow()
    {
        // Hides the page() helper inside this test.
        QFETCH(int, page);
        QFETCH(ConfigValues, config);
        AppCallSession fixture(app, with(config));
        QVERIFY(fixture.session());
        if (page == SettingsPageType::IncomingCalls) {
            // Do Not Disturb, and forwarding kinds with and without rings.
            TestSupport::simSession().assignService(1, {{"active", false}});
            TestSupport::simSession().assignService(2, {{"active", false}, {"number", "+15550100"}});
            TestSupport::simSession().assignService(
                5, {{"active", false}, {"number", "+15550100"}, {"rings", 3}, {"ringsMin", 2}, {"ringsMax", 5}});
            // The services were assigned after the session was opened, so the pages are built
            // again to get rows for them.
            app->getSettingsModel()->initializePages(SettingsConfig(fixture.session()));
        }
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, page);
        QVERIFY(root);
        SettingsPage* shown = nullptr;
        // The null check comes first in the condition, so the type is read only once a page is
        // active. The retry allows for the page changing after the view has opened.
        QTRY_VERIFY((shown = qobject_cast<SettingsPage*>(app->getSettingsModel()->getActivePage()))
                    && shown->getType() == page);
        QList<SettingsItem*> rows;
        for (SettingsSection* section : shown->getSections())
            rows << section->getItems();
        // Without this a page that lost all its rows would pass, as the loop below would have
        // nothing to check.
        QVERIFY(!rows.isEmpty());
        // Uses an index and reads size() on each turn because the list grows inside the loop,
        // which would invalidate iterators. With rows A and B, where A has a child C, the list
        // becomes A, B, C, and C's own children follow in their turn.
        for (int i = 0; i < rows.size(); ++i) {
            SettingsItem* row = rows.at(i);
            // Has to come before the Column check: a column is skipped itself, but its children
            // must still be queued.
            rows << row->getChildItems();
            // A nested column is drawn through its children.
            if (row->getType() == SettingsItemType::Column)
                continue;
            const QString name = QStringLiteral("settingsItem_%1").arg(int(row->getTextId()));
            QTRY_VERIFY2(TestSupport::findVisualItem(root, name),
                         qPrintable(name + " of type " + QString::number(row->getType())));
        }
        // Leaves the settings view, so the next data row opens its page from the contact list.
        main->showContactList();
    }

    // The row pressed on the main window's settings view asks first; Cancel keeps the cache.
    void clearWebCachePressedInTheMainWindow()
    {
        TestSupport::DataHomeFolder data;
        QVERIFY(data.isValid());
        AppCallSession fixture(app, {});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        const QString appCache = data.dataPath() + "/WebCache";
        QVERIFY(makeFilledFolder(appCache));
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Advanced);
        QVERIFY(root);
        bool clicked = false;
        QQuickItem* clear = nullptr;
        // Finds the row by its visible text, so this test also fails when the label changes.
        QTRY_VERIFY((clear = TestSupport::findVisibleItemByText(root, "Clear Web Cache")) != nullptr);
        // The click is aimed at a place on the window, so the item first has to stop moving, be
        // scrolled into view and be shown whole. Out of this order the click could land on
        // something else.
        QVERIFY(TestSupport::settledInPlace(clear));
        TestSupport::scrollIntoView(clear);
        QTRY_VERIFY(TestSupport::isShownWhole(clear));
        clicked = false;
        // As with the page selector, the flag limits the retries to one successful click, since a
        // second one could press the row again with the question already open.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(clear)));
        // Counts just the shown boxes with this title, after a retry, because the question opens
        // in response to a real click.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, "Confirm Deletion").size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes, "Confirm Deletion").first();
        QCOMPARE(box->text(), QString("Do you want to delete all cached web data including cookies?"));
        QVERIFY(TestSupport::clickButton(box, "Cancel"));
        QVERIFY(QFile::exists(appCache + "/cookies"));
        TestSupport::deleteMessageBoxes();
        main->showContactList();
    }
};

// The class is declared in a .cpp file, so the moc file is included after it, where the full class
// definition is known.
KC_OFFSCREEN_TEST_MAIN(TestSettingsPages, ZULKApplication, Initialized)
#include "tst_settings_pages.moc"
