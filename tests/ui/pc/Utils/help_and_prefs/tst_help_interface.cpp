/*
 * Checks how a help topic and the stored UI language become a web address, and how widget and QML
 * windows expose their topic. The test object installs a URL opener that stores each address in
 * m_Opened, so nothing real is launched. openHelp() prepares the language setting and the
 * configured address for a row, calls HelpInterface::openHelp and compares the recorded URL, or
 * checks the log when nothing may open. The two window tests need the shared QML engine present in
 * the first and absent in the second, which the lifetime of a local helper decides.
 */
#include "Utils/help_interface.h"
#include "Utils/qml_help_interface.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/widget_help_interface.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QWindow>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

using Utils::HelpInterface;
using namespace Zelq::Setting;

namespace {

using TestSupport::LogCapture;

// It has no Q_OBJECT of its own, so its meta-object is that of WidgetHelpInterface. A qobject_cast
// to that base still finds it, and the virtual getHelpContext() then gives this topic.
class TopicWidget : public Utils::WidgetHelpInterface
{
public:
    TopicWidget() : Utils::WidgetHelpInterface(nullptr) {}
    QString getHelpContext() const override { return QStringLiteral("addGroup"); }
};

} // namespace

class TestHelpInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode and the temporary directory must be in place before a Settings object is made,
        // or the rows would write to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_Data.isValid());
        Settings::setPath(1, m_Data.path());
        // KHelpFileUrl is static and each row overwrites it, so its first value is kept here for
        // cleanupTestCase().
        m_DefaultUrl = Settings::KHelpFileUrl;
        // The lambda captures this and returns true as if the address had been opened.
        // cleanupTestCase() replaces it with an empty opener while the test object still exists.
        HelpInterface::setUrlOpener([this](const QUrl& url) {
            m_Opened.append(url);
            return true;
        });
    }
    void cleanupTestCase()
    {
        HelpInterface::setUrlOpener({});
        Settings::KHelpFileUrl = m_DefaultUrl;
        Settings::setPath(1, QString());
    }
    // Runs before every data row, so the later check for exactly one opened URL counts that row's
    // call alone.
    void init() { m_Opened.clear(); }

    void openHelp_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QVariant>("language"); // invalid: setting 62 absent
        QTest::addColumn<QString>("expected");  // empty: nothing opens

        const QString base = QStringLiteral("https://help.invalid/client");
        QTest::newRow("context and language")
            << base << "loginWindow" << QVariant("de") << base + "?context=loginWindow&lang=de";
        // An address that already has a query keeps its items and their order; context and lang
        // are joined on with an ampersand instead of a second question mark.
        QTest::newRow("own query kept first")
            << base + "?v=2&brand=x" << "loginWindow" << QVariant("fr")
            << base + "?v=2&brand=x&context=loginWindow&lang=fr";
        // A null and an empty topic give the same address: the context key stays, with no value.
        QTest::newRow("no help topic") << base << QString() << QVariant("en")
                                       << base + "?context=&lang=en";
        QTest::newRow("empty help topic") << base << QString("") << QVariant("en")
                                          << base + "?context=&lang=en";
        // The invalid QVariant makes openHelp() remove the setting, while the next row stores an
        // empty string. Both must end in "lang=".
        QTest::newRow("no language set") << base << "addGroup" << QVariant()
                                         << base + "?context=addGroup&lang=";
        QTest::newRow("empty language") << base << "addGroup" << QVariant("")
                                        << base + "?context=addGroup&lang=";
        // The & and = of the topic become %26 and %3D, so the topic cannot bring in a second lang
        // item.
        QTest::newRow("delimiters stay inside the value")
            << base << "a&lang=xx" << QVariant("en") << base + "?context=a%26lang%3Dxx&lang=en";
        QTest::newRow("plain http") << "http://help.invalid/p" << "x" << QVariant("en")
                                    << "http://help.invalid/p?context=x&lang=en";
        QTest::newRow("host without scheme")
            << "help.invalid/client" << "x" << QVariant("en")
            << "http://help.invalid/client?context=x&lang=en";
        // In these rows the opener must not be called: just http and https addresses, or a bare
        // host that becomes http, get through.
        QTest::newRow("not configured") << "" << "x" << QVariant("en") << "";
        QTest::newRow("local file") << "file:///etc/passwd" << "x" << QVariant("en") << "";
        QTest::newRow("local path") << "/tmp/help.html" << "x" << QVariant("en") << "";
        QTest::newRow("script") << "javascript:alert(1)" << "x" << QVariant("en") << "";
        QTest::newRow("other handler") << "mailto:help@help.invalid" << "x" << QVariant("en") << "";
    }
    void openHelp()
    {
        QFETCH(QString, configured);
        QFETCH(QString, context);
        QFETCH(QVariant, language);
        QFETCH(QString, expected);

        Settings store(1);
        if (language.isValid())
            store.setValue(ApplicationKey::UiLanguage, language);
        else
            store.remove(ApplicationKey::UiLanguage);
        Settings::KHelpFileUrl = configured;

        LogCapture log;
        HelpInterface::openHelp(context);

        if (expected.isEmpty()) {
            QVERIFY(m_Opened.isEmpty());
            // Not configured is silent; a configured non-web address is logged.
            const bool logged = log.contains(QLatin1String("not an http or https address"));
            // The message is expected exactly when something was configured, so the empty address
            // must leave it out.
            QCOMPARE(logged, !configured.isEmpty());
            return;
        }
        QCOMPARE(m_Opened.size(), 1);
        // The fully encoded form is compared because a decoded one would hide whether %26 was
        // kept. The next check decodes it again, a%26lang%3Dxx back to a&lang=xx. A null topic
        // passes there too, since QString treats null and empty as equal.
        QCOMPARE(m_Opened.first().toString(QUrl::FullyEncoded), expected);
        QCOMPARE(QUrlQuery(m_Opened.first()).queryItemValue("context", QUrl::FullyDecoded), context);
        QVERIFY(log.entries.isEmpty());
    }

    void windowsAreFoundByKindAndKeepTheirTopic()
    {
        Utils::WidgetHelpInterface plain(nullptr);
        QCOMPARE(plain.windowFlags(), QWidget(nullptr).windowFlags());
        TopicWidget topic;
        QWidget* asWidget = &topic;
        auto* found = qobject_cast<Utils::WidgetHelpInterface*>(asWidget);
        QVERIFY(found);
        QCOMPARE(found->getHelpContext(), QStringLiteral("addGroup"));
        QCOMPARE(plain.getHelpContext(), QString());
        QWidget other;
        QVERIFY(!qobject_cast<Utils::WidgetHelpInterface*>(&other));

        // The helper must exist before the view is made, so that the view takes the shared engine.
        // Locals go in reverse order: the view first, then its parent window, then the helper.
        Utils::SharedQmlEngineHelper helper(nullptr);
        QWindow parentWindow;
        Utils::QmlHelpInterface view(&parentWindow);
        QWindow* asWindow = &view;
        QVERIFY(qobject_cast<Utils::QmlHelpInterface*>(asWindow));
        QCOMPARE(view.engine(), Utils::SharedQmlEngineHelper::getSharedQmlEngine());
        QCOMPARE(view.parent(), &parentWindow);
        QCOMPARE(view.getHelpContext(), QString());
    }

    void viewWithoutSharedEngineStillWorks()
    {
        // Holds because the helper of the preceding test was local to it. A helper that outlived
        // its test would fail here.
        QVERIFY(!Utils::SharedQmlEngineHelper::getSharedQmlEngine());
        LogCapture log;
        Utils::QmlHelpInterface view(nullptr);
        // Without a shared engine the view still has one, and the fallback leaves a single log
        // entry of level 4.
        QVERIFY(view.engine());
        QCOMPARE(log.entries.size(), 1);
        QCOMPARE(log.entries.first().level, 4);
    }

private:
    QTemporaryDir m_Data;
    QString m_DefaultUrl;
    QList<QUrl> m_Opened;
};

int main(int argc, char** argv)
{
    // Qt reads the platform name while the application object is built, so it has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    TestHelpInterface test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_help_interface.moc"
