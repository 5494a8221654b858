/*
 * Checks how the default call action is picked from the configuration and the user's stored
 * setting, and how the menu changes it. Each session case prepares the stored value first, then
 * builds a factory and initialises the provider with it, because the choice is made during
 * initialize. Results are read from the provider, its change signal, its menu and the settings
 * themselves. Actions are compared as plain integers, with 0 for no action.
 */
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"

#include <configured_session.h>
#include <env_guard.h>

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ConfiguredSession;
using Config = QMap<int, QVariant>;
using Id = Zelq::Actions::Action::Id;

namespace {
// User setting 32 of the session's user; an invalid value removes it.
QVariant storedDefault(Zelq::Sessions::SessionManagerBase* session)
{
    const Zelq::Setting::Settings user(0, session->userLocalData());
    return user.value(Zelq::Setting::SettingKey(Zelq::Setting::UserKey::DefaultCallAction));
}
void storeDefault(Zelq::Sessions::SessionManagerBase* session, const QVariant& value)
{
    Zelq::Setting::Settings user(0, session->userLocalData());
    const Zelq::Setting::SettingKey key(Zelq::Setting::UserKey::DefaultCallAction);
    // An invalid variant stands for "unset" in the test rows, so the key is removed instead of an
    // empty value being written.
    if (value.isValid())
        user.setValue(key, value);
    else
        user.remove(key);
}
// Finds a top-level entry by its exact text and returns null if there is none, so callers must
// check the result before using it.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
} // namespace

class TestDefaultCallActionProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_DataHome = std::make_unique<TestSupport::EnvGuard>("XDG_DATA_HOME", QFile::encodeName(m_Data.path()));
        m_Client = std::make_unique<TestSupport::SimClient>();
        // Needed so that the signal spy can record the action id and qvariant_cast can take it out
        // again.
        qRegisterMetaType<Id>();
    }
    void cleanupTestCase() { m_Client.reset(); }

    void beforeInitializeThereIsNoDefault()
    {
        // Until initialize has run, the provider reports action 0 and counts as disabled.
        Providers::DefaultCallActionProvider provider(nullptr);
        QCOMPARE(int(provider.getDefaultCallAction()), 0);
        QVERIFY(!provider.isDefaultCallActionEnabled());
    }

    void defaults_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QVariant>("storedAfter");
        // In these rows key 125 allows action 4, key 132 action 5 and key 418 action 6. A menu is
        // expected only when at least two actions are allowed.
        const Config audioOnly{{125, true}, {132, false}, {418, false}};
        const Config audioAndOther{{125, true}, {132, false}, {418, true}};
        const Config all{{125, true}, {132, true}, {418, true}};
        const Config none{{125, false}, {132, false}, {418, false}};
        QTest::newRow("audio only, 5 stored") << audioOnly << QVariant(5) << 4 << false << QVariant(5);
        QTest::newRow("audio only, unset") << audioOnly << QVariant() << 4 << false << QVariant();
        // Action 5 is not allowed here, so 4 is chosen, and since there is a menu the stored 5 is
        // replaced by 4. In the first row the same fallback happens without a menu and the stored
        // 5 stays.
        QTest::newRow("audio and other, 5 stored") << audioAndOther << QVariant(5) << 4 << true << QVariant(4);
        QTest::newRow("audio and other, 6 stored") << audioAndOther << QVariant(6) << 6 << true << QVariant(6);
        QTest::newRow("all, unset") << all << QVariant() << 4 << true << QVariant(4);
        QTest::newRow("all, 5 stored") << all << QVariant(5) << 5 << true << QVariant(5);
        // Key 132 is missing, and the expected result treats that like false: only 6 remains,
        // there is no menu, and the stored 5 is left alone.
        QTest::newRow("other only") << Config{{125, false}, {418, true}} << QVariant(5) << 6 << false << QVariant(5);
        QTest::newRow("none") << none << QVariant(4) << 0 << false << QVariant(4);
    }

    void defaults()
    {
        QFETCH(Config, configuration);
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        QFETCH(bool, menu);
        QFETCH(QVariant, storedAfter);
        ConfiguredSession signedIn(configuration, {"media"});
        // Must come before initialize, which reads the setting. An unset row also clears whatever
        // an earlier row may have left.
        storeDefault(signedIn.session(), stored);
        Providers::Factory factory(signedIn.session(), signedIn.session()->contactsManager(), nullptr);
        Providers::DefaultCallActionProvider provider(nullptr);
        // Connected before initialize so that its signal is caught. One signal is expected in each
        // row, even when no action is available.
        QSignalSpy changed(&provider, &Providers::DefaultCallActionProvider::defaultCallActionChanged);
        provider.initialize(&factory);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(provider.getDefaultCallAction()), expected);
        QCOMPARE(provider.getMenu() != nullptr, menu);
        // Compared as text because a stored number may be read back as another type; an unset
        // value gives an empty string on both sides.
        QCOMPARE(storedDefault(signedIn.session()).toString(), storedAfter.toString());
        if (menu) {
            const QList<QAction*> checked = [&] {
                QList<QAction*> list;
                for (QAction* action : provider.getMenu()->actions())
                    if (action->isChecked())
                        list << action;
                return list;
            }();
            // The entries must behave as a choice of one: exactly one is checked after start-up.
            QCOMPARE(checked.size(), 1);
        }
    }

    void choosingInTheMenu()
    {
        ConfiguredSession signedIn(Config{{125, true}, {132, true}, {418, false}}, {"media"});
        storeDefault(signedIn.session(), QVariant());
        Providers::Factory factory(signedIn.session(), signedIn.session()->contactsManager(), nullptr);
        Providers::DefaultCallActionProvider provider(nullptr);
        provider.initialize(&factory);
        QMenu* menu = provider.getMenu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Dialing Service"));
        QAction* audio = entry(menu, QStringLiteral("Audio Call"));
        QAction* video = entry(menu, QStringLiteral("Video Call"));
        QVERIFY(audio && video);
        QVERIFY(audio->isChecked());
        // Created after initialize, so the signal sent during start-up is not counted below.
        QSignalSpy changed(&provider, &Providers::DefaultCallActionProvider::defaultCallActionChanged);

        video->trigger();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(qvariant_cast<Id>(changed.at(0).at(0))), 5);
        QCOMPARE(int(provider.getDefaultCallAction()), 5);
        QVERIFY(video->isChecked());
        QVERIFY(!audio->isChecked());
        QCOMPARE(storedDefault(signedIn.session()).toInt(), 5);

        // Choosing the current entry again must not clear its check mark, send a second signal or
        // alter the stored value; the count therefore stays at 1.
        video->trigger();
        QCOMPARE(changed.count(), 1);
        QVERIFY(video->isChecked());
        QCOMPARE(storedDefault(signedIn.session()).toInt(), 5);
    }

private:
    // Declared first and so destroyed last: the directory is still there while the guard and the
    // client are torn down.
    QTemporaryDir m_Data;
    std::unique_ptr<TestSupport::EnvGuard> m_DataHome;
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestDefaultCallActionProvider)
#include "tst_default_call_action_provider.moc"
