/*
 * Checks the Integrations page of the preferences against a simulated host and session, first
 * through its row objects and then on the drawn window. Tests prepare application settings and
 * usually connectors before they open a session and build the page, because its sections and one
 * stored default are decided while it is built. Changes are then followed both ways: a switch must
 * show up in the simulation's recorded requests, and a change on the simulated host must show up
 * in the rows. InstalledConnectors and OutlookFeature undo their changes when a test ends, as the
 * application and the simulated host are shared between tests.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "libqml/components/main_window.h"

#include <Zelq/ApiProvider/ConnectorData.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::AppCallSession;
using T = SettingsItemTextId;
using ConfigValues = QMap<int, QVariant>;

namespace {

// Numbers of two application settings, read and written in scope 1. The first decides whether the
// connector section is shown, and the second holds the stored permission text that
// connectorPermission checks.
constexpr int ConnectorsAllowed = 60;
constexpr int AllowedConnectors = 61;

Zelq::Simulation::Service* sim() { return Zelq::Simulation::Service::instance(); }

// Connectors installed on the simulated host for one test, removed at its end.
class InstalledConnectors
{
public:
    InstalledConnectors() = default;
    // Takes away only the connectors still on the list. A test that removes one itself must call
    // forget() for it, or it would be removed a second time here.
    ~InstalledConnectors()
    {
        for (const QString& id : qAsConst(m_Ids))
            TestSupport::simHost().removeConnector(id);
    }
    // Two copies would hold the same ids and both would remove them, so copying is ruled out.
    InstalledConnectors(const InstalledConnectors&) = delete;
    InstalledConnectors& operator=(const InstalledConnectors&) = delete;

    // Fills in a complete connector from its id and lets the entries of "more" replace the
    // defaults. For example, install("alpha", {{"state", 2}}) keeps the name "alpha name" but
    // starts with its switch off, since the default state 1 is the one shown as on.
    void install(const QString& id, const QVariantMap& more = {})
    {
        QVariantMap connector{{"id", id},
                              {"name", id + " name"},
                              {"vendor", id + " vendor"},
                              {"description", id + " description"},
                              {"version", "1.0"},
                              {"connected", false},
                              {"state", 1}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            connector.insert(it.key(), it.value());
        TestSupport::simHost().installConnector(connector);
        m_Ids << id;
    }
    // Only drops the id from the clean-up list; the connector itself is left as it is.
    void forget(const QString& id) { m_Ids.removeAll(id); }

private:
    QStringList m_Ids;
};

// The mail add-in's controller in sessions opened while it lives.
struct OutlookFeature
{
    OutlookFeature() { TestSupport::simSession().enableFeature("outlook", true); }
    ~OutlookFeature() { TestSupport::simSession().enableFeature("outlook", false); }
    OutlookFeature(const OutlookFeature&) = delete;
    OutlookFeature& operator=(const OutlookFeature&) = delete;
};

// Finds the controller among the direct children of the application object, so one nested deeper
// is not picked up. The result is null if there is none, which initTestCase rules out before other
// tests use it.
Zelq::ApiProvider::Controller* apiController()
{
    return QCoreApplication::instance()->findChild<Zelq::ApiProvider::Controller*>(QString(), Qt::FindDirectChildrenOnly);
}

// Null stands both for a missing page and for a section the page does not have. manageSection
// relies on this to tell a dropped section from an empty one.
SettingsSection* section(const SettingsModel& model, SettingsSectionType::Value type)
{
    for (SettingsPage* page : model.getPages())
        if (page->getType() == SettingsPageType::Extensions)
            for (SettingsSection* s : page->getSections())
                if (s->getType() == type)
                    return s;
    return nullptr;
}

// Keeps the order of the rows, so comparing the result with a list checks their order as well as
// their presence.
QList<int> textIds(const QList<SettingsItem*>& rows)
{
    QList<int> ids;
    for (SettingsItem* row : rows)
        ids << row->getTextId();
    return ids;
}

QStringList descriptions(const QList<SettingsItem*>& rows)
{
    QStringList texts;
    for (SettingsItem* row : rows)
        texts << row->getDescription();
    return texts;
}

// The Integrations page of a session on the running application's preferences (one provider
// follows the connectors, as in the running client).
class IntegrationsPage
{
public:
    // The session member is initialised first, so it is open by the time the model's pages are
    // built from it. If either is missing nothing is built, and the tests find out through
    // session() or a null section.
    explicit IntegrationsPage(ZULKApplication* app, const ConfigValues& config = {{KApiNeedsServer, true}})
        : m_Session(app, config), m_Model(app->getSettingsModel())
    {
        if (m_Session.session() && m_Model)
            m_Model->initializePages(SettingsConfig(m_Session.session()));
    }
    Zelq::Sessions::SessionManagerBase* session() const { return m_Session.session(); }
    SettingsSection* section(SettingsSectionType::Value type) const
    {
        // The leading :: is needed because this method hides the free function of the same name.
        return m_Model ? ::section(*m_Model, type) : nullptr;
    }
    // Expects exactly two rows, the help text and then the column of connectors. With another
    // number of rows it gives null, so a changed layout is noticed instead of the wrong row being
    // used.
    SettingsItem* column() const
    {
        SettingsSection* manage = section(SettingsSectionType::ManageExtensions);
        return manage && manage->getItems().size() == 2 ? manage->getItems().at(1) : nullptr;
    }
    // value(0) gives null for an empty list, where at(0) would be out of range.
    SettingsItem* helpText() const
    {
        SettingsSection* manage = section(SettingsSectionType::ManageExtensions);
        return manage ? manage->getItems().value(0) : nullptr;
    }
    // Looked up anew on each call, so connectors that arrive after the page was built are
    // included. Without a column the list is empty and switchNamed() finds nothing.
    QList<SettingsItem*> switches() const { return column() ? column()->getChildItems() : QList<SettingsItem*>(); }
    SettingsItem* switchNamed(const QString& name) const
    {
        for (SettingsItem* s : switches())
            if (s->getDescription() == name)
                return s;
        return nullptr;
    }

private:
    AppCallSession m_Session;
    // The model belongs to the application, not to this fixture. The guarded pointer turns null if
    // the model is destroyed first.
    QPointer<SettingsModel> m_Model;
};

// Counts the recorded requests that match both the connector and the state, so a result of 1 means
// the connector was told exactly once since the record was last cleared.
int stateRequests(const QString& id, int state)
{
    int count = 0;
    for (const QVariantMap& args : TestSupport::requestsNamed("api.installedConnectorState"))
        if (args.value("id").toString() == id && args.value("state").toInt() == state)
            ++count;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// The Integrations page: the mail add-in's switches, the connector permission and the list of
// installed connectors with their switches and details.
class TestExtensionsPage : public QObject
{
    Q_OBJECT

public:
    ZULKApplication* app = nullptr;

private slots:
    // When this check fails, Qt Test runs none of the other tests, so they can use these three
    // pointers without checking again.
    void initTestCase()
    {
        QVERIFY(app && sim() && apiController());
    }

    void manageSection_data()
    {
        QTest::addColumn<QVariant>("allowed");
        QTest::addColumn<bool>("apiKey");
        QTest::addColumn<int>("installed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("help");
        const QVariant unset;
        // A stored "false" wins over the configuration key: the key is on and a connector is
        // installed, yet the section is missing.
        QTest::newRow("setting 60 off") << QVariant(false) << true << 1 << false << "";
        // With nothing stored the configuration key decides. This is also the case with no
        // connectors, the one in which the help text has something to say.
        QTest::newRow("unset, key 370 on, none installed") << unset << true << 0 << true
                                                           << "You have no integrations installed.";
        QTest::newRow("on, two installed") << QVariant(true) << true << 2 << true << "";
    }
    void manageSection()
    {
        QFETCH(QVariant, allowed);
        QFETCH(bool, apiKey);
        QFETCH(int, installed);
        QFETCH(bool, shown);
        QFETCH(QString, help);
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        // An invalid QVariant stands for "never stored" and is different from a stored false. That
        // state can only be produced by removing the value, as setting one would decide the
        // question.
        if (allowed.isValid())
            settings.set(ConnectorsAllowed, allowed);
        else
            Zelq::Setting::Settings(1).remove(Zelq::Setting::SettingKey(1, ConnectorsAllowed));
        InstalledConnectors connectors;
        // These connectors exist before the page does, so the first filling of the column is
        // tested here; connectorRows covers those that arrive later.
        for (int i = 0; i < installed; ++i)
            connectors.install(QString("c%1").arg(i));
        IntegrationsPage page(app, {{KApiNeedsServer, apiKey}});
        QVERIFY(page.session());
        QCOMPARE(page.section(SettingsSectionType::ManageExtensions) != nullptr, shown);
        if (!shown)
            return;
        QCOMPARE(textIds(page.section(SettingsSectionType::ManageExtensions)->getItems()),
                 (QList<int>{T::ManageExtensionsHelpText, T::ConnectorName}));
        QCOMPARE(page.helpText()->getType(), SettingsItemType::Label);
        QCOMPARE(page.column()->getType(), SettingsItemType::Column);
        QCOMPARE(page.helpText()->getDescription(), help);
        QCOMPARE(page.switches().size(), installed);
        // The section that never has rows is dropped.
        QVERIFY(!page.section(SettingsSectionType::ExtensionSettings));
    }

    // A connector's switch and its four details; the help text goes with the first connector.
    void connectorRows()
    {
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        settings.set(ConnectorsAllowed, true);
        InstalledConnectors connectors;
        IntegrationsPage page(app);
        QVERIFY(page.column());
        QSignalSpy helpChanged(page.helpText(), &SettingsItem::descriptionChanged);

        // State and connection are separate matters: state 2 shows the switch off, while the
        // detail row still says that the connector is connected.
        connectors.install("alpha", {{"state", 2}, {"connected", true}});
        QCOMPARE(page.switches().size(), 1);
        // The help text changes once, when the list stops being empty. The second connector
        // further down must leave this count at 1.
        QCOMPARE(helpChanged.size(), 1);
        QCOMPARE(helpChanged.first().at(0).toString(), QString());
        QCOMPARE(page.helpText()->getDescription(), QString());
        SettingsItem* alpha = page.switchNamed("alpha name");
        QVERIFY(alpha);
        QCOMPARE(alpha->getType(), SettingsItemType::SwitchWithColumn);
        QVERIFY(!alpha->isOn());
        QCOMPARE(textIds(alpha->getChildItems()), (QList<int>{T::ConnectorConnected, T::ConnectorVendor,
                                                              T::ConnectorDescription, T::ConnectorVersion}));
        QCOMPARE(descriptions(alpha->getChildItems()),
                 (QStringList{"Connected: Yes", "Vendor Name: alpha vendor", "Description: alpha description",
                              "Version: 1.0"}));
        // The row also carries the connector object itself, for whoever draws or handles the row.
        QVERIFY(alpha->property("connector").value<QObject*>());

        connectors.install("beta");
        QCOMPARE(page.switches().size(), 2);
        QCOMPARE(helpChanged.size(), 1);
        SettingsItem* beta = page.switchNamed("beta name");
        QVERIFY(beta && beta->isOn());
        QCOMPARE(beta->getChildItems().first()->getDescription(), QString("Connected: No"));
    }

    // The user's switch reaches the connector; the connector's reports reach only its rows.
    void connectorChanges()
    {
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        settings.set(ConnectorsAllowed, true);
        InstalledConnectors connectors;
        connectors.install("alpha");
        connectors.install("beta");
        IntegrationsPage page(app);
        SettingsItem* alpha = page.switchNamed("alpha name");
        SettingsItem* beta = page.switchNamed("beta name");
        QVERIFY(alpha && beta && alpha->isOn());
        // The first child is the "Connected" row, an order that connectorRows checks. The spy on
        // beta stays in place to prove that none of the reports about alpha reach it.
        QSignalSpy alphaConnected(alpha->getChildItems().first(), &SettingsItem::descriptionChanged);
        QSignalSpy betaConnected(beta->getChildItems().first(), &SettingsItem::descriptionChanged);

        // Switching off asks for state 2 and switching on asks for state 1, one request each.
        alpha->setOn(false);
        QCOMPARE(stateRequests("alpha", 2), 1);
        alpha->setOn(true);
        QCOMPARE(stateRequests("alpha", 1), 1);

        // The other direction, with the host reporting. Only state 1 is shown as on; states 2 and
        // 3 both turn the switch off.
        TestSupport::simHost().setConnector("alpha", {{"state", 2}});
        QVERIFY(!alpha->isOn());
        TestSupport::simHost().setConnector("alpha", {{"state", 1}});
        QVERIFY(alpha->isOn());
        TestSupport::simHost().setConnector("alpha", {{"state", 3}});
        QVERIFY(!alpha->isOn());

        // The state reports above may have refreshed this row too. Clearing the spy leaves only
        // what the connection reports cause.
        alphaConnected.clear();
        TestSupport::simHost().setConnector("alpha", {{"connected", true}});
        QVERIFY(!alphaConnected.isEmpty());
        QCOMPARE(alphaConnected.last().at(0).toString(), QString("Connected: Yes"));
        TestSupport::simHost().setConnector("alpha", {{"connected", false}});
        QCOMPARE(alphaConnected.last().at(0).toString(), QString("Connected: No"));
        QCOMPARE(betaConnected.size(), 0);

        // A connector that goes keeps its rows; its switch then reaches nothing.
        TestSupport::simHost().removeConnector("alpha");
        // The connector has just been removed directly, so the clean-up must no longer know about
        // it.
        connectors.forget("alpha");
        QTRY_COMPARE(alpha->getChildItems().first()->getDescription(), QString());
        QCOMPARE(page.switches().size(), 2);
        // The two requests made earlier for alpha are still on record and would fail the check for
        // an empty list.
        sim()->clearRequests();
        alpha->setOn(false);
        QVERIFY(TestSupport::requestsNamed("api.installedConnectorState").isEmpty());
    }

    void portalConnector_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::newRow("portal offered") << true;
        QTest::newRow("portal not offered") << false;
    }
    // The web portal's own connector is listed only where the portal is offered; switching it
    // on loads the portal again.
    void portalConnector()
    {
        QFETCH(bool, portal);
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        settings.set(ConnectorsAllowed, true);
        InstalledConnectors connectors;
        // It starts in state 2, switched off, so that switching it on below is a real change.
        connectors.install("portal", {{"vesto", true}, {"state", 2}});
        IntegrationsPage page(app, {{KApiNeedsServer, true}, {KWebPortalLogin, portal}});
        QVERIFY(page.session());
        SettingsItem* toggle = page.switchNamed("portal name");
        QCOMPARE(toggle != nullptr, portal);
        if (!toggle)
            return;
        QSignalSpy reloads(page.session(), &Zelq::Sessions::SessionManagerBase::reloadVesto);
        toggle->setOn(true);
        QCOMPARE(reloads.size(), 1);
        toggle->setOn(false);
        // Still 1: switching off does not load the portal again.
        QCOMPARE(reloads.size(), 1);
    }

    void connectorPermission_data()
    {
        QTest::addColumn<QVariant>("allowed");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The default is written only when the key text is "all", connectors are allowed and
        // nothing is stored yet. The other cases each break one of these conditions, and the
        // stored text must then stay as it was.
        QTest::newRow("all, empty") << QVariant(true) << "all" << "" << "first-party";
        QTest::newRow("all, already chosen") << QVariant(true) << "all" << "mine" << "mine";
        QTest::newRow("not all") << QVariant(true) << "some" << "" << "";
        QTest::newRow("connectors off") << QVariant(false) << "all" << "" << "";
    }
    void connectorPermission()
    {
        QFETCH(QVariant, allowed);
        QFETCH(QString, keyText);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        settings.set(ConnectorsAllowed, allowed);
        settings.set(AllowedConnectors, stored);
        // Building the page is the step under test, because it is what writes the default
        // permission. Both settings must therefore be in place before this line.
        IntegrationsPage page(app, {{KApiNeedsServer, true}, {KApiAllowedConnectors, keyText}});
        QVERIFY(page.session());
        // Read directly from the settings store and not from a row, as the result is a stored
        // value and not something the page shows.
        QCOMPARE(Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, AllowedConnectors)).toString(),
                 expected);
    }

    void outlookRows_data()
    {
        QTest::addColumn<bool>("addIn");
        QTest::addColumn<ConfigValues>("keys");
        QTest::addColumn<QList<int>>("rows");
        const ConfigValues all{{KApiNeedsServer, true}, {KOutlookContactSearch, true}, {KOutlookCalendar, true},
                               {KPresenceEnabled, true}};
        QTest::newRow("both") << true << all << QList<int>{T::EnableOutlookContactSearch, T::EnableOutlookCalendar};
        // A copy of the full set with one key turned off, so the missing calendar row can only be
        // due to that key.
        ConfigValues noPresence = all;
        noPresence.insert(KPresenceEnabled, false);
        QTest::newRow("calendar needs key 12") << true << noPresence << QList<int>{T::EnableOutlookContactSearch};
        QTest::newRow("no add-in") << false << all << QList<int>();
        QTest::newRow("nothing offered") << true << ConfigValues{{KApiNeedsServer, true}} << QList<int>();
    }
    // The mail add-in's switches write the user's settings.
    void outlookRows()
    {
        QFETCH(bool, addIn);
        QFETCH(ConfigValues, keys);
        QFETCH(QList<int>, rows);
        // Held by a pointer so that the feature outlives the "if" and lasts to the end of the
        // test. Being declared before the page, it is destroyed after it, once the session has
        // closed.
        std::unique_ptr<OutlookFeature> feature;
        if (addIn)
            feature = std::make_unique<OutlookFeature>();
        IntegrationsPage page(app, keys);
        QVERIFY(page.session());
        SettingsSection* addIns = page.section(SettingsSectionType::PluginIntegrationSettings);
        // A missing section counts as one without rows, so the cases that expect nothing also
        // accept a section that was dropped.
        QCOMPARE(addIns ? textIds(addIns->getItems()) : QList<int>(), rows);
        if (rows.isEmpty())
            return;
        QCOMPARE(descriptions(addIns->getItems()).first(), QString("Enable Outlook contact search"));
        TestSupport::UserSettingGuard search(page.session(), 68);
        // Set to off first, so that switching the row on has something to change. The wait that
        // follows lets the row pick up this outside write.
        search.set(false);
        SettingsItem* toggle = addIns->getItems().first();
        QTRY_VERIFY(!toggle->isOn());
        toggle->setOn(true);
        QCOMPARE(search.value().toBool(), true);
    }

    // The connector model passes the model checks while connectors come and go.
    void connectorModel()
    {
        QAbstractItemModel* model = apiController()->getModel(0);
        QVERIFY(model);
        // Attached while the model is still empty, so it sees the signals of both insertions and
        // of the removal. A broken rule is reported as a failure of this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        InstalledConnectors connectors;
        connectors.install("one");
        connectors.install("two");
        QCOMPARE(model->rowCount(), 2);
        // Row 1 is the connector installed second, and role 362 hands out its data object.
        QVERIFY(qobject_cast<Zelq::ApiProvider::ConnectorData*>(model->index(1, 0).data(362).value<QObject*>()));
        // Removing the first row and not the last makes the remaining one move up, which exercises
        // the model's row numbering.
        TestSupport::simHost().removeConnector("one");
        connectors.forget("one");
        QCOMPARE(model->rowCount(), 1);
    }

    // On the real window: the connector's switch is pressed and the connector is told.
    void mainWindowSwitch()
    {
        TestSupport::ApplicationSettingGuard settings({ConnectorsAllowed, AllowedConnectors});
        settings.set(ConnectorsAllowed, true);
        InstalledConnectors connectors;
        connectors.install("alpha");
        AppCallSession fixture(app, {{KApiNeedsServer, true}});
        QVERIFY(fixture.session());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Extensions);
        QVERIFY(root);
        QQuickItem* toggle = nullptr;
        QTRY_VERIFY((toggle = TestSupport::settingsRowControl(root, T::ConnectorName)) != nullptr);
        QTRY_VERIFY(TestSupport::findVisibleItemByText(root, "Vendor Name: alpha vendor"));
        QVERIFY(toggle->property("checked").toBool());
        bool clicked = false;
        // The flag stops further clicks after the first that succeeds, since the expression is
        // evaluated repeatedly and a second click would switch the connector back on.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(toggle)));
        // The press travels through the drawn control, so the request is waited for; exactly one
        // may arrive.
        QTRY_COMPARE(stateRequests("alpha", 2), 1);
        QTRY_VERIFY(!toggle->property("checked").toBool());
        // The host now reports the connector as on, and the drawn control has to follow without a
        // press.
        TestSupport::simHost().setConnector("alpha", {{"state", 1}});
        QTRY_VERIFY(toggle->property("checked").toBool());
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestExtensionsPage, ZULKApplication, Initialized)
#include "tst_extensions_page.moc"
