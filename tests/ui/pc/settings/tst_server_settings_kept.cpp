// Voicemail settings and availability rules that the user changes on the real preferences
// live on the server: signed out and in again in the same process, the page shows them as
// changed and the account holds them.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <sim_state_guard.h>
#include <visual_items.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QQuickItem>
#include <QTest>

#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::simService;
using ConfigValues = QMap<int, QVariant>;
using Id = SettingsItemTextId;

Q_DECLARE_METATYPE(ConfigValues)

namespace {

// A value of snapshot() by its path ("voicemailSettings/busyRedirect"); a list is entered at
// the entry whose "state" is the key.
QVariant snapshotAt(const QString& path)
{
    QVariant value = simService()->snapshot();
    for (const QString& key : path.split(QLatin1Char('/'))) {
        if (value.type() == QVariant::List) {
            QVariant found;
            for (const QVariant& entry : value.toList())
                if (entry.toMap().value(QStringLiteral("state")).toString() == key)
                    found = entry;
            value = found;
        } else {
            value = value.toMap().value(key);
        }
    }
    return value;
}

bool checked(QQuickItem* root, int textId)
{
    QQuickItem* row = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
    QQuickItem* control = row ? TestSupport::findVisualItem(row, QStringLiteral("control")) : nullptr;
    QQuickItem* shown = control ? control : row;
    return shown && shown->property("checked").toBool();
}

QQuickItem* pressable(QQuickItem* root, int textId)
{
    QQuickItem* row = TestSupport::findVisualItem(root, QStringLiteral("settingsItem_%1").arg(textId));
    QQuickItem* control = row ? TestSupport::findVisualItem(row, QStringLiteral("control")) : nullptr;
    return control ? control : row;
}

// Opens the page on the main window of the session and waits until the row shows what the
// server holds.
QQuickItem* showPage(ZULKApplication* app, int pageType, int textId, bool on)
{
    SettingsModel* model = app->getSettingsModel();
    model->initializePages(SettingsConfig(app->getCurrentSession()));
    QML::MainWindow* main = app->mainWindow();
    if (!main)
        return nullptr;
    QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Value(pageType));
    if (!root)
        return nullptr;
    TestSupport::simCompletions().completeAll();
    const bool shown = QTest::qWaitFor([&] {
        QQuickItem* row = pressable(root, textId);
        return row && row->isVisible() && checked(root, textId) == on;
    });
    return shown ? root : nullptr;
}

} // namespace

class TestServerSettingsKept : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void keptAcrossSignIn_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("stored");
        // The tests' seed: busy calls are not sent to voicemail; Away alerts silently.
        QTest::newRow("busy calls to voicemail")
            << ConfigValues{{KCallSettings, true}, {KVoicemailOffered, true}, {KVoicemailPage, QString()},
                            {KNumberOfRingsMax, 10}, {KNumberOfRingsMin, 2}}
            << int(SettingsPageType::Voicemail) << int(Id::SendBusyCallsToVoicemail) << "voicemailSettings"
            << "voicemailSettings/busyRedirect" << QVariant(true);
        QTest::newRow("away without rules")
            << ConfigValues{{KPresenceRules, true}, {KAssistantSilentAlert, true}} << int(SettingsPageType::Services)
            << int(Id::PresenceRuleAwayNoRules) << "presenceRules" << "presenceRules/7/action" << QVariant(0);
    }
    // One press on the page; the server keeps the change, and the next session's page shows it.
    void keptAcrossSignIn()
    {
        QFETCH(ConfigValues, config);
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(QString, section);
        QFETCH(QString, path);
        QFETCH(QVariant, stored);
        TestSupport::AccountSectionGuard kept({section});
        QVERIFY(snapshotAt(path) != stored);
        {
            TestSupport::AppCallSession session(app, config);
            QVERIFY(session.session());
            QQuickItem* root = showPage(app, page, row, false);
            QVERIFY(root);
            QQuickItem* control = pressable(root, row);
            TestSupport::scrollIntoView(control);
            simService()->clearRequests();
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(control)));
            TestSupport::simCompletions().completeAll();
            QTRY_COMPARE(snapshotAt(path), stored);
            QVERIFY(checked(root, row));
            app->getSettingsModel()->activatePage(SettingsPageType::Invalid);
            app->mainWindow()->showContactList();
        }
        QVERIFY(!app->getCurrentSession());
        QCOMPARE(snapshotAt(path), stored);

        // Signed in again: the page shows what the server kept.
        TestSupport::AppCallSession again(app, config);
        QVERIFY(again.session());
        QQuickItem* root = showPage(app, page, row, true);
        QVERIFY(root);
        QCOMPARE(snapshotAt(path), stored);
        app->getSettingsModel()->activatePage(SettingsPageType::Invalid);
        app->mainWindow()->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestServerSettingsKept, ZULKApplication, Initialized)
#include "tst_server_settings_kept.moc"
