#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/utils/logger.h"
#include "register_types.h"
#include "logging_setup.h"

#include <Kwo/Core/Logging/Logger.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <test_main.h>
#include <qt_warnings.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/JsonHelper.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <climits>
#include <memory>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

using TestSupport::LogCapture;

void setSwitches(bool basic, bool advanced)
{
    Zelq::Setting::Settings app(1);
    app.setValue(Zelq::Setting::BasicLogging, basic);
    app.setValue(Zelq::Setting::AdvancedLogging, advanced);
}

QString tag()
{
    return QML::Logger::encode(QML::Logger::EInfo, QString()).left(10);
}

} // namespace

// Four levels of objects, each with a parent, plain secrets, a URL and an enumeration.
class Node : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* child MEMBER m_Child)
    Q_PROPERTY(QObject* parent READ parent CONSTANT)
    Q_PROPERTY(QString name MEMBER m_Name)
    Q_PROPERTY(QString password MEMBER m_Password)
    Q_PROPERTY(QString accessToken MEMBER m_Token)
    Q_PROPERTY(QUrl url MEMBER m_Url)
    Q_PROPERTY(Colour colour MEMBER m_Colour)
public:
    enum Colour { ERed, EBlue };
    Q_ENUM(Colour)
    using QObject::QObject;
    QObject* m_Child = nullptr;
    QString m_Name;
    QString m_Password;
    QString m_Token;
    QUrl m_Url;
    Colour m_Colour = EBlue;
};

class TestQmlLogger : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private:
    // Each function gets a fresh shared engine and a logger listening to it: warnings are
    // reported once per process and per listener, so neither may carry over.
    std::unique_ptr<Utils::SharedQmlEngineHelper> m_Engine;
    std::unique_ptr<QML::Logger> m_Logger;

