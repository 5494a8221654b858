#include "Dialogs/message_window.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/language_change_helper.h"
#include "Utils/preferences_watcher.h"
#include "Widgets/window.h"
#include "libqml/window/window.h"
#include "zulk_application.h"

#include <Zelq/Setting/Settings.h>

#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <app_arguments.h>
#include <message_boxes.h>

#include <test_main.h>
#include <test_sandbox.h>
#include <QTimer>
#include <QWidget>
#include <sim_part.h>
#include <url_catcher.h>

#include <QAction>
#include <QGuiApplication>
#include <QQuickItem>
#include <QUrlQuery>
#include <QWindow>

using TestSupport::Sandbox;

namespace {

class TopicQmlWindow : public QML::Window
{
public:
    TopicQmlWindow() : QML::Window(false, false, true, nullptr) {}
    QString getHelpContext() const override { return QStringLiteral("topicOfQmlWindow"); }
};

class TopicWidgetWindow : public Widgets::Window
{
public:
    TopicWidgetWindow() : Widgets::Window(nullptr, false, false) { resize(200, 100); }
    QString getHelpContext() const override { return QStringLiteral("topicOfWidgetWindow"); }
};

// The configured help address, put back when the case ends.
struct HelpUrlGuard
{
    const QString saved = Zelq::Setting::Settings::KHelpFileUrl;
    explicit HelpUrlGuard(const QString& url) { Zelq::Setting::Settings::KHelpFileUrl = url; }
    ~HelpUrlGuard() { Zelq::Setting::Settings::KHelpFileUrl = saved; }
};

QString openedContext(const TestSupport::UrlHandlers& handlers)
{
    return QUrlQuery(handlers.catcher.urls.value(0)).queryItemValue(QStringLiteral("context"));
}

} // namespace

class TestHelpPrefsApplication : public QObject
{
    Q_OBJECT

private slots:
    void init() { Zelq::Simulation::Service::instance()->reset(); }

    void initializeMakesOneWatcherOnlyWithAClient_data()
    {
        QTest::addColumn<bool>("clientFails");
        QTest::addColumn<int>("watchers");
        QTest::newRow("client created") << false << 1;
        QTest::newRow("client failed") << true << 0;
    }
    void initializeMakesOneWatcherOnlyWithAClient()
    {
        QFETCH(bool, clientFails);
        QFETCH(int, watchers);
        Sandbox sandbox;
        QPointer<Utils::LanguageChangeHelper> helper;
        {
            ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
            if (clientFails)
                TestSupport::simHost().failInitialize();
            // The failure is reported in a modal box: dismiss it.
            QTimer closer;
            connect(&closer, &QTimer::timeout, [] {
                for (Dialogs::MessageWindow* box : TestSupport::messageBoxes(TestSupport::ShownBoxes))
                    box->buttonBox()->button(QDialogButtonBox::Ok)->click();
            });
            closer.start(20);
            QCOMPARE(app.initialize(), !clientFails);
            closer.stop();
            const auto found = app.findChildren<Preferences::Watcher*>();
            QCOMPARE(found.size(), watchers);

            QObject subscriber;
            Utils::LanguageChangeHelper::Subscribe(&subscriber);
            helper = Utils::LanguageChangeHelper::Instance();
        }
        // The application takes the broadcaster down with it.
        QVERIFY(!helper);
    }

    // Help asks the window the user is in for its topic: the focused QML window first, else
    // the active widget window; with neither, nothing opens.
    void helpKeyOpensTheTopicOfTheFocusedWindow_data()
    {
        QTest::addColumn<bool>("qmlWindow");
        QTest::newRow("QML window") << true;
        QTest::newRow("widget window") << false;
    }
    void helpKeyOpensTheTopicOfTheFocusedWindow()
    {
        QFETCH(bool, qmlWindow);
        Sandbox sandbox;
        HelpUrlGuard helpUrl(QStringLiteral("https://help.invalid/client"));
        TestSupport::UrlHandlers handlers({QStringLiteral("https")});
        ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
        QVERIFY(app.initialize());

        const QKeySequence helpKeys =
            Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sHelp);
        QScopedPointer<TopicQmlWindow> qml;
        QScopedPointer<TopicWidgetWindow> widget;
        QString expected;
        if (qmlWindow) {
            qml.reset(new TopicQmlWindow);
            qml->resize(200, 100);
            qml->show();
            qml->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(qml.data()));
            QTest::keySequence(qml.data(), helpKeys);
            expected = QStringLiteral("topicOfQmlWindow");
        } else {
            widget.reset(new TopicWidgetWindow);
            widget->setAttribute(Qt::WA_DeleteOnClose, false);
            widget->show();
            widget->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(widget.data()));
            QTest::keySequence(widget.data(), helpKeys);
            expected = QStringLiteral("topicOfWidgetWindow");
        }
        QTRY_COMPARE(handlers.catcher.urls.size(), 1);
        QCOMPARE(openedContext(handlers), expected);
    }

    void helpWithoutAFocusedWindowOpensNothing()
    {
        Sandbox sandbox;
        HelpUrlGuard helpUrl(QStringLiteral("https://help.invalid/client"));
        TestSupport::UrlHandlers handlers({QStringLiteral("https")});
        ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
        QVERIFY(app.initialize());
        for (QWindow* window : QGuiApplication::topLevelWindows())
            window->hide();
        QTRY_VERIFY(!QGuiApplication::focusWindow());

        QAction* help = app.getMenuActionProvider()->getAction(Providers::MenuActionId::ActionHelp);
        QVERIFY(help);
        help->trigger();
        // The action reaches the application queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QVERIFY(handlers.catcher.urls.isEmpty());
    }
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestHelpPrefsApplication tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_help_prefs_application.moc"
