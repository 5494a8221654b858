/*
 * Tests the model behind the left pane's buttons, and the filter over it, against sessions built
 * from chosen configuration values. Most cases merge their values into account(), open a
 * ConfiguredSession, construct the model from its session and compare rows, active view or
 * reported screens. The model reads configuration and settings while it is constructed, so these
 * must be in place beforehand. Guards put changed settings back, and the sandbox and simulated
 * client are shared by all tests.
 */
#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"

#include <configured_session.h>
#include <sim_requests.h>
#include <test_sandbox.h>
#include <user_setting_guard.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Models::LeftPaneButtonFilter;
using Models::LeftPaneButtonsModel;
using TestSupport::ConfiguredSession;
using TestSupport::UserSettingGuard;
using ConfigValues = QMap<int, QVariant>;
using Zelq::Configuration::Config;

// Lets the enum travel through test data columns and QFETCH.
Q_DECLARE_METATYPE(LeftPaneButtonsModel::ActiveViewType)

namespace {

// Configuration keys of the test's own accounts.
constexpr int kDefaultButton = 22;
// In the position keys -1 leaves a button out, 0 asks for an automatic place and a positive number
// is taken as it stands.
constexpr int kHomePosition = 23;
constexpr int kContactsPosition = 24;
constexpr int kCallHistoryPosition = 26;
constexpr int kChatHistoryPosition = 27;
constexpr int kDialpadPosition = 28;
constexpr int kDirectoryPosition = 29;
constexpr int kVestoPosition = 34;
// The three buttons that account() switches off by default.
constexpr int kChatHistoryEnabled = 158;
constexpr int kDirectoryEnabled = 188;
constexpr int kVestoEnabled = 465;

// Puts application setting "web portal enabled" back as it found it.
class WebPortalSwitchGuard
{
public:
    WebPortalSwitchGuard() : m_Saved(m_Settings.value(Zelq::Setting::WebPortalEnabled)) {}
    // An invalid saved value means the setting was absent, so it is removed again instead of being
    // written as an empty entry.
    ~WebPortalSwitchGuard()
    {
        if (m_Saved.isValid())
            m_Settings.setValue(Zelq::Setting::WebPortalEnabled, m_Saved);
        else
            m_Settings.remove(Zelq::Setting::WebPortalEnabled);
    }
    void set(bool on) { m_Settings.setValue(Zelq::Setting::WebPortalEnabled, on); }

private:
    // Must be declared before m_Saved: members are initialised in declaration order, and m_Saved
    // is read through this object.
    Zelq::Setting::Settings m_Settings{1};
    QVariant m_Saved;
};

// The switchable buttons off unless the case turns them on.
ConfigValues account(const ConfigValues& values)
{
    // Fixed defaults keep the expected rows independent of the built-in values for these switches.
    // A case overrides them because insert() replaces an existing key: passing kChatHistoryEnabled
    // as true leaves only the other two off.
    ConfigValues all{{kChatHistoryEnabled, false}, {kDirectoryEnabled, false}, {kVestoEnabled, false}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

// Lists the view names in row order. It takes the abstract model so that it works on the filter as
// well as on the model itself.
QStringList configNames(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << LeftPaneButtonsModel::getViewName(LeftPaneButtonsModel::ActiveViewType(
            model.index(row, 0).data(LeftPaneButtonsModel::ButtonTypeRole).toInt()));
    return names;
}

// Gives the place each row reports, which can have gaps and repeats, unlike the row number.
QList<int> positions(const QAbstractItemModel& model)
{
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data(LeftPaneButtonsModel::PositionRole).toInt();
    return result;
}

// Collects the screen names from the recorded analytics requests, which shows what the model
// reported and how many times.
QStringList screenViews()
{
    QStringList screens;
    for (const QVariantMap& args : TestSupport::requestsNamed(QStringLiteral("analytics.screenviewHit")))
        screens << args.value(QStringLiteral("screen")).toString();
    return screens;
}

} // namespace

class TestLeftPaneButtonsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Signal spies need the argument types registered to store them. The enum is registered
        // under its fully qualified name, and the other two are the arguments of layoutChanged().
        qRegisterMetaType<LeftPaneButtonsModel::ActiveViewType>("Models::LeftPaneButtonsModel::ActiveViewType");
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    // Ends the client here, while the test application still exists, and not in the destructor of
    // the test object.
    void cleanupTestCase() { m_Client.reset(); }

    void buttonsInPositionOrder_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<QList<int>>("positions");

        // Contacts, call history and directory ask for automatic places and get 1, 2 and 3. The
        // dial pad keeps its explicit 5, so place 4 stays empty.
        QTest::newRow("automatic and explicit places")
            << ConfigValues{{kContactsPosition, 0}, {kCallHistoryPosition, 0}, {kDialpadPosition, 5},
                      {kDirectoryEnabled, true}, {kDirectoryPosition, 0}}
            << QStringList{"contactsView", "callHistoryView", "directoryView", "dialpadView"}
            << QList<int>{1, 2, 3, 5};
        // With two buttons left out, call history moves up to place 1, so a left-out button uses
        // no automatic place.
        QTest::newRow("left out")
            << ConfigValues{{kContactsPosition, -1}, {kCallHistoryPosition, 0}, {kDialpadPosition, -1}}
            << QStringList{"callHistoryView"} << QList<int>{1};
        // An automatic place does not bring a button in while its enabling key is false, and the
        // places of the others close up.
        QTest::newRow("switched-off buttons are not built")
            << ConfigValues{{kChatHistoryPosition, 0}, {kDirectoryPosition, 0}, {kVestoPosition, 0}}
            << QStringList{"contactsView", "callHistoryView", "dialpadView"} << QList<int>{1, 2, 3};
        // Both buttons are kept at place 4. The empty view list skips the name check, so the order
        // between equal places is left open.
        QTest::newRow("the same explicit place twice")
            << ConfigValues{{kContactsPosition, 4}, {kCallHistoryPosition, 4}, {kDialpadPosition, -1}}
            << QStringList() << QList<int>{4, 4};
        // The explicit 9 sorts after the automatic places, so the web portal's button takes 4 and
        // chat history comes last.
        QTest::newRow("chat history and web portal")
            << ConfigValues{{kChatHistoryEnabled, true}, {kChatHistoryPosition, 9}, {kVestoEnabled, true},
                      {kVestoPosition, 0}}
            << QStringList{"contactsView", "callHistoryView", "dialpadView", "vestoView",
                           "chatHistoryView"}
            << QList<int>{1, 2, 3, 4, 9};
        // Buttons 0 and 3 are on and follow the three standard ones at 4 and 5. Button 1 is off
        // and gets no row in spite of its position value.
        QTest::newRow("web buttons take automatic places")
            << ConfigValues{{Config::getWebButtonEnabledKey(0), true}, {Config::getLeftPaneWebButtonKey(0), 0},
                      {Config::getWebButtonEnabledKey(3), true}, {Config::getLeftPaneWebButtonKey(3), 0},
                      {Config::getWebButtonEnabledKey(1), false}, {Config::getLeftPaneWebButtonKey(1), 0}}
            << QStringList{"contactsView", "callHistoryView", "dialpadView", "webButtonView", "webButtonView"}
            << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a left-out web button")
            << ConfigValues{{Config::getWebButtonEnabledKey(0), true}, {Config::getLeftPaneWebButtonKey(0), -1}}
            << QStringList{"contactsView", "callHistoryView", "dialpadView"} << QList<int>{1, 2, 3};
    }

