/*
 * Runs the settings view in a real window and checks it from outside, through its visual items and
 * the stored settings. Before each test a new style, handler, model, model tester and window are
 * built in that order, and the test starts once the settings container exists. One test presses a
 * switch by keyboard and reads the stored value back; the other measures the visible texts of a
 * page. Afterwards the objects are taken down in reverse, and any collected Qt message fails the
 * test.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page_type.h"
#include "libqml/components/login_window.h"
#include "register_types.h"
#include "libqml/utils/style.h"

#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <qt_warnings.h>
#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QTest>

using Utils::Settings::SettingsItemTextId;
using Utils::Settings::SettingsPageType;
using Zelq::LoginHandler;

namespace {

using Messages = TestSupport::QtWarnings;

// Puts application settings back as they were before the test touched them.
class AppSettingGuard
{
public:
    // Relies on m_Key being declared before m_Old, since the old value is read through it.
    // Restoring in the destructor matters because a failing QVERIFY or QCOMPARE returns from the
    // test early.
    explicit AppSettingGuard(int key) : m_Key(1, key), m_Old(Zelq::Setting::Settings(1).value(m_Key)) {}
    ~AppSettingGuard() { Zelq::Setting::Settings(1).setValue(m_Key, m_Old); }

private:
    Zelq::Setting::SettingKey m_Key;
    QVariant m_Old;
};

// Items made by repeaters are not QObject children of the view; walk the visual tree.
void collectItems(QQuickItem* root, QList<QQuickItem*>* out)
{
    // Depth first, parent before its descendants, so a search by name meets an outer item before
    // those nested in it.
    for (QQuickItem* child : root->childItems()) {
        out->append(child);
        collectItems(child, out);
    }
}

QList<QQuickItem*> itemsBelow(QQuickItem* root)
{
    QList<QQuickItem*> items;
    // A null root gives an empty list, so callers can pass container() or a row that has not been
    // found yet and simply try again.
    if (root)
        collectItems(root, &items);
    return items;
}

QQuickItem* itemBelow(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : itemsBelow(root))
        if (item->objectName() == name)
            return item;
    return nullptr;
}

// Opens the settings anew on each call, so a polling caller sees the current value.
bool appSetting(int key) { return Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(1, key)).toBool(); }

} // namespace

// The options view inside the 280-wide sign-in window.
class TestLoginOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<QML::Style> m_Style;
    std::unique_ptr<LoginHandler> m_Handler;
    std::unique_ptr<Utils::Settings::SettingsModel> m_Model;
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
    std::unique_ptr<QML::LoginWindow> m_Window;

    QQuickItem* container() const
    {
        // Looked up on each call and null until the view exists, which is what init() polls for.
        // Needs m_Window to be set.
        return m_Window->contentItem()->findChild<QQuickItem*>(QStringLiteral("settingsContainer"));
    }

private slots:
    void initTestCase()
    {
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
    }
    void init()
    {
        Messages::warnings().clear();
        m_Style = std::make_unique<QML::Style>(true);
        m_Handler = std::make_unique<LoginHandler>();
        m_Handler->setLoginState(LoginHandler::SignedOut);
        m_Model = std::make_unique<Utils::Settings::SettingsModel>(nullptr);
        m_Model->initializePages(Utils::Settings::SettingsConfig(m_Handler.get()));
        // Watches the model for the whole test and reports a broken model rule as a test failure.
        m_Tester = std::make_unique<QAbstractItemModelTester>(
            m_Model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_Window = std::make_unique<QML::LoginWindow>(m_Handler.get(), m_Model.get(), nullptr);
        QVERIFY(m_Window->activate());
        m_Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
        m_Window->showSettings();
        QTRY_VERIFY(container());
    }
    void cleanup()
    {
        // The window holds raw pointers to the handler and model, and the tester one to the model,
        // so the users go before what they use.
        m_Window.reset();
        m_Tester.reset();
        m_Model.reset();
        m_Handler.reset();
        m_Style.reset();
        // Checked last so that messages raised during teardown count too.
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join(QLatin1Char('\n'))));
    }

    void loggingSwitchesToggleTheirSettings_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("key");
        QTest::newRow("basic") << int(SettingsItemTextId::EnableBasicLogging) << 56;
        QTest::newRow("detailed") << int(SettingsItemTextId::EnableAdvancedLogging) << 57;
    }
    void loggingSwitchesToggleTheirSettings()
    {
        QFETCH(int, textId);
        QFETCH(int, key);
        // Both keys are saved in either row, because the detailed row also changes key 56.
        AppSettingGuard basic(56);
        AppSettingGuard detailed(57);
        // Detailed logging needs basic logging on.
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(1, 56), true);
        m_Model->activatePage(SettingsPageType::Advanced);

        QQuickItem* row = nullptr;
        // The row's object name ends in the number of its text id. The assignment sits inside the
        // macro so the search repeats until the row appears.
        QTRY_VERIFY((row = itemBelow(container(), QStringLiteral("settingsItem_%1").arg(textId))));
        QQuickItem* control = itemBelow(row, QStringLiteral("control"));
        QVERIFY(control && control->isVisible() && control->isEnabled());
        // Matched by class name, as the switch's C++ type is private to Qt Quick.
        QVERIFY(control->inherits("QQuickSwitch"));
        QTRY_VERIFY(control->width() > 0);

        // Two presses cover both directions: the basic row starts at true, goes to false, then
        // back to true.
        for (int click = 0; click < 2; ++click) {
            const bool before = appSetting(key);
            QCOMPARE(control->property("checked").toBool(), before);
            // As a press of the space bar on the focused switch.
            control->forceActiveFocus();
            // The key goes to the window, which passes it to the item with active focus, so focus
            // has to arrive first.
            QTRY_VERIFY(control->hasActiveFocus());
            QTest::keyClick(m_Window.get(), Qt::Key_Space);
            QTRY_COMPARE(appSetting(key), !before);
            QCOMPARE(control->property("checked").toBool(), !before);
        }
    }

    // No label is cut off at the window's width: each fits, wraps or elides.
    void everyLabelFits_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("general") << int(SettingsPageType::General);
        QTest::newRow("advanced") << int(SettingsPageType::Advanced);
    }
    void everyLabelFits()
    {
        QFETCH(int, page);
        m_Model->activatePage(page);
        QTRY_VERIFY(itemBelow(container(), QStringLiteral("settingsPage_%1").arg(page)));
        const qreal windowWidth = m_Window->width();
        // The edge checks below are measured against this width, so a different size must fail
        // here.
        QCOMPARE(windowWidth, 280.0);
        int checked = 0;
        for (QQuickItem* text : itemsBelow(container())) {
            if (!text->inherits("QQuickText") || !text->isVisible() || text->property("text").toString().isEmpty())
                continue;
            const QString what = text->property("text").toString();
            const bool elides = text->property("elide").toInt() != 0;
            const bool wraps = text->property("wrapMode").toInt() != 0;
            const qreal implicit = text->implicitWidth();
            QVERIFY2(elides || wraps || implicit <= text->width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 wide in %3").arg(what).arg(implicit).arg(text->width())));
            // Scene coordinates include the offsets of all parents: a text 240 wide starting 30
            // from the window's left edge ends at 270 and passes, while one ending at 281 exceeds
            // the 280.5 limit.
            const QRectF onWindow = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            QVERIFY2(onWindow.right() <= windowWidth + 0.5,
                     qPrintable(QStringLiteral("%1 ends at %2").arg(what).arg(onWindow.right())));
            QCOMPARE(text->property("font").value<QFont>().family(), m_Style->fontFamily());
            ++checked;
        }
        // Without this, a page where every item was skipped would pass with nothing measured.
        QVERIFY(checked > 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestLoginOptions, ZULKApplication, Made)

#include "tst_login_options.moc"
