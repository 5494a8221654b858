/*
 * Checks the steps a process takes around its start: reading switches, the display-scaling setting
 * and the logging rules, building the message for a running instance, and making the shared OpenGL
 * context. Most tests pair a _data function, which fills a table of inputs and expected results,
 * with a body of the same name that runs once per row. Environment variables and application
 * attributes belong to the whole process and outlast a row, so bodies that depend on them set them
 * first.
 */
#include "process_entry.h"

#include <Windows/Dpi.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestProcessEntry : public QObject
{
    Q_OBJECT

private slots:
    void switches_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("openGl");
        QTest::addColumn<bool>("noFly");
        const QString exe = QStringLiteral("/opt/kc/KestrovConnect");
        QTest::newRow("none") << QStringList{exe} << false << false;
        QTest::newRow("opengl") << QStringList{exe, "--opengl"} << true << false;
        QTest::newRow("OPENGL capitals") << QStringList{exe, "--OpenGL"} << true << false;
        QTest::newRow("no-fly") << QStringList{exe, "--no-fly"} << false << true;
        // Switches match as whole words, whatever their case: an appended letter here, or "=1" in
        // the next row, makes a different argument that switches nothing on.
        QTest::newRow("no-fly with text appended") << QStringList{exe, "--no-flyx"} << false << false;
        QTest::newRow("opengl as a prefix") << QStringList{exe, "--opengl=1"} << false << false;
        QTest::newRow("both") << QStringList{exe, "--NO-FLY", "--opengl"} << true << true;
    }
    void switches()
    {
        QFETCH(QStringList, arguments);
        const ProcessEntry::Switches s = ProcessEntry::parseSwitches(arguments);
        QTEST(s.openGl, "openGl");
        QTEST(s.noFly, "noFly");
    }

    void displayScaling_data()
    {
        QTest::addColumn<QString>("content"); // null: no file
        QTest::addColumn<bool>("expected");
        // A null string makes the body write no file at all. A missing file and a missing key both
        // give the default, true.
        QTest::newRow("no file") << QString() << true;
        QTest::newRow("no key") << QStringLiteral("[settings]\nother=1\n") << true;
        QTest::newRow("false") << QStringLiteral("[settings]\nenable_Windows_display_scaling=false\n") << false;
        QTest::newRow("true") << QStringLiteral("[settings]\nenable_Windows_display_scaling=true\n") << true;
        QTest::newRow("zero") << QStringLiteral("[settings]\nenable_Windows_display_scaling=0\n") << false;
        // A key that is present but empty reads as false, unlike a key that is absent.
        QTest::newRow("empty value") << QStringLiteral("[settings]\nenable_Windows_display_scaling=\n") << false;
    }
    void displayScaling()
    {
        QFETCH(QString, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("application_setting.ini"));
        if (!content.isNull()) {
            // The file object ends with this block, which closes it and flushes the text to disk
            // before the setting is read back by path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        QTEST(ProcessEntry::readDisplayScaling(path), "expected");
    }

    // Runs before the application object, like the process entry.
    void applyDisplayScaling_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("highDpi");
        QTest::addColumn<int>("awareness");
        // The setting drives two results at once: false leaves Qt's scaling attribute off and
        // requests awareness 0, true turns the attribute on and expects -1.
        QTest::newRow("false: DPI-unaware") << QByteArray("[settings]\nenable_Windows_display_scaling=false\n") << false << 0;
        QTest::newRow("true: scaling") << QByteArray("[settings]\nenable_Windows_display_scaling=true\n") << true << -1;
    }
    void applyDisplayScaling()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile f(dir.filePath("application_setting.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // The object lives on to the end of the test, so it must be closed by hand for the text to
        // be on disk when the file is read by name.
        f.close();
        // Clear what an earlier row may have left: both values are process-wide, and a leftover
        // could pass for the result of this call.
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
        Windows::Dpi::reset();
        ProcessEntry::applyDisplayScaling(f.fileName());
        QTEST(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), "highDpi");
        QTEST(Windows::Dpi::requestedAwareness(), "awareness");
    }

    void loggingRules_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // A null array stands for a variable that is not set; only then is the default rule put
        // in. The next row shows that a value already there is kept.
        QTest::newRow("unset") << QByteArray() << QByteArray("qt.scenegraph.info.debug=true");
        QTest::newRow("set") << QByteArray("*.debug=false") << QByteArray("*.debug=false");
    }
    void loggingRules()
    {
        QFETCH(QByteArray, before);
        // Unsetting differs from storing an empty value, so the null row has to remove the
        // variable.
        if (before.isNull())
            qunsetenv("QT_LOGGING_RULES");
        else
            qputenv("QT_LOGGING_RULES", before);
        ProcessEntry::applyLoggingRules();
        QTEST(qgetenv("QT_LOGGING_RULES"), "after");
    }

    void displayScalingPathIsBelowTheGenericDataFolder()
    {
        qputenv("XDG_DATA_HOME", "/tmp/kc-xdg-probe");
        QCOMPARE(ProcessEntry::displayScalingFilePath(),
                 QStringLiteral("/tmp/kc-xdg-probe/Kestrov Connect/Kestrov Connect/application_setting.ini"));
        // An empty path gives the same default as a missing file.
        QVERIFY(ProcessEntry::readDisplayScaling(QString()));
    }

    void singleInstanceMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // With no argument after the program's path the message is the fixed word. Otherwise the
        // whole list is joined with spaces, path included: "/opt/kc/kc", "a", "b" becomes
        // "/opt/kc/kc a b". An argument that holds a space gets no quotes.
        QTest::newRow("program only") << QStringList{"/opt/kc/kc"} << QStringLiteral("activate!");
        QTest::newRow("nothing") << QStringList{} << QStringLiteral("activate!");
        QTest::newRow("one link")
            << QStringList{"/opt/kc/kc", "--zulk:YT0iYiIg IGM9ImQi"}
            << QStringLiteral("/opt/kc/kc --zulk:YT0iYiIg IGM9ImQi");
        QTest::newRow("two") << QStringList{"/opt/kc/kc", "a", "b"} << QStringLiteral("/opt/kc/kc a b");
    }
    void singleInstanceMessage()
    {
        QFETCH(QStringList, arguments);
        QTEST(ProcessEntry::singleInstanceMessage(arguments), "message");
    }

    // Web views need the application-wide shared context: made once when Qt made none.
    void sharedContextMadeWhenQtMadeNone()
    {
        // Puts the attribute back even when a failed check returns early. It is declared outside
        // the inner block, so it does so after the application object has gone.
        struct AttributeGuard
        {
            const bool before = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
            ~AttributeGuard() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, before); }
        } guard;
        // With this attribute off, QGuiApplication makes no global shared context, which is the
        // case under test.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
        {
            // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these
            // are declared before it and outlive it.
            int argc = 1;
            char name[] = "tst_process_entry";
            char* argv[] = {name, nullptr};
            QGuiApplication app(argc, argv);
            QVERIFY(!QOpenGLContext::globalShareContext());

            ProcessEntry::ensureGlobalShareContext();
            QOpenGLContext* made = QOpenGLContext::globalShareContext();
            QVERIFY(made);
            QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

            // A second call must keep the existing context: the pointer stays the same.
            ProcessEntry::ensureGlobalShareContext();
            QCOMPARE(QOpenGLContext::globalShareContext(), made);
        }
        // Checked after the block because the context must go together with the application
        // object.
        QVERIFY(!QOpenGLContext::globalShareContext());
    }
};

// Written by hand because QTEST_MAIN would create an application object first, while the scaling
// test needs to run without one and the shared-context test builds its own.
int main(int argc, char** argv)
{
    TestProcessEntry tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_process_entry.moc"