private slots:
    void initTestCase()
    {
        initResources();
        QML::registerTypes();
    }
    void init()
    {
        Zelq::Simulation::Service::instance()->reset();
        setSwitches(true, false);
        m_Engine = std::make_unique<Utils::SharedQmlEngineHelper>(nullptr);
        m_Logger = std::make_unique<QML::Logger>();
    }
    void cleanup()
    {
        m_Logger.reset();
        QML::QmlLoggerWindow::destroyInstance();
        m_Engine.reset();
    }

    void isEnabled_data()
    {
        QTest::addColumn<bool>("basic");
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("basic off, all") << false << INT_MIN << 5 << false;
        QTest::newRow("trace, trace") << true << 5000 << 0 << true;
        QTest::newRow("debug, trace") << true << 10000 << 0 << false;
        QTest::newRow("debug, debug") << true << 10000 << 1 << true;
        QTest::newRow("info, debug") << true << 20000 << 1 << false;
        QTest::newRow("info, info") << true << 20000 << 2 << true;
        QTest::newRow("warn, info") << true << 30000 << 2 << false;
        QTest::newRow("warn, warning") << true << 30000 << 3 << true;
        QTest::newRow("error, warning") << true << 40000 << 3 << false;
        QTest::newRow("error, error") << true << 40000 << 4 << true;
        QTest::newRow("fatal, error") << true << 50000 << 4 << false;
        QTest::newRow("fatal, fatal") << true << 50000 << 5 << true;
        QTest::newRow("off, fatal") << true << INT_MAX << 5 << false;
        QTest::newRow("all, trace") << true << INT_MIN << 0 << true;
        QTest::newRow("unknown value") << true << 25000 << 5 << false;
    }
    void isEnabled()
    {
        QFETCH(bool, basic);
        QFETCH(int, configured);
        QFETCH(int, level);
        setSwitches(basic, false);
        Zelq::Simulation::Service::instance()->setLogLevel("QmlLogger", configured);
        LogCapture log;
        QTEST(m_Logger->isEnabled(QML::Logger::Level(level)), "enabled");
        QCOMPARE(log.lines().contains("4|AppLogger|false failed"), basic && configured == 25000);
    }

    void jsLog_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("line");
        QTest::newRow("advanced off") << false << 3 << QString();
        QTest::newRow("advanced off, bad level") << false << 6 << QString();
        QTest::newRow("warning") << true << 3 << "3|JSConsoleLogger|page said";
        QTest::newRow("trace") << true << 0 << "0|JSConsoleLogger|page said";
        QTest::newRow("undefined") << true << 6 << "4|AppLogger|false failed";
        QTest::newRow("negative") << true << -1 << "4|AppLogger|false failed";
    }
    void jsLog()
    {
        QFETCH(bool, advanced);
        QFETCH(int, level);
        QFETCH(QString, line);
        setSwitches(true, advanced);
        LogCapture log;
        m_Logger->jsLog(QML::Logger::Level(level), "page said");
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    }

    void encodeDecode()
    {
        const QString encoded = QML::Logger::encode(QML::Logger::EWarning, "x \"y\"");
        QCOMPARE(encoded.size(), 10 + QString("{\"Level\":3,\"Message\":\"x \\\"y\\\"\"}").size());
        QVERIFY(encoded.endsWith("{\"Level\":3,\"Message\":\"x \\\"y\\\"\"}"));
        QVERIFY(QRegularExpression("^[A-Za-z0-9]{10}\\{").match(encoded).hasMatch());
        QVERIFY(QML::Logger::canDecode(encoded));
        const QML::Logger::Context context = QML::Logger::decode(encoded);
        QCOMPARE(context.getLevel(), QML::Logger::EWarning);
        QCOMPARE(context.getMessage(), QString("x \"y\""));
        QVERIFY(!QML::Logger::canDecode(encoded.toLower()));
        QVERIFY(!QML::Logger::canDecode(" " + encoded));
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("level"); // as read through getLevel
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("failures");
        const QString guard = "4|AppLogger|m_Level != Logger::EUndefined failed. Returning from "
                              "failed assertion with return value";
        QTest::newRow("untagged") << "plain" << 2 << ""
                                  << QStringList{"4|AppLogger|canDecode( message ) failed. "
                                                 "Returning from failed assertion with return value",
                                                 guard};
        QTest::newRow("not JSON") << tag() + "hello" << 2 << "" << QStringList{guard};
        QTest::newRow("array") << tag() + "[3]" << 2 << "" << QStringList{guard};
        QTest::newRow("no Level") << tag() + "{\"Message\":\"m\"}" << 2 << "m" << QStringList{guard};
        QTest::newRow("no Message") << tag() + "{\"Level\":4}" << 4 << "" << QStringList();
        QTest::newRow("level out of range")
            << tag() + "{\"Level\":99,\"Message\":\"m\"}" << 2 << "m"
            << QStringList{"4|AppLogger|Logger: ignoring the level of a malformed QML log message",
                           guard};
        QTest::newRow("undefined level")
            << tag() + "{\"Level\":6,\"Message\":\"m\"}" << 2 << "m"
            << QStringList{"4|AppLogger|level != Logger::EUndefined failed", guard};
    }
    void malformed()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, failures);
        LogCapture log;
        const QML::Logger::Context context = QML::Logger::decode(message);
        QTEST(context.getMessage(), "text");
        QTEST(int(context.getLevel()), "level");
        QCOMPARE(log.lines(), failures);
    }

    void logQmlMessageTakesTaggedOnly()
    {
        LogCapture log;
        const QMessageLogContext context("view.qml", 7, "onClicked", "qml");
        QVERIFY(!QML::Logger::logQmlMessage("ordinary text", context));
        QVERIFY(log.lines().isEmpty());
        QVERIFY(QML::Logger::logQmlMessage(QML::Logger::encode(QML::Logger::EError, "tagged"), context));
        QCOMPARE(log.lines(), QStringList{"4|QmlLogger|tagged"});
    }

    // console.log(Logger.encode(...)) from a document lands under "QmlLogger" with its file and line.
    void encodeFromQmlReachesTheLog()
    {
        const QtMessageHandler previous = qInstallMessageHandler(LoggingSetup::routeMessage);
        LogCapture log;
        QQmlComponent component(Utils::SharedQmlEngineHelper::getSharedQmlEngine());
        component.setData("import QtQuick 2.12\nimport Quorvane 2.0\nItem {\n"
                          "  Component.onCompleted: console.log(Logger.encode(Logger.EWarning, \"from qml\"))\n}\n",
                          QUrl("qrc:/probe/logger_probe.qml"));
        std::unique_ptr<QObject> item(component.create());
        qInstallMessageHandler(previous);
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(log.lines(), QStringList{"3|QmlLogger|from qml"});
        QFile file(Zelq::Utils::Path::logFolder() + "/KestrovConnect.log");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains(" 3 QmlLogger logger_probe.qml:4 "));
        QVERIFY(text.contains(": from qml\n"));
    }

    void maskUrls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QStringList>("secrets"); // values that must be replaced by their hash
        QTest::addColumn<QString>("kept");        // text that stays as it is
        QTest::newRow("password and user items")
            << QUrl("https://h.invalid/p?user=bob&Password=s3cret") << QStringList{"s3cret"}
            << "https://h.invalid/p?user=bob&Password=";
        QTest::newRow("query keys in any case")
            << QUrl("https://h.invalid/?PWD=pw-one&vestoLoginToken=tok-two&TOKEN=tok-three&tokens=d")
            << QStringList{"pw-one", "tok-two", "tok-three"} << "tokens=d";
        QTest::newRow("user info password")
            << QUrl("https://ann:p%40ss@h.invalid/x#frag") << QStringList{"p@ss"} << "https://ann:";
        QTest::newRow("encoded others untouched")
            << QUrl::fromEncoded("https://h.invalid/?q=a%20b&pwd=x%26y&z")
            << QStringList{"x&y"} << "?q=a%20b&pwd=";
        QTest::newRow("nothing secret") << QUrl("https://h.invalid/?a=1") << QStringList()
                                        << "https://h.invalid/?a=1";
    }
    void maskUrls()
    {
        QFETCH(QUrl, url);
        QFETCH(QStringList, secrets);
        QFETCH(QString, kept);
        const QString masked = QML::Logger::toLoggable(QVariant(url)).toUrl().toString(QUrl::FullyEncoded);
        QVERIFY2(masked.contains(kept), qPrintable(masked));
        for (const QString& secret : secrets) {
            QVERIFY2(masked.contains(Zelq::Utils::toHashedHex(secret)), qPrintable(masked));
            QVERIFY(!masked.contains(QUrl::toPercentEncoding(secret)));
        }
        if (secrets.isEmpty())
            QCOMPARE(masked, url.toString(QUrl::FullyEncoded));
        // Other values pass unchanged, even when their text looks like a secret.
        QCOMPARE(QML::Logger::toLoggable(QVariant("password=abc")), QVariant("password=abc"));
    }

    void toJsonOfFourLevels()
    {
        QObject holder;
        Node* nodes[4];
        for (int i = 0; i < 4; ++i) {
            nodes[i] = new Node(i ? static_cast<QObject*>(nodes[i - 1]) : &holder);
            nodes[i]->m_Name = QString("n%1").arg(i);
            nodes[i]->m_Password = "pw";
            nodes[i]->m_Token = "tk";
            nodes[i]->m_Url = QUrl("https://h.invalid/?token=zzsecret");
            if (i)
                nodes[i - 1]->m_Child = nodes[i];
        }
        nodes[0]->setProperty("userPassword", "dynamic");
        const QString pointer = QString("0x%1").arg(quintptr(nodes[3]), 8, 16, QChar('0'));

        const QString json = m_Logger->toJson(nodes[0]);
        const QVariantMap root = Zelq::Utils::JsonHelper(json.toUtf8()).toVariantMap();
        QCOMPARE(root.value("__class__").toString(), QString("Node"));
        QCOMPARE(root.value("colour").toString(), QString("Node::EBlue"));
        QCOMPARE(root.value("parent").toString(),
                 QString("0x%1").arg(quintptr(&holder), 8, 16, QChar('0')));
        const QVariantMap level2 = root.value("child").toMap();
        const QVariantMap level3 = level2.value("child").toMap();
        QCOMPARE(level2.value("name").toString(), QString("n1"));
        QCOMPARE(level3.value("name").toString(), QString("n2"));
        QCOMPARE(level3.value("child").toString(), pointer); // the fourth is not expanded
        QCOMPARE(level2.value("parent").type(), QVariant::String); // never expanded
        for (const char* secret : {"\"pw\"", "\"tk\"", "zzsecret", "dynamic"})
            QVERIFY2(!json.contains(QLatin1String(secret)), secret);
        QCOMPARE(root.value("password").toString(), Zelq::Utils::toHashedHex("pw"));
        QCOMPARE(root.value("accessToken").toString(), Zelq::Utils::toHashedHex("tk"));
        QCOMPARE(root.value("userPassword").toString(), Zelq::Utils::toHashedHex("dynamic"));

        // Deeper on request, never beyond five; not for the log: nothing masked.
        const QVariantMap deep = Zelq::Utils::JsonHelper(m_Logger->toJson(nodes[0], 9, false).toUtf8()).toVariantMap();
        QCOMPARE(deep.value("child").toMap().value("child").toMap().value("child").toMap().value("name").toString(),
                 QString("n3"));
        QCOMPARE(deep.value("password").toString(), QString("pw"));

        LogCapture log;
        QCOMPARE(m_Logger->toJson(nullptr), QString());
        QCOMPARE(log.lines(), QStringList{"4|AppLogger|item failed. Returning from failed assertion with return value"});
    }

    void toLoggableOfProperty()
    {
        Node node;
        node.m_Password = "pw";
        node.m_Name = "plain";
        QCOMPARE(QML::Logger::toLoggable(&node, "colour"), QVariant("Node::EBlue"));
        QCOMPARE(QML::Logger::toLoggable(&node, "password"), QVariant(Zelq::Utils::toHashedHex("pw")));
        QCOMPARE(QML::Logger::toLoggable(&node, "name"), QVariant("plain"));
        QCOMPARE(QML::Logger::enumToString(&node, "name"), QString());
        QCOMPARE(QML::Logger::enumToString(&node, "missing"), QString());
        LogCapture log;
        QCOMPARE(QML::Logger::toLoggable(nullptr, "password"), QVariant());
        QCOMPARE(QML::Logger::enumToString(nullptr, "colour"), QString());
        QCOMPARE(log.lines().size(), 2);
    }

    void eachWarningOnce()
    {
        QSignalSpy spy(m_Logger.get(), &QML::Logger::qmlWarningMessageAdded);
        QQmlError first;
        first.setDescription("first warning");
        QQmlError second;
        second.setDescription("second warning");
        emit Utils::SharedQmlEngineHelper::getSharedQmlEngine()->warnings({first, first, second});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), first.toString());
        emit Utils::SharedQmlEngineHelper::getSharedQmlEngine()->warnings({second});
        QCOMPARE(spy.count(), 2);
    }

    void stackTraceIsLogged()
    {
        LogCapture log;
        m_Logger->stackTrace();
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith("4|AppLogger|Backtrace:"));
    }

    void withoutSharedEngineTheConnectionFailureIsLogged()
    {
        // cleanup() drops the helper whose engine this deletes.
        delete Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(!Utils::SharedQmlEngineHelper::getSharedQmlEngine());
        LogCapture log;
        QML::Logger orphan;
        QCOMPARE(log.lines(), QStringList{"4|AppLogger|QObject::connect( (Utils::SharedQmlEngineHelper::getSharedQmlEngine()), "
                                        "(&QQmlEngine::warnings), (this), (&Logger::onQmlWarnings) ) failed"});
    }

    // The logger window lives on the shared engine and lists each new warning of it.
    void loggerWindowListsWarnings()
    {
        // A warning is reported by the first listener only; here that must be the window's.
        m_Logger.reset();
        TestSupport::QtWarnings::warnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(TestSupport::QtWarnings::handler);
        QML::QmlLoggerWindow* window = QML::QmlLoggerWindow::instance();
        qInstallMessageHandler(previous);
        const QStringList messages = TestSupport::QtWarnings::warnings();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QCOMPARE(window->engine(), Utils::SharedQmlEngineHelper::getSharedQmlEngine());
        QCOMPARE(window->status(), QQuickView::Ready);
        auto* text = window->rootObject()->findChild<QObject*>("logText");
        QVERIFY(text);

        QQmlError warning;
        warning.setUrl(QUrl("qrc:/x.qml"));
        warning.setLine(3);
        warning.setDescription("<b>not markup</b>");
        emit window->engine()->warnings({warning});
        emit window->engine()->warnings({warning});
        const QString shown = text->property("text").toString();
        QCOMPARE(shown.count(warning.toString()), 1);
        QVERIFY(shown.startsWith(warning.toString() + "\n"));
        QML::QmlLoggerWindow::destroyInstance();
    }

    // The check box shows and writes whether the window opens at start; a window opened again
    // after closing starts empty.
    void showOnStartupAndReopen()
    {
        // The window's logger must be the first listener to hear the warning below.
        m_Logger.reset();
        using Zelq::Setting::ApplicationKey;
        TestSupport::ApplicationSettingGuard guard({ApplicationKey::QmlLoggerShowOnStartup});
        Zelq::Setting::Settings(1).remove(Zelq::Setting::SettingKey(ApplicationKey::QmlLoggerShowOnStartup));
        QPointer<QML::QmlLoggerWindow> window = QML::QmlLoggerWindow::instance();
        QCOMPARE(window->title(), QStringLiteral("QML Logger"));
        QCOMPARE(window->size(), QSize(600, 800));
        auto* box = window->rootObject()->findChild<QQuickItem*>("alwaysShowOnStartup");
        QVERIFY(box);
        QVERIFY(box->property("checked").toBool());

        QSignalSpy changed(window.data(), &QML::QmlLoggerWindow::alwaysShowOnStartupChanged);
        QTRY_VERIFY(window->isExposed());
        QTest::mouseClick(window.data(), Qt::LeftButton, {},
                          box->mapToScene(QPointF(10, box->height() / 2)).toPoint());
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.last().value(0).toBool(), false);
        QCOMPARE(guard.value(ApplicationKey::QmlLoggerShowOnStartup).toBool(), false);
        QVERIFY(!box->property("checked").toBool());
        window->setAlwaysShowOnStartup(true);
        QCOMPARE(guard.value(ApplicationKey::QmlLoggerShowOnStartup).toBool(), true);
        QVERIFY(box->property("checked").toBool());

        QQmlError warning;
        warning.setUrl(QUrl("qrc:/y.qml"));
        warning.setLine(7);
        warning.setDescription("first window");
        emit window->engine()->warnings({warning});
        QVERIFY(window->rootObject()->findChild<QObject*>("logText")->property("text").toString().contains("first window"));
        window->close();
        QTRY_VERIFY(!window);
        QML::QmlLoggerWindow* again = QML::QmlLoggerWindow::instance();
        QCOMPARE(again->rootObject()->findChild<QObject*>("logText")->property("text").toString(), QString());
    }
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    // Widgets are linked in: QTest's mouse events take the application for a QApplication.
    QApplication app(argc, argv);
    TestQmlLogger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qml_logger.moc"
