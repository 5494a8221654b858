/*
 * Tests how the application chooses its language and exchanges translators while it runs. Started
 * with one of two switches, the program acts as a child process that prints its results to stdout,
 * separated by "|"; otherwise main runs the Qt tests, and two of these start the same executable
 * again as such a child. The children are needed for state that is settled once per process. The
 * other tests share a single application object, with a new LanguageGuard around each of them.
 */
#include "Utils/i18n.h"
#include "register_types.h"
#include "libqml/window/window.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Windows/Registry.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingTranslator.h>

#include <app_arguments.h>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <language_guard.h>
#include <test_main.h>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

const char* const kChildSwitch = "--choose-language";
const char* const kFuriganaSwitch = "--furigana";

// Makes initialize public, so that the last test can run the start-up step on the shared
// application.
class TestApplication : public ZULKApplication
{
public:
    using ZULKApplication::ZULKApplication;
    using Application::initialize;
};

using TestSupport::LogCapture;

Zelq::Setting::SettingKey uiLanguageKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::UiLanguage);
}

// Without a translator that knows the text, Qt returns the source text, so English reads
// "Initialization Error" even with no catalogue installed.
QString translated()
{
    return QCoreApplication::translate("Application", "Initialization Error");
}

// sendEvent delivers before it returns, so callers can look at the effect on the next line, and
// the event may live on the stack.
void sendLanguageChange()
{
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

class TestWindow : public QML::Window
{
public:
    TestWindow() : QML::Window(false, false, false, nullptr) {}
};

// Child process: the system language is read once per process, so each row of the choice
// table runs in its own process with its own LANG and LANGUAGE.
int chooseLanguage()
{
    // Declared before the application, so it is built first and destroyed last.
    Zelq::KwoProvider provider;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    I18N::loadLanguages();

    const QString installer = qEnvironmentVariable("TST_INSTALLER");
    if (!installer.isEmpty()) {
        Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kestrov Connect\\Kestrov Connect"))
            ->setValue(QStringLiteral("Installer Language"), installer);
    }
    Zelq::Setting::Settings settings(1);
    // Asks whether the variable is set, not whether it has text: unset means that no language was
    // ever saved.
    if (qEnvironmentVariableIsSet("TST_SAVED"))
        settings.setValue(uiLanguageKey(), qEnvironmentVariable("TST_SAVED"));

    QString systemLocale;
    Kwo::Core::Logging::setTestSink([&](int, const QString&, const QString& text) {
        // The prefix is 14 characters long, so "systemLocale: de_DE" leaves "de_DE".
        if (text.startsWith(QLatin1String("systemLocale: ")))
            systemLocale = text.mid(14);
    });
    const QString language = app.getLanguage();
    // The sink refers to a local variable, so it must be gone before this function returns.
    Kwo::Core::Logging::setTestSink({});
    // languageChoice splits this line again and relies on the order of the fields, for example
    // "en|en|en|de_DE".
    const QString result = QStringList{language, settings.value(uiLanguageKey()).toString(),
                                       Zelq::Utils::GoogleAnalyticsHelper::getInstance().getApplicationLanguage(),
                                       systemLocale}
                               .join(QLatin1Char('|'));
    std::fputs(result.toUtf8().constData(), stdout);
    return 0;
}

// Child process: the first language change of a process initialises the furigana choice,
// so it is watched in a process of its own. Prints the choice after each change.
int followFurigana()
{
    Zelq::KwoProvider provider;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    Zelq::Setting::Settings settings(1);
    QStringList seen;
    // The setting has to be saved before the event goes out, because the handler follows the saved
    // language.
    const auto change = [&](const char* language) {
        settings.setValue(uiLanguageKey(), QLatin1String(language));
        sendLanguageChange();
        seen << QLatin1String(Zelq::Contacts::IContact::isFuriganaSelected() ? "furigana" : "plain");
    };
    // The same language twice on purpose: the first change only initialises and gives "plain", the
    // second follows the setting and gives "furigana". The change to English then gives "plain"
    // again.
    change("ja");
    change("ja");
    change("en");
    std::fputs(seen.join(QLatin1Char('|')).toUtf8().constData(), stdout);
    return 0;
}

// Environment of a child process: own data and runtime folders, no language of the caller.
QProcessEnvironment childEnvironment(const QTemporaryDir& data, const QTemporaryDir& runtime)
{
    // The XDG rules want a runtime folder that only its owner can enter.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so a value from the caller would
    // hide the one of the row. A leftover TST_ variable would pass for a row's input.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "TST_SAVED", "TST_INSTALLER"})
        env.remove(QLatin1String(name));
    // The registry file lies below this folder, so an installer id written for one row is not
    // found by the next.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Lets the child create its GUI application without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace

class TestTranslators : public QObject
{
    Q_OBJECT

    TestApplication* app() const { return static_cast<TestApplication*>(QCoreApplication::instance()); }
    QList<QTranslator*> translators() const { return TestSupport::LanguageGuard::translators(); }

    std::unique_ptr<TestSupport::LanguageGuard> m_Language;

private slots:
    void init() { m_Language = std::make_unique<TestSupport::LanguageGuard>(); }
    // QtTest calls cleanup after a failed test as well, so the guard never lives on into the next
    // test.
    void cleanup() { m_Language.reset(); }

    // The first language change of the process initialises (to English); later ones follow
    // the saved language.
    void furiganaFollowsLanguageChanges()
    {
        // The folders are declared before the process, so they are removed only after the QProcess
        // object is gone.
        QTemporaryDir data;
        QTemporaryDir runtime;
        QProcess child;
        child.setProcessEnvironment(childEnvironment(data, runtime));
        // Runs this same executable; main recognises the switch as the first argument and never
        // gets to the tests.
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kFuriganaSwitch)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), QStringLiteral("plain|furigana|plain"));
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("languageList");
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("language");
        const QString de = QStringLiteral("de_DE.UTF-8");
        const QString en = QStringLiteral("en");
        // The table offers only "en", so a German system without any stored choice still ends up
        // with English, while the system language is reported as de_DE.
        QTest::newRow("nothing in table") << QString() << QVariant() << de << QString() << "de_DE" << en;
        QTest::newRow("installer in table over saved")
            << "1033" << QVariant(QStringLiteral("de")) << de << QString() << "de_DE" << en;
        QTest::newRow("installer not in table")
            << "1031" << QVariant(QStringLiteral("fr")) << de << QString() << "de_DE" << en;
        QTest::newRow("saved in table") << QString() << QVariant(en) << de << QString() << "de_DE" << en;
        // en_GB itself is no code of the table, but its short form "en" is.
        QTest::newRow("short system language in table")
            << QString() << QVariant() << "en_GB.UTF-8" << QString() << "en_GB" << en;
        // Both variables are set and disagree: the first entry of LANGUAGE, en_AU, is what the
        // child must report, not the de_DE of LANG.
        QTest::newRow("LANGUAGE before LANG")
            << QString() << QVariant(QStringLiteral("xx")) << de << "en_AU:de" << "en_AU" << en;
        QTest::newRow("C locale") << QString() << QVariant() << "C" << QString() << "C" << en;
    }
    void languageChoice()
    {
        QFETCH(QString, installer);
        QFETCH(QVariant, saved);
        QFETCH(QString, lang);
        QFETCH(QString, languageList);
        QFETCH(QString, systemLocale);
        QFETCH(QString, language);

        QTemporaryDir data;
        QTemporaryDir runtime;
        QProcessEnvironment env = childEnvironment(data, runtime);
        env.insert(QStringLiteral("LANG"), lang);
        // Optional values are passed on only if the row has them, since the child tells an unset
        // variable from a set one.
        if (!languageList.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), languageList);
        if (!installer.isEmpty())
            env.insert(QStringLiteral("TST_INSTALLER"), installer);
        if (saved.isValid())
            env.insert(QStringLiteral("TST_SAVED"), saved.toString());

        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kChildSwitch)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList result = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('|'));
        // language, setting 62, language reported to the statistics, system language
        QCOMPARE(result, (QStringList{language, language, language, systemLocale}));
    }

    void translatorKinds()
    {
        const QString translations = QStringLiteral(":/translations");
        const QString custom = QStringLiteral(KC_TEST_QM_DIR);
        // Translators may be installed already, so the counts below are relative to this one.
        const int before = translators().size();

        // A customised file that does not exist installs nothing.
        QVERIFY(!app()->setTranslator(2, QStringLiteral("ui_custom_en"), custom));
        QCOMPARE(translators().size(), before);

        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_de"), translations));
        QCOMPARE(translated(), QStringLiteral("Initialisierungsfehler"));
        QVERIFY(app()->setTranslator(2, QStringLiteral("ui_custom_de"), custom));
        // Installed last, so consulted first.
        QCOMPARE(translated(), QStringLiteral("Fehler beim Start"));
        // One translator for kind 0 and one for kind 2.
        QCOMPARE(translators().size(), before + 2);

        // Back to English: the same translators, the customised one now empty.
        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_en"), translations));
        // False because there is no such file, but the call still matters: it empties the
        // customised translator, which would otherwise go on answering in German.
        QVERIFY(!app()->setTranslator(2, QStringLiteral("ui_custom_en"), custom));
        QCOMPARE(translators().size(), before + 2);
        QCOMPARE(translated(), QStringLiteral("Initialization Error"));

        // And to German again: the customised texts come back into the same translator.
        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_de"), translations));
        QVERIFY(app()->setTranslator(2, QStringLiteral("ui_custom_de"), custom));
        QCOMPARE(translators().size(), before + 2);
        QCOMPARE(translated(), QStringLiteral("Fehler beim Start"));

        // Leaves the application in English without customised texts; the customised one is
        // emptied first.
        QVERIFY(app()->setTranslator(2, QStringLiteral("ui_custom_en"), custom) == false);
        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_en"), translations));
    }

    void missingFileIsLogged()
    {
        LogCapture log;
        QVERIFY(!app()->setTranslator(1, QStringLiteral("qt_xx"), QStringLiteral(":/translations")));
        QVERIFY(log.texts(3).contains(QStringLiteral("Failed to load translation file qt_xx")));
        // Kind 1 is installed even without its file, and reloaded in place afterwards.
        const int count = translators().size();
        QVERIFY(!app()->setTranslator(1, QStringLiteral("qt_yy"), QStringLiteral(":/translations")));
        QCOMPARE(translators().size(), count);
    }

    void brandingTranslatorIsResetNotAdded()
    {
        using Zelq::Utils::OnTheFlyBrandingTranslator;
        // Kind 3 works without a file. The first call creates the translator as a child of the
        // application, which is how findChildren gets hold of it.
        QVERIFY(app()->setTranslator(3, QString(), QString()));
        const auto first = app()->findChildren<OnTheFlyBrandingTranslator*>();
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first()->resetCount(), 0);
        QVERIFY(app()->setTranslator(3, QString(), QString()));
        // The same pointer as before, so the object was kept and reset, not replaced by a new one.
        QCOMPARE(app()->findChildren<OnTheFlyBrandingTranslator*>(), first);
        QCOMPARE(first.first()->resetCount(), 1);
    }

    void everyQmlWindowGetsTheChange()
    {
        QML::registerTypes();
        QTemporaryDir dir;
        QFile qml(dir.filePath(QStringLiteral("Probe.qml")));
        QVERIFY(qml.open(QIODevice::WriteOnly));
        // A binding is evaluated again only when a property it reads changes. Reading
        // languageChangeProperty ties the text to the language change, and it must add no
        // characters, as the comparisons below are exact.
        qml.write("import QtQuick 2.15\n"
                  "Text { objectName: \"probe\"; width: 200; height: 20\n"
                  "  text: qsTranslate(\"Application\", \"Initialization Error\") + languageChangeProperty }\n");
        qml.close();

        // The second window loads no QML and the third is a plain QWindow without the signal: the
        // change has to reach every QML::Window whatever else is open.
        TestWindow first;
        TestWindow second;
        QWindow plain;
        QVERIFY(first.loadQML(QUrl::fromLocalFile(qml.fileName()).toString(), false));
        auto* probe = first.rootObject();
        QVERIFY(probe);
        QCOMPARE(probe->property("text").toString(), QStringLiteral("Initialization Error"));
        // Connected after loading, so the spies count only signals from the changes below.
        QSignalSpy firstSpy(&first, &QML::Window::languageChanged);
        QSignalSpy secondSpy(&second, &QML::Window::languageChanged);

        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_de"), QStringLiteral(":/translations")));
        // The QTRY macros keep the event loop running while they wait, so it doesn't matter
        // whether the windows hear of the change at once or a little later.
        QTRY_COMPARE(probe->property("text").toString(), QStringLiteral("Initialisierungsfehler"));
        QTRY_VERIFY(!secondSpy.isEmpty());

        QVERIFY(app()->setTranslator(0, QStringLiteral("ui_en"), QStringLiteral(":/translations")));
        QTRY_COMPARE(probe->property("text").toString(), QStringLiteral("Initialization Error"));
        QVERIFY(!firstSpy.isEmpty());
    }

    // Qt's own texts come from the system's translation folder; English needs none, and a
    // change back to English drops those of the language before.
    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("qtFile");
        QTest::addColumn<QString>("cancel");
        const QString systemFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        // Needs Qt's German catalogue installed in the system's translation folder.
        QTest::newRow("German") << QString() << "de" << systemFolder + "/qt_de.qm" << "Abbrechen";
        QTest::newRow("English") << QString() << "en" << QString() << "Cancel";
        QTest::newRow("back to English") << "de" << "en" << QString() << "Cancel";
    }
    void qtTextsFollowTheLanguage()
    {
        QFETCH(QString, before);
        QFETCH(QString, language);
        QFETCH(QString, qtFile);
        // Taken before the earlier language is set, so a German translator that survives the
        // change back to English shows up as an extra file below.
        const QList<QTranslator*> others = translators();
        if (!before.isEmpty())
            QVERIFY(app()->setQtTranslator(before));

        LogCapture log;
        QVERIFY(app()->setQtTranslator(language));
        QCOMPARE(log.count(QStringLiteral("translation file")), 0);
        QStringList files;
        // Collects the files of the translators added by this test. One left installed without a
        // file would add an empty string and fail the comparison as well.
        for (QTranslator* translator : translators()) {
            if (!others.contains(translator))
                files << translator->filePath();
        }
        QCOMPARE(files, qtFile.isEmpty() ? QStringList() : QStringList{qtFile});
        // QTEST fetches the expected value from the column "cancel" itself.
        QTEST(QCoreApplication::translate("QPlatformTheme", "Cancel"), "cancel");
    }

    // Start-up installs kinds 0 and 3 for English (there are no customised texts, and Qt's own
    // are English already).
    void initializeInstallsTranslators()
    {
        // Clears what earlier tests left installed, so that the count of 2 below comes from
        // start-up alone. The loop walks over a returned list, which removing translators doesn't
        // change.
        for (QTranslator* translator : translators()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // With no saved language, the "en" found below must have been stored by initialize.
        Zelq::Setting::Settings(1).remove(uiLanguageKey());
        LogCapture log;
        QVERIFY(app()->initialize());
        // Every file asked for loads: nothing is logged.
        QCOMPARE(log.count(QStringLiteral("Failed to load translation file")), 0);
        QCOMPARE(Zelq::Setting::Settings(1).value(uiLanguageKey()).toString(), QStringLiteral("en"));
        QCOMPARE(translators().size(), 2);
        QCOMPARE(app()->findChildren<Zelq::Utils::OnTheFlyBrandingTranslator*>().size(), 1);
        QCOMPARE(I18N::getLanguagesMap().value(QStringLiteral("en")), QStringLiteral("English"));
    }
};

int main(int argc, char** argv)
{
    // The switches are handled before anything else is built: each child creates its own
    // application, a process can have only one, and QtTest doesn't know these arguments.
    if (argc > 1 && qstrcmp(argv[1], kChildSwitch) == 0)
        return chooseLanguage();
    if (argc > 1 && qstrcmp(argv[1], kFuriganaSwitch) == 0)
        return followFurigana();

    // Comes before the application, so it is in place when that is created and outlasts it.
    TestSupport::OffscreenRun run;
    TestApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    TestTranslators test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translators.moc"
