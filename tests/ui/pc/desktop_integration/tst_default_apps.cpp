/*
 * Checks how programs are found from a name or command, how a protocol's default program is judged
 * from registry entries, and how that answer reaches the session's factory. initTestCase() builds
 * a tree of small files and points the process environment at it; the data rows then refer to
 * those files. The protocol and factory tests empty the registry folder first and write only their
 * own values, so the result depends on the row and the shared files alone.
 */
#include "Providers/factory.h"
#include "Utils/default_apps.h"
#include "Utils/executable_lookup.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>
#include <Zelq/Actions/EmailEnabler.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <log_capture.h>

namespace {

// One value to plant before a protocol lookup. The name may be a path below the key, such as
// "DefaultIcon/.", and "@" is expanded in the value only, not in the key or name.
struct RegistryValue
{
    QString key;
    QString name;
    QString value;
};
using RegistryValues = QList<RegistryValue>;

} // namespace

// Lets a whole list of values travel through one test column and QFETCH. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RegistryValues)

// Registry fixtures live in the test's own data folder; program folders, the search path and
// the applications location point into a temporary folder, so nothing of the host is found.
class TestDefaultApps : public QObject
{
    Q_OBJECT

private:
    // Every folder below lies inside this one, so all fixtures disappear with the test object.
    QTemporaryDir m_Root;
    QString m_Programs;
    QString m_Bin;
    QString m_Applications;
    QString m_Files;
    QString m_WorkDir;

    // Must match the data home set in initTestCase(), since deleting this folder is how the tests
    // empty the registry.
    QString registryFolder() const
    {
        return m_Root.path() + "/data/Kestrov Connect/Kestrov Connect/registry";
    }

    // Creates missing parent folders, then sets the owner's execute bit, which a newly written
    // file does not have. A failed QVERIFY here leaves only this helper: the test is marked as
    // failed, but the caller carries on.
    static void makeExecutable(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // "@" in a fixture stands for the folder of existing files.
    QString expand(QString text) const { return text.replace('@', m_Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_Root.isValid());
        m_Programs = m_Root.path() + "/programs";
        m_Bin = m_Root.path() + "/bin";
        m_Applications = m_Root.path() + "/data/applications";
        m_Files = m_Root.path() + "/files";
        m_WorkDir = m_Root.path() + "/work";
        for (const QString& dir : {m_Programs, m_Bin, m_Applications, m_Files, m_WorkDir,
                                   m_Root.path() + "/dirs"})
            QVERIFY(QDir().mkpath(dir));
        // These variables apply to the whole process and replace the host's values entirely. The
        // second one names an empty folder, so applications installed on the host stay out of
        // reach.
        qputenv("XDG_DATA_HOME", (m_Root.path() + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (m_Root.path() + "/dirs").toUtf8());
        qputenv("PATH", m_Bin.toUtf8());
        qputenv("PROGRAMFILES", m_Programs.toUtf8());

        makeExecutable(m_Files + "/Mail/mail.exe");
        // The file name itself ends in ",0" and its folder contains a comma, so cutting at a comma
        // would lose it.
        makeExecutable(m_Files + "/a,b/mail.exe,0");
        makeExecutable(m_Bin + "/kcpath");
        // The next files mark the limits of the program folder search: one level down is found,
        // while the folder itself and two levels down are not.
        makeExecutable(m_Programs + "/Vendor/kcvendor");
        makeExecutable(m_Programs + "/kcroot");
        makeExecutable(m_Programs + "/Vendor/deep/kcdeep");
        // Sits one level below the later working directory. It would be found if an unset
        // PROGRAMFILES produced an empty path, which QDir takes as the current directory.
        makeExecutable(m_WorkDir + "/Vendor/kccwd");
        // An empty file is enough, as the shortcut is only looked for by name and never read.
        QFile link(m_Applications + "/kclink.lnk");
        QVERIFY(link.open(QIODevice::WriteOnly));
        QVERIFY(QDir().mkpath(m_Applications + "/kcfolder"));
    }

    // The found path is filled in only when the name is already an existing path. The other
    // successful rows expect true with an empty string.
    void lookupExecutable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("programFilesSet");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("expectedFound");

        QTest::newRow("existing path") << "@/Mail/mail.exe" << true << true << "@/Mail/mail.exe";
        // The suffix is removed whatever its letter case: "kcpath.EXE" becomes "kcpath", which
        // lies in the search path folder.
        QTest::newRow("search path, .exe dropped") << "kcpath.EXE" << true << true << "";
        QTest::newRow("program sub-folder") << "kcvendor.exe" << true << true << "";
        QTest::newRow("not the program folder itself") << "kcroot.exe" << true << false << "";
        QTest::newRow("not deeper than one level") << "kcdeep.exe" << true << false << "";
        QTest::newRow("shortcut in applications") << "kclink.exe" << true << true << "";
        QTest::newRow("folder in applications") << "kcfolder.exe" << true << true << "";
        QTest::newRow("nothing") << "kcnowhere.exe" << true << false << "";
        // Dropping the suffix leaves an empty name, which joined to the applications location
        // would give that existing folder and a wrong match.
        QTest::newRow("bare suffix is not the applications folder") << ".exe" << true << false << "";
        QTest::newRow("unset PROGRAMFILES is not the current folder") << "kccwd.exe" << false << false << "";
    }

    void lookupExecutable()
    {
        QFETCH(QString, name);
        QFETCH(bool, programFilesSet);
        QFETCH(bool, expected);
        QFETCH(QString, expectedFound);

        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_WorkDir);
        if (!programFilesSet)
            qunsetenv("PROGRAMFILES");
        QString found;
        const bool result = Utils::lookupExecutable(expand(name), found);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // pass the changed environment and directory on to the next row.
        qputenv("PROGRAMFILES", m_Programs.toUtf8());
        QDir::setCurrent(previous);

        QCOMPARE(result, expected);
        QCOMPARE(found, expand(expectedFound));
    }

