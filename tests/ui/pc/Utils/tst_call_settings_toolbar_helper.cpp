/*
 * Checks the call settings entries that the helper offers as a menu: a separator followed by one
 * entry for each of two settings pages. Each test signs in with its own configuration and builds a
 * helper on that session, then reads the menu back and triggers entries while a signal spy records
 * what the helper asks to open. The entries depend on both a session and a configuration key, so
 * the tests also cover each of these being absent. One simulated client is shared by the whole
 * run.
 */
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/call_settings_toolbar_helper.h"

#include <configured_session.h>
#include <log_capture.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Utils::CallSettingsToolbarHelper;
using Utils::Settings::SettingsPageType;
using Utils::Settings::SettingsSectionType;

class TestCallSettingsToolbarHelper : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void pageEntriesOpenTheirPages_data()
    {
        // Rows start at 1 because row 0 of the menu is the separator. The enums travel as int so
        // that they can be compared directly with the recorded signal arguments.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::newRow("incoming") << 1 << "Incoming Calls" << int(SettingsPageType::IncomingCalls)
                                  << int(SettingsSectionType::IncomingCalls);
        QTest::newRow("outgoing") << 2 << "Outgoing Calls" << int(SettingsPageType::OutgoingCalls)
                                  << int(SettingsSectionType::SupplementaryServicesAndHighlightCall);
    }
    void pageEntriesOpenTheirPages()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(int, section);
        TestSupport::ConfiguredSession signedIn({{Zelq::Configuration::KCallSettingsPageEntries, true}});
        // A session with no call settings handler stops the test here, rather than showing up
        // below as a wrong entry count.
        QVERIFY(signedIn.session()->getCallSettingsHandler());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        Utils::Menu::MenuModel* menu = helper.getMenuModel();
        // The tester checks the model now and again on each change it signals; in this mode a
        // broken model rule counts as a test failure.
        QAbstractItemModelTester tester(menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(menu->getCount(), 3);
        QVERIFY(menu->getItemAt(0)->isSeparator());
        Utils::Menu::MenuItem* item = menu->getItemAt(row);
        QCOMPARE(item->getText(), text);
        QSignalSpy opened(&helper, &CallSettingsToolbarHelper::openCallSettings);
        item->trigger();
        QCOMPARE(opened.count(), 1);
        // Comparing the whole list fixes the number and order of the arguments as well as their
        // values.
        QCOMPARE(opened.at(0), (QVariantList{page, section, -1}));
    }

    // The helper's entries go to the end of another menu, in the helper's order, as the same
    // objects: triggered there they open their pages, re-texted by the helper they change
    // there too, and they leave that menu when the helper goes.
    void populateMenuAppendsItsOwnEntries()
    {
        TestSupport::ConfiguredSession signedIn({{Zelq::Configuration::KCallSettingsPageEntries, true}});
        // Created on the heap because the test deletes it while the other menu is still alive.
        auto* helper = new CallSettingsToolbarHelper(signedIn.session(), nullptr, nullptr);
        Utils::Menu::MenuModel menu(nullptr, 0xFFFFFFFFu);
        QAbstractItemModelTester tester(&menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // An entry that is not the helper's shows that populating appends after it and that
        // deleting the helper leaves it alone.
        Utils::Menu::MenuItem* before = menu.addMenuItem(menu.createMenuItem(QStringLiteral("Before")));

        helper->populateMenu(&menu);
        QCOMPARE(menu.getCount(), 4);
        QCOMPARE(menu.getItemAt(0), before);
        QVERIFY(menu.getItemAt(1)->isSeparator());
        QCOMPARE(menu.getItemAt(2)->getText(), QStringLiteral("Incoming Calls"));
        QCOMPARE(menu.getItemAt(3)->getText(), QStringLiteral("Outgoing Calls"));
        // The entries are shared, not moved: the helper's own model keeps its three.
        QCOMPARE(helper->getMenuModel()->getCount(), 3);

        QSignalSpy opened(helper, &CallSettingsToolbarHelper::openCallSettings);
        menu.getItemAt(3)->trigger();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), int(SettingsPageType::OutgoingCalls));

        // A wrong text is set first, since otherwise the check would pass even if updateMenuTexts
        // did nothing.
        menu.getItemAt(2)->setText(QStringLiteral("stale"));
        helper->updateMenuTexts();
        QCOMPARE(menu.getItemAt(2)->getText(), QStringLiteral("Incoming Calls"));

        delete helper;
        // Four entries less the helper's three leaves the one that was there before.
        QCOMPARE(menu.getCount(), 1);
        QCOMPARE(menu.getItemAt(0), before);
    }

    void populateMenuWithoutAMenu()
    {
        TestSupport::ConfiguredSession signedIn({{Zelq::Configuration::KCallSettingsPageEntries, true}});
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        // Capturing has to start before the call, or the message would be missed.
        TestSupport::LogCapture log;
        helper.populateMenu(nullptr);
        QVERIFY(log.texts(4).join(QLatin1Char('\n')).contains(QStringLiteral("menu failed. Returning from failed assertion")));
        QCOMPARE(helper.getMenuModel()->getCount(), 3);
    }

    void noEntriesWithoutThePageKeyOrSession()
    {
        {
            // The scope ends this helper and its session before the helper without a session is
            // built.
            TestSupport::ConfiguredSession signedIn({});
            CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
            QCOMPARE(helper.getMenuModel()->getCount(), 0);
        }
        CallSettingsToolbarHelper helper(nullptr, nullptr, nullptr);
        QCOMPARE(helper.getMenuModel()->getCount(), 0);
        // With no entries to re-text, the call only has to return normally.
        helper.updateMenuTexts();
    }
};

QTEST_MAIN(TestCallSettingsToolbarHelper)
#include "tst_call_settings_toolbar_helper.moc"