    void buttonsInPositionOrder()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(QStringList, views);
        QFETCH(QList<int>, positions);
        ConfiguredSession fixture(account(configuration));

        LeftPaneButtonsModel model(fixture.session());
        // The tester checks the model's consistency on construction and on each later signal, and
        // reports problems as test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The leading colons are needed because the fetched variable hides the helper function of
        // the same name.
        QCOMPARE(::positions(model), positions);
        if (!views.isEmpty())
            QCOMPARE(configNames(model), views);
    }

    void cloudMessagingEdition_data()
    {
        QTest::addColumn<int>("homePosition");
        QTest::addColumn<QStringList>("views");
        // Home with an automatic place comes before contacts, while the explicit 8 puts it behind
        // the automatic places 1 to 3.
        QTest::newRow("home first")
            << 0 << QStringList{"pluvoHome", "contactsView", "callHistoryView", "dialpadView"};
        QTest::newRow("home placed last")
            << 8 << QStringList{"contactsView", "callHistoryView", "dialpadView", "pluvoHome"};
        QTest::newRow("home left out") << -1 << QStringList{"contactsView", "callHistoryView", "dialpadView"};
    }
    // The home button is this edition's; its chat history view is not.
    void cloudMessagingEdition()
    {
        QFETCH(int, homePosition);
        QFETCH(QStringList, views);
        // Chat history is enabled and given an automatic place here, so its absence below can only
        // come from the edition.
        ConfiguredSession fixture(account({{kHomePosition, homePosition},
                                           {kChatHistoryEnabled, true},
                                           {kChatHistoryPosition, 0}}),
                                  {}, QStringLiteral("pluvo"));
        LeftPaneButtonsModel model(fixture.session());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(configNames(model), views);
        QVERIFY(!model.hasButton(LeftPaneButtonsModel::ChatHistory));
        // Skipped when home is left out, because a name without a button resolves to Contacts, as
        // lookups() shows.
        if (homePosition != -1)
            QCOMPARE(model.confNameToButtonType(QStringLiteral("home-button")), LeftPaneButtonsModel::PluvoHome);
    }

    void homeButtonOnlyInItsEdition()
    {
        // Position 0 would give the button a place, so only the edition name can keep it away.
        ConfiguredSession fixture(account({{kHomePosition, 0}}), {}, QStringLiteral("desktop"));
        LeftPaneButtonsModel model(fixture.session());
        QVERIFY(!model.hasButton(LeftPaneButtonsModel::PluvoHome));
    }

    // Follows one web button through its row data, its activation and the lookup by configuration
    // name.
    void webButtonRow()
    {
        ConfiguredSession fixture(account({{Config::getWebButtonEnabledKey(2), true},
                                           {Config::getLeftPaneWebButtonKey(2), 7}}));
        LeftPaneButtonsModel model(fixture.session());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 4);
        // The three standard buttons take places 1 to 3 and the web button has 7, so it is the
        // fourth and last row.
        const QModelIndex web = model.index(3, 0);

        QCOMPARE(web.data(LeftPaneButtonsModel::ButtonTypeRole).toInt(), int(LeftPaneButtonsModel::Web));
        QCOMPARE(web.data(LeftPaneButtonsModel::ButtonIndexRole).toInt(), 2);
        // The button index counts from 0 but the icon name from 1, so index 2 gives extapp3.
        QVERIFY(web.data(Qt::DisplayRole).toString().endsWith(QLatin1String("windows/AppNav/extapp3")));
        QCOMPARE(web.data(Qt::ToolTipRole).toString(), QString());
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Contacts"));
        QCOMPARE(model.roleNames().value(LeftPaneButtonsModel::ButtonIndexRole), QByteArray("buttonIndex"));

        QSignalSpy viewSpy(&model, &LeftPaneButtonsModel::activeViewChanged);
        QSignalSpy indexSpy(&model, &LeftPaneButtonsModel::activeWebButtonIndexChanged);
        // All web buttons share one view type, so the index is needed to tell them apart. View and
        // index each announce their change once.
        model.setActiveView(LeftPaneButtonsModel::Web, 2);

        QCOMPARE(viewSpy.count(), 1);
        QCOMPARE(indexSpy.count(), 1);
        QCOMPARE(indexSpy.first().first().toInt(), 2);
        QCOMPARE(model.activeWebButtonIndex(), 2);
        QCOMPARE(model.activeViewName(), QStringLiteral("webButtonView"));
        // The reported screen is the button's own configuration name and not the shared view name.
        // Only the last entry is compared, as construction may have reported one already.
        QCOMPARE(screenViews().last(), Config::getWebButtonConfName(2));
        QCOMPARE(model.confNameToButtonIndex(Config::getWebButtonConfName(2)), 2);
    }

    void restoredView_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<QString>("configuredDefault");
        QTest::addColumn<LeftPaneButtonsModel::ActiveViewType>("view");
        QTest::addColumn<QString>("screen");

        QTest::newRow("remembered")
            << "dialpad" << false << "contacts" << LeftPaneButtonsModel::Dialpad << "dialpad";
        // Single-click mode replaces the dial pad with call history, whether the dial pad was
        // remembered or, as in a later case, configured.
        QTest::newRow("dial pad in single-click mode")
            << "dialpad" << true << "contacts" << LeftPaneButtonsModel::CallHistory << "history";
        QTest::newRow("configured default")
            << "" << false << "history" << LeftPaneButtonsModel::CallHistory << "history";
        // A remembered name that matches no button does not fall back to the configured default:
        // "history" is ignored and the first row wins.
        QTest::newRow("unknown name gives the first button")
            << "nowhere" << false << "history" << LeftPaneButtonsModel::Dialpad << "dialpad";
        QTest::newRow("configured dial pad in single-click mode")
            << "" << true << "dialpad" << LeftPaneButtonsModel::CallHistory << "history";
        QTest::newRow("configured default names no button")
            << "" << false << "nowhere" << LeftPaneButtonsModel::Dialpad << "dialpad";
    }

    void restoredView()
    {
        QFETCH(QString, remembered);
        QFETCH(bool, singleClick);
        QFETCH(QString, configuredDefault);
        QFETCH(LeftPaneButtonsModel::ActiveViewType, view);
        QFETCH(QString, screen);
        // The dial pad is placed first so that falling back to the first button can be told apart
        // from falling back to Contacts, the enum value the model gives without a session.
        ConfiguredSession fixture(account({{kDefaultButton, configuredDefault},
                                           {kDialpadPosition, 1},
                                           {kContactsPosition, 2},
                                           {kCallHistoryPosition, 3}}));
        // The guards use the session, so they are declared after the fixture and are destroyed,
        // restoring the settings, before it goes away.
        UserSettingGuard lastView(fixture.session(), Zelq::Setting::LastLeftPaneView);
        lastView.set(remembered);
        UserSettingGuard singleClickMode(fixture.session(), Zelq::Setting::SingleClickMode);
        singleClickMode.set(singleClick);

        LeftPaneButtonsModel model(fixture.session());

        QCOMPARE(model.activeView(), view);
        // Restoring a view leaves the previous one at Contacts, whichever view was chosen.
        QCOMPARE(model.previousActiveView(), LeftPaneButtonsModel::Contacts);
        // The whole list is compared, so construction must report exactly one screen.
        QCOMPARE(screenViews(), QStringList{screen});
    }

    void activeViewIsRememberedAtTheEnd_data()
    {
        QTest::addColumn<LeftPaneButtonsModel::ActiveViewType>("view");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dial pad") << LeftPaneButtonsModel::Dialpad << "dialpad";
        // Settings can be the active view without having a button, so there is no configuration
        // name to remember and an empty string is stored.
        QTest::newRow("settings has no button") << LeftPaneButtonsModel::Settings << "";
    }

    void activeViewIsRememberedAtTheEnd()
    {
        QFETCH(LeftPaneButtonsModel::ActiveViewType, view);
        QFETCH(QString, stored);
        ConfiguredSession fixture({});
        UserSettingGuard lastView(fixture.session(), Zelq::Setting::LastLeftPaneView);
        {
            LeftPaneButtonsModel model(fixture.session());
            const LeftPaneButtonsModel::ActiveViewType before = model.activeView();
            model.setActiveView(view);
            QCOMPARE(model.previousActiveView(), before);
            // Saving is an explicit step: the test calls store() before the model goes out of
            // scope.
            model.store();
        }
        // Reads through a fresh settings object on the same user data, so the value checked is the
        // stored one and not the model's own state.
        const Zelq::Setting::Settings settings(0, fixture.session()->userLocalData());
        QCOMPARE(settings.value(Zelq::Setting::LastLeftPaneView).toString(), stored);
    }

    void lookups()
    {
        ConfiguredSession fixture(account({{kDefaultButton, QStringLiteral("history")}}));
        LeftPaneButtonsModel model(fixture.session());

        QCOMPARE(model.confNameToButtonType(QStringLiteral("dialpad")), LeftPaneButtonsModel::Dialpad);
        // Unknown names give Contacts and index 0, the same answer as a real match could, so a
        // caller cannot detect a miss from the result.
        QCOMPARE(model.confNameToButtonType(QStringLiteral("nothing")), LeftPaneButtonsModel::Contacts);
        QCOMPARE(model.confNameToButtonIndex(QStringLiteral("nothing")), 0);
        QCOMPARE(model.getConfDefaultButtonAsString(), QStringLiteral("history"));
        QVERIFY(model.hasButton(LeftPaneButtonsModel::Dialpad));
        QVERIFY(!model.hasButton(LeftPaneButtonsModel::ChatHistory));
        // The value 12 has no name in the enum: the view name is empty, while the string form
        // falls back to the number.
        QCOMPARE(LeftPaneButtonsModel::getViewName(LeftPaneButtonsModel::ActiveViewType(12)), QString());
        QCOMPARE(LeftPaneButtonsModel::activeViewTypeToString(LeftPaneButtonsModel::Contacts),
                 QStringLiteral("Models::LeftPaneButtonsModel::ActiveViewType(Contacts)"));
        QCOMPARE(LeftPaneButtonsModel::activeViewTypeToString(LeftPaneButtonsModel::ActiveViewType(12)),
                 QStringLiteral("Models::LeftPaneButtonsModel::ActiveViewType(12)"));
        QCOMPARE(model.getHelpContext(), model.activeViewName());
    }

    // A null session is accepted and gives an empty model whose active view is still Contacts.
    void withoutSessionNothingIsBuilt()
    {
        LeftPaneButtonsModel model(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.activeView(), LeftPaneButtonsModel::Contacts);
    }

    void iconColorChangeRelaysALayoutChange()
    {
        ConfiguredSession fixture({});
        LeftPaneButtonsModel model(fixture.session());
        // Views refresh their icons on layoutChanged(), so one colour update must send it exactly
        // once.
        QSignalSpy spy(&model, &QAbstractItemModel::layoutChanged);
        model.updateIconColors();
        QCOMPARE(spy.count(), 1);
    }

    // The model keeps the button regardless of the application switch, and only the filter hides
    // it.
    void webPortalButtonFollowsItsSwitch()
    {
        ConfiguredSession fixture({{kVestoEnabled, true}, {kVestoPosition, 9}});
        // Declared before the model and filter, so the switch is restored only after both are
        // gone.
        WebPortalSwitchGuard portalSwitch;
        portalSwitch.set(false);
        LeftPaneButtonsModel model(fixture.session());
        LeftPaneButtonFilter filter(fixture.session()->config());
        filter.setSourceModel(&model);
        // The filter sorts by configured place, so the web portal's button at 9 appears last once
        // it is let through.
        filter.setSortRole(LeftPaneButtonsModel::PositionRole);
        filter.sort(0);
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.hasButton(LeftPaneButtonsModel::Vesto));
        QCOMPARE(configNames(filter), (QStringList{"contactsView", "callHistoryView", "dialpadView"}));

        portalSwitch.set(true);
        // Changing the setting alters nothing in the source model, so the filter is told to
        // evaluate its rows again.
        filter.invalidateFilter();

        QCOMPARE(configNames(filter),
                 (QStringList{"contactsView", "callHistoryView", "dialpadView", "vestoView"}));
    }

private:
    // Declared before the client so that it is constructed first and destroyed last.
    TestSupport::Sandbox m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestLeftPaneButtonsModel)

#include "tst_left_pane_buttons_model.moc"