    // A single comma separates an icon index, so "@/Mail/mail.exe,0" is looked up as
    // "@/Mail/mail.exe". With two commas the text is kept whole, which finds the file really named
    // "mail.exe,0" in folder "a,b".
    void lookupExecutableFromCmd_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("expected");

        QTest::newRow("icon index dropped") << "@/Mail/mail.exe,0" << true;
        QTest::newRow("two commas: looked up whole") << "@/a,b/mail.exe,0" << true;
        QTest::newRow("two commas, no such whole file") << "@/a,b/mail.exe" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("commas only") << ",," << false;
    }

    void lookupExecutableFromCmd()
    {
        QFETCH(QString, command);
        QFETCH(bool, expected);
        QString found;
        QCOMPARE(Utils::lookupExecutableFromCmd(expand(command), found), expected);
    }

    // The rows cover four sources: the recently used list, the user's class, the machine class
    // and, for mailto only, the registered mail clients. The program named there must also exist,
    // so an entry alone is not enough.
    void isDefaultAppSetForProtocol_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<RegistryValues>("fixture");
        QTest::addColumn<bool>("expected");

        const QString mru = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\mailto\\OpenWithList";
        const QString userClass = "HKEY_CURRENT_USER\\Software\\Classes\\mailto";
        const QString mail = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail";
        // Appended to a client's name to form the value path below the mail key, for example
        // "A/Protocols/mailto/shell/open/command/.".
        const QString command = "/Protocols/mailto/shell/open/command/.";

        QTest::newRow("nothing registered") << "mailto" << RegistryValues{} << false;
        // The list is read letter by letter: "b" has no value and is skipped, then "a" names an
        // existing file, so the answer is true.
        QTest::newRow("MRU: empty letter passed over")
            << "mailto"
            << RegistryValues{{mru, "MRUList", "ba"}, {mru, "a", "@/Mail/mail.exe"}}
            << true;
        // "a" has a value, so the search stops there even though its program is missing. The
        // existing program under "b" is not considered.
        QTest::newRow("MRU: first letter with a value decides")
            << "mailto"
            << RegistryValues{{mru, "MRUList", "ab"}, {mru, "a", "kcnowhere.exe"}, {mru, "b", "@/Mail/mail.exe"}}
            << false;
        QTest::newRow("MRU list name is case-exact")
            << "mailto" << RegistryValues{{mru, "mrulist", "a"}, {mru, "a", "@/Mail/mail.exe"}} << false;
        // The icon path decides once its index is cut off. The open command has to be present, but
        // its program may be missing, as here; the next row shows the reverse.
        QTest::newRow("user class judged by its icon")
            << "mailto"
            << RegistryValues{{userClass, "DefaultIcon/.", "@/Mail/mail.exe,0"},
                              {userClass, "shell/open/command/.", "kcnowhere.exe %1"}}
            << true;
        QTest::newRow("user class icon missing on disk")
            << "mailto"
            << RegistryValues{{userClass, "DefaultIcon/.", "@/Mail/gone.exe,0"},
                              {userClass, "shell/open/command/.", "@/Mail/mail.exe %1"}}
            << false;
        QTest::newRow("icon without open command")
            << "mailto" << RegistryValues{{userClass, "DefaultIcon/.", "@/Mail/mail.exe,0"}} << false;
        QTest::newRow("open command without icon")
            << "mailto" << RegistryValues{{userClass, "shell/open/command/.", "@/Mail/mail.exe"}} << false;
        QTest::newRow("machine class")
            << "news"
            << RegistryValues{{"HKEY_CLASSES_ROOT\\news", "DefaultIcon/.", "@/a,b/mail.exe,0"},
                              {"HKEY_CLASSES_ROOT\\news", "shell/open/command/.", "x"}}
            << true;
        // The program is taken from between the quotes and the arguments after it are dropped
        // before the file is looked up.
        QTest::newRow("mail client, quoted program with arguments")
            << "mailto"
            << RegistryValues{{mail, "Kmail" + command, "\"@/Mail/mail.exe\" /mailurl:%1"}} << true;
        QTest::newRow("mail client, letter case of the key ignored")
            << "mailto"
            << RegistryValues{{mail, "Kmail/protocols/MAILTO/Shell/Open/Command/.", "\"@/Mail/mail.exe\""}}
            << true;
        // Each client with a non-empty command replaces the previous candidate, and only the final
        // one is checked. A exists but B does not, so the answer is false; the next row swaps
        // them.
        QTest::newRow("mail clients: the last one decides (missing)")
            << "mailto"
            << RegistryValues{{mail, "A" + command, "\"@/Mail/mail.exe\""},
                              {mail, "B" + command, "\"@/Mail/gone.exe\" %1"}}
            << false;
        QTest::newRow("mail clients: the last one decides (found)")
            << "mailto"
            << RegistryValues{{mail, "A" + command, "\"@/Mail/gone.exe\""},
                              {mail, "B" + command, "\"@/Mail/mail.exe\" %1"}}
            << true;
        QTest::newRow("mail clients: an empty command does not overwrite")
            << "mailto"
            << RegistryValues{{mail, "A" + command, "\"@/Mail/mail.exe\""}, {mail, "B" + command, ""}}
            << true;
        QTest::newRow("other protocols never reach the mail clients")
            << "news" << RegistryValues{{mail, "A" + command, "\"@/Mail/mail.exe\""}} << false;
    }

    void isDefaultAppSetForProtocol()
    {
        QFETCH(QString, protocol);
        QFETCH(RegistryValues, fixture);
        QFETCH(bool, expected);

        // Without this, values from an earlier row, such as a mail client, could answer for a row
        // that expects nothing to be registered.
        QDir(registryFolder()).removeRecursively();
        for (const RegistryValue& v : fixture)
            Windows::Registry::open(v.key)->setValue(v.name, expand(v.value));

        QCOMPARE(Utils::DefaultApps::isDefaultAppSetForProtocol(protocol), expected);
    }

    // An empty protocol has to be refused before any key is used. The folder is deleted first so
    // that its absence afterwards shows that nothing was stored there.
    void emptyProtocolTouchesNoRegistry()
    {
        QDir(registryFolder()).removeRecursively();
        TestSupport::LogCapture log;
        QVERIFY(!Utils::DefaultApps::isDefaultAppSetForProtocol(QString()));
        QVERIFY(log.texts(3).contains("No valid search data given."));
        QVERIFY(!QFileInfo::exists(registryFolder()));
    }

    // The session's factory tells the core's e-mail actions whether a mail program exists.
    void factoryHandsTheMailAnswerToTheCore_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("mail program") << true;
        QTest::newRow("none") << false;
    }

    void factoryHandsTheMailAnswerToTheCore()
    {
        QFETCH(bool, registered);
        QDir(registryFolder()).removeRecursively();
        // The registry is prepared before the factory is built, so the result holds whether the
        // factory asks at construction or only when queried.
        if (registered)
            Windows::Registry::open("HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail")
                ->setValue("K/Protocols/mailto/shell/open/command/.", expand("\"@/Mail/mail.exe\""));

        Providers::Factory factory(nullptr, {}, nullptr);
        // A null enabler ends the test here, before the next line calls through the pointer.
        QVERIFY(factory.getDefaultEmailAppEnabler());
        QCOMPARE(factory.getDefaultEmailAppEnabler()->isDefaultMailAppSet(), registered);
    }
};

// Runs the private slots in declaration order after initTestCase(), without needing a display.
QTEST_GUILESS_MAIN(TestDefaultApps)
#include "tst_default_apps.moc"
