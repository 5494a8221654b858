#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/call_settings_toolbar_helper.h"

#include <configured_session.h>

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
        QVERIFY(signedIn.session()->getCallSettingsHandler());
        CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
        Utils::Menu::MenuModel* menu = helper.getMenuModel();
        QAbstractItemModelTester tester(menu, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(menu->getCount(), 3);
        QVERIFY(menu->getItemAt(0)->isSeparator());
        Utils::Menu::MenuItem* item = menu->getItemAt(row);
        QCOMPARE(item->getText(), text);
        QSignalSpy opened(&helper, &CallSettingsToolbarHelper::openCallSettings);
        item->trigger();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0), (QVariantList{page, section, -1}));
    }

    void noEntriesWithoutThePageKeyOrSession()
    {
        {
            TestSupport::ConfiguredSession signedIn({});
            CallSettingsToolbarHelper helper(signedIn.session(), nullptr, nullptr);
            QCOMPARE(helper.getMenuModel()->getCount(), 0);
        }
        CallSettingsToolbarHelper helper(nullptr, nullptr, nullptr);
        QCOMPARE(helper.getMenuModel()->getCount(), 0);
        helper.updateMenuTexts();
    }
};

QTEST_MAIN(TestCallSettingsToolbarHelper)
#include "tst_call_settings_toolbar_helper.moc"
